/*
 * Resets the editor to a blank, unnamed and unmodified story. The two public entry points differ
 * only in the metadata: InitializeStory follows gKeepMetadata, while InitializeStoryForReading
 * always empties it. ResetEditorToNewStory does the work in a fixed order, with the caption first
 * and the status panels last.
 */
#include "story/new_story.h"

#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QWidget>

#include "attachments/attachment_controls.h"
#include "attachments/attachments_services.h"
#include "core/configuration.h"
#include "core/globals.h"
#include "core/window_controls.h"
#include "editor/editor_hooks.h"
#include "editor/length_status.h"
#include "editor/story_controls.h"
#include "editor/story_reset.h"
#include "metadata/metadata_controls.h"
#include "metadata/metadata_services.h"
#include "metadata/new_story_metadata.h"
#include "settings/preferences.h"
#include "texts/interface_texts.h"

namespace qb {

namespace {

void SetNewStoryCaption() {
    // For example product, version and client give "product version - client - " followed by the
    // new-story text; the client part is left out when gClient is empty.
    QString caption = kProductName + QLatin1Char(' ') + gAppVersion;
    if (!gClient.isEmpty())
        caption += QStringLiteral(" - ") + gClient;
    StoryWindow()->setWindowTitle(caption + QStringLiteral(" - ") + gMsgNewStory);
}

void ResetEditorToNewStory(bool keepMetadata) {
    SetNewStoryCaption();
    // The automatic backup timer is stopped here and nothing in this function starts it again.
    DisplayUi().TimerBackupAuto->stop();
    gStoryFileName.clear();
    gStoryFolder.clear();
    ResetMetadataForNewStory(keepMetadata);
    ResetStoryText();
    ClearImagesAndOtherFiles();
    AttachmentsUi().lblOtherFiles->hide();
    ResetSignature();
    OfferEditingCommands();
    ShowAuthor();
    AttachmentsUi().ImageOtherFiles[0]->hide();
    AttachmentsUi().ImageOtherFiles[1]->hide();
    UpdateMetadataSummary();
    // The summary ends with the length status, which may have shown them.
    for (int part = 0; part < kStoryPartCount; ++part)
        HideLengthStatus(part);
    // Both flags start false before they are handed to ApplyMetadataLock; they are not read
    // afterwards.
    bool unlocked = false;
    bool recolour = false;
    ApplyMetadataLock(unlocked, recolour);
    MetadataUi().cmdMetadata->hide();
    // This is cleared after all the resets above, so the new story starts unmodified.
    gStoryModified = false;
    // The display view changes only when the zoom tab is the one showing.
    if (DisplayUi().SSTabDisplay->currentIndex() == kTabZoom)
        ShowDisplayView(QStringLiteral("Story"));
    ClearStoryStatusPanels();
}

}  // namespace

void InitializeStory() {
    ResetEditorToNewStory(gKeepMetadata);
}

void InitializeStoryForReading() {
    ResetEditorToNewStory(false);
}

}  // namespace qb
