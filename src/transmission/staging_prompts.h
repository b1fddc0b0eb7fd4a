#pragma once

#include <QList>
#include <QString>

#include <functional>

#include "platform/prompts/common_dialog.h"
#include "transmission/story_staging.h"

namespace qb {

// How a send window goes through the steps of a story's tests: both send windows ask the same
// way and open a story for correction the same way.

// The story to add: `storyToAdd` when the current-story button handed one over (it is emptied),
// else the one the open dialog returns, starting in gDirStories. False when the dialog is cancelled.
bool ChooseStoryToAdd(CommonDialog& cd, QString& storyToAdd, QString* path);

// The captions the boxes quote, as the main window shows them: the story-type label and the seven
// part labels.
void ReadStagingCaptions(StagingRequest& request);

enum class StepsOutcome {
    Stage,   // every step let the story through
    Stop,    // refused or answered No: the window stays as it is
    Edited,  // opened in the editor for correction: the window closes
};

// Shows each step in turn: a refusal goes to `status` with a beep, a question to the prompts.
StepsOutcome RunStagingSteps(const QList<StagingStep>& steps, const std::function<void(const QString&)>& status);

// Opens the story at `path` in the editor on `view` ("Story" keeps the zoom and informations tabs).
// A modified story in the editor is closed first, with its save question; when it stays (Cancel,
// or a save that did not happen) nothing is opened and the result is false.
bool OpenStoryForCorrection(const QString& path, const QString& view);

// The critical box of a staging that did not happen: the staged copy's path and the reason.
void ReportStagingFailure(const QString& copyPath, const QString& error);

}  // namespace qb
