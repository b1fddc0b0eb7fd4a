/*
 * Runs the main window's one-time work on its first activation and installs a configuration update
 * found in the updates folder. Form_Activate acts only while gFirstActivation is set, and
 * Form_Deactivate clears it, so later activations do nothing. For an update,
 * InstallConfigurationFile checks and installs the file, and ParseConfiguration loads it. A failed
 * load goes through RollBackUpdate, which restores the backup and parses again. A successful load
 * deletes the update file and reports through the status bar, or through a critical message when
 * the file cannot be deleted.
 */
#include <QAction>
#include <QFile>
#include <QFileInfo>

#include "core/config_keywords.h"
#include "core/config_metadata_fields.h"
#include "core/config_sections.h"
#include "core/config_workflow.h"
#include "core/configuration.h"
#include "core/configuration_install.h"
#include "core/globals.h"
#include "editor/editor_services.h"
#include "metadata/metadata_services.h"
#include "platform/files/paths.h"
#include "platform/prompts/prompts.h"
#include "settings/settings_services.h"
#include "shell/frm_quillbox.h"
#include "shell/main_window_events.h"
#include "settings/preferences.h"
#include "core/status_messages.h"
#include "story/new_story.h"
#include "texts/interface_texts.h"
#include "workflow/workflow_services.h"

namespace qb {

namespace {

void ReportInvalidUpdate(const QString& updatePath) {
    AppPrompts().Message(gMsgConfigurationUpdatedInvalid + QStringLiteral(":\n") + updatePath + QLatin1Char('\n') +
                             gMsgConfigurationUpdatedNotChanged,
                         MessageIcon::Critical);
}

void ReportInstalledUpdate(const QString& updatePath) {
    // The result of remove is not used; the exists check below decides whether deletion worked.
    QFile::remove(updatePath);
    if (!QFileInfo::exists(updatePath)) {
        ShowStatusMessage(gMsgConfigurationUpdated + QStringLiteral(": ") + updatePath);
        AppPrompts().Beep();
    } else {
        AppPrompts().Beep();
        AppPrompts().Message(gMsgConfigurationUpdated + QStringLiteral(":\n") + updatePath + QLatin1Char('\n') +
                                 gMsgConfigurationUpdatedNoDelete,
                             MessageIcon::Critical);
    }
}

// The new file passed its check yet did not load: the previous one goes back and is loaded again.
void RollBackUpdate(const QString& updatePath) {
    ReportInvalidUpdate(updatePath);
    // The backup file is removed only after it was restored; the configuration is parsed again
    // either way.
    if (RestoreConfigurationBak().ok)
        QFile::remove(ConfigurationBakPath());
    if (ParseConfiguration())
        gStoryModified = false;
}

}  // namespace

void InstallConfigurationUpdate() {
    // Recomputed on every call from the updates folder and the author.
    gConfigurationUpdatePath = ConfigurationUpdatePathFor(gUpdatesDirectory, gAuthor);
    const QString updatePath = gConfigurationUpdatePath;
    // No path, or no file at it, means no update: nothing changes and nothing is reported.
    if (updatePath.isEmpty() || !QFileInfo(updatePath).isFile())
        return;
    if (!InstallConfigurationFile(updatePath, true).ok) {
        // Both reports come from one message; this path changes nothing on disk.
        ReportInvalidUpdate(updatePath);  // refused before anything changed
        return;
    }
    if (ParseConfiguration()) {
        gStoryModified = false;
        ReportInstalledUpdate(updatePath);
    } else {
        RollBackUpdate(updatePath);
    }
}

void Form_Activate() {
    if (!gFirstActivation)
        return;
    frmQuillbox& window = MainWindow();
    // Checked only when the Tools toolbar has that button.
    if (QAction* button = window.ToolbarTools->Button(QStringLiteral("Informations")))
        button->setChecked(true);
    // Only a window opened without a story file gets the default story type, applied as a fresh
    // choice, and a new story.
    if (gStoryFileName.isEmpty()) {
        gStoryTypeIndex = -1;
        ApplyStoryType();
        InitializeStory();
    }
    // Updates are looked for only while the workflow is shown and no login is forced.
    if (gWorkflowVisible && !gForceLogin)
        InstallConfigurationUpdate();
    if (gShowTipsAtStartup)
        ShowTipOfTheDayWindow();
    // Any nonzero count from the inbox check opens the receive window.
    if (CheckWorkflowInbox() != 0)
        ShowReceiveWindow();
}

void Form_Deactivate() {
    // After the first deactivation, every later Form_Activate returns at once.
    gFirstActivation = false;
}

}  // namespace qb
