/*
 * Connects the staging plans to the user. ChooseStoryToAdd picks the story file, and
 * ReadStagingCaptions copies the main window's labels into the request. RunStagingSteps plays the
 * planned steps as status text, beeps and Yes/No boxes. When the user agrees to a correction,
 * OpenStoryForCorrection loads the story into the editor.
 */
#include "transmission/staging_prompts.h"

#include <QLabel>
#include <QTabBar>

#include "core/globals.h"
#include "core/window_display.h"
#include "editor/editor_hooks.h"
#include "editor/story_controls.h"
#include "library/library_services.h"
#include "metadata/metadata_controls.h"
#include "platform/prompts/prompts.h"
#include "story/story_services.h"
#include "texts/message_texts.h"

namespace qb {

bool ChooseStoryToAdd(CommonDialog& cd, QString& storyToAdd, QString* path) {
    if (!storyToAdd.isEmpty()) {
        *path = storyToAdd;
        storyToAdd.clear();
        return true;
    }
    cd.InitDir = gDirStories;
    cd.DialogTitle = gMsgAddStory;
    cd.Filter = gMsgStoriesLabel + QStringLiteral(" XML (*.xml)|*.xml");
    cd.FilterIndex = 1;
    cd.FileName.clear();
    if (!cd.ShowOpen()) return false;
    *path = cd.FileName;
    return true;
}

void ReadStagingCaptions(StagingRequest& request) {
    // Captions are read only when the main window's controls are registered; otherwise the request
    // keeps the captions it already had.
    if (ControlRegistry<MetadataControls>::Has() && MetadataUi().lblStoryTypes)
        request.storyTypesCaption = MetadataUi().lblStoryTypes->text();
    if (ControlRegistry<StoryControls>::Has()) {
        for (int i = 0; i < kStoryPartCount; ++i) {
            if (const QLabel* label = StoryUi().lblTextBox[i]) request.partCaptions[i] = label->text();
        }
    }
}

StepsOutcome RunStagingSteps(const QList<StagingStep>& steps, const std::function<void(const QString&)>& status) {
    for (const StagingStep& step : steps) {
        switch (step.kind) {
        // A refusal ends the run at once, so any later steps are never shown.
        case StagingStep::Kind::Refuse:
            status(step.text);
            AppPrompts().Beep();
            return StepsOutcome::Stop;
        case StagingStep::Kind::Ask:
            if (step.beepFirst) AppPrompts().Beep();
            // A plain question only filters: Yes moves on to the next step, anything else stops.
            if (AppPrompts().Message(step.text, step.icon, MessageButtons::YesNo) != PromptAnswer::Yes)
                return StepsOutcome::Stop;
            break;
        case StagingStep::Kind::AskEdit:
            if (step.beepFirst) AppPrompts().Beep();
            if (AppPrompts().Message(step.text, step.icon, MessageButtons::YesNo) != PromptAnswer::Yes)
                return StepsOutcome::Stop;
            // An AskEdit step always ends the run. Yes opens gOpenStoryPath in the editor and
            // gives Edited only when it could really be opened.
            return OpenStoryForCorrection(gOpenStoryPath, step.view) ? StepsOutcome::Edited : StepsOutcome::Stop;
        }
    }
    return StepsOutcome::Stage;
}

bool OpenStoryForCorrection(const QString& path, const QString& view) {
    if (gStoryModified) {
        CloseStory();
        // Unsaved work the user kept (Cancel, or a save that failed) is not replaced.
        if (gStoryModified) return false;
    }
    // Closing may have asked for a file name and moved gOpenStoryPath: the story to open is ours.
    gOpenStoryPath = path;
    LoadStoryXML();
    bool keepTab = false;
    // On the Story view a user already on the zoom or informations tab stays there; any other
    // view, or any other tab, switches to the view asked for.
    if (view == QStringLiteral("Story") && ControlRegistry<DisplayControls>::Has() && DisplayUi().SSTabDisplay) {
        const int tab = DisplayUi().SSTabDisplay->currentIndex();
        keepTab = tab == kTabZoom || tab == kTabInformations;
    }
    if (!keepTab) ShowDisplayView(view);
    return true;
}

void ReportStagingFailure(const QString& copyPath, const QString& error) {
    AppPrompts().Beep();
    AppPrompts().Message(gMsgNotSavedStory + QStringLiteral(": ") + copyPath + QStringLiteral("\r\n") + error,
                         MessageIcon::Critical, MessageButtons::OK);
}

}  // namespace qb
