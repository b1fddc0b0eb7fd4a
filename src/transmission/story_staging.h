#pragma once

#include <QList>
#include <QString>

#include <array>

#include "platform/prompts/prompts.h"

namespace qb {

class XmlDocument;
struct XmlParseError;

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
    // Where the senders differ. The FTP send asks before it sends a story again; the workflow
    // send lets the user stage without the rules (`control` false) and refuses an expired
    // publication date. The rules run only when the configuration asks for them as well.
    bool askResend = true;
    bool control = true;
    bool checkPublicationDate = false;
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
    QString view;            // AskEdit: "Story", "Images" or "Informations"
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
    QString error;  // why the staged copy, or a photo or file copy, could not be written
};

// How photos are named in the send folder: with the user's initials like the other files (FTP),
// or under their own names (workflow).
enum class PhotoNames { WithInitials, AsTheyAre };

// Stages a story that passed its tests: every Metadata/OriginalPath replaced by one naming the
// source path, each photo and attached file that is a regular file copied into the send folder
// under a free name (its staged name, with a counter when another file already has it) and its
// href set to that name (an empty href for a file that is gone), the copy saved under stagedName,
// and only then the source marked read-only. A photo or file that cannot be copied, or a copy that
// cannot be saved, is reported in the result: the files copied for it are removed and the source
// stays as it was.
StagingResult StageStory(XmlDocument& story, const QString& sourcePath, const QString& stagedName,
                         const QString& sendFolder, PhotoNames photoNames = PhotoNames::WithInitials);

// Removes the photo and file copies of the staged story `storyName` that no other staged story of
// the folder refers to (`copies` as the send list shows them; only their base names count).
void RemoveStagedCopies(const QString& sendFolder, const QString& storyName, const QStringList& copies);

// Gives the source story of a staged copy its write bit back (when its OriginalPath names a file).
// False, with the parser's complaint, when the copy does not parse.
bool ReleaseStagedSource(const QString& copyPath, XmlParseError* error);

}  // namespace qb
