#pragma once

#include <QList>
#include <QString>

#include <array>

#include "platform/prompts/prompts.h"

namespace qb {

class XmlDocument;

// Putting a story on the send list: the tests a story must pass (worked out whole before anything
// is asked or written), and the staging itself, which the FTP and the workflow send windows share.

// What the tests need to know besides the story document and the configuration.
struct StagingRequest {
    QString chosenPath;     // the story file as the user chose it
    QString openStoryPath;  // the story open in the editor; "" for none
    QString stagedName;     // the name of the staged copy (initials suffix applied)
    QString sendFolder;
    int sendListStories = 0;  // the send list of the last rebuild
    int sendListPhotos = 0;
    // Field names the boxes quote: the story-type caption and the seven part captions.
    QString storyTypesCaption;
    std::array<QString, 7> partCaptions{};
};

// One step of the tests, in the order they are met:
// - Refuse: the status panel shows `text`, a beep sounds; nothing is staged.
// - Ask: a Yes/No box; No refuses, Yes goes on to the next step.
// - AskEdit: a Yes/No box whose Yes opens the story in the editor at `view` and closes the
//   window, and whose No refuses; nothing is staged either way.
struct StagingStep {
    enum class Kind { Refuse, Ask, AskEdit };
    Kind kind = Kind::Refuse;
    QString text;
    MessageIcon icon = MessageIcon::Question;
    bool beepFirst = false;  // a beep before the box
    QString view;            // AskEdit: "Story" or "Images"
};

// The tests that do not need the story's content (1 to 3): a refusal, or nothing.
QList<StagingStep> PlanBeforeReading(const StagingRequest& request);
// The refusal of a story that does not parse (4).
StagingStep ParseRefusal(const QString& chosenPath, const XmlDocument& document);
// The tests on the parsed story (5 to 15). When every step is an Ask answered Yes (or there is no
// step), the story is staged.
QList<StagingStep> PlanStagingTests(const StagingRequest& request, const XmlDocument& story);

// What staging left behind.
struct StagingResult {
    bool staged = false;
    QString error;  // why the staged copy could not be written
};

// Stages a story that passed its tests: the copy's Metadata/OriginalPath replaced by the source
// path, each photo and attached file that is a regular file copied into the send folder under a
// free name (its staged name, with a counter when another file already has it) and its href set
// to that name (an empty href for a file that is gone), the copy saved under stagedName, and only
// then the source marked read-only. A copy that cannot be saved is reported in the result: the
// files copied for it are removed and the source stays as it was.
StagingResult StageStory(XmlDocument& story, const QString& sourcePath, const QString& stagedName,
                         const QString& sendFolder);

}  // namespace qb
