/*
 * Polls the workflow folders of the current author and group and shows the result. A waiting
 * message goes to the message hook. Waiting stories start Timer2, enable the Receive command and
 * add a tray icon. When nothing waits, the timer stops, the command is disabled and the icon is
 * removed. Window controls are touched only when HasWindowControls reports them, and each tray
 * hook is skipped when unset. gTrayIconData.hWnd at zero marks the icon as not shown, and
 * gTrayIconBlink picks which of the two phase pictures it shows.
 */
#include "workflow/inbox_poll.h"

#include <QAction>
#include <QLabel>
#include <QTimer>

#include "core/config_metadata_fields.h"
#include "core/config_workflow.h"
#include "core/globals.h"
#include "core/window_controls.h"
#include "texts/interface_texts.h"
#include "workflow/message_file.h"
#include "workflow/shared_folders.h"
#include "workflow/workflow_hooks.h"
#include "workflow/workflow_services.h"

namespace qb {

namespace {

QString FolderOrNothing(const QString& root, const QString& name) {
    return FolderOfName(root, name).value_or(QString());
}

QIcon PhasePicture(int phase) {
    if (!HasWindowControls())
        return {};
    // The phase indexes PictureReceive directly; BlinkTrayIcon only ever passes 0 or 1.
    const QLabel* picture = DisplayUi().PictureReceive[static_cast<std::size_t>(phase)];
    return picture ? QIcon(picture->pixmap()) : QIcon();
}

void SetReceiveCommandEnabled(bool enabled) {
    MenuControls& menus = MenusUi();
    // Returning when the state already matches leaves the toolbar button untouched on each
    // repeated poll; without the menu command the button is left alone too.
    if (!menus.mnuToolsReceiveWorkflow || menus.mnuToolsReceiveWorkflow->isEnabled() == enabled)
        return;
    menus.mnuToolsReceiveWorkflow->setEnabled(enabled);
    if (QAction* button = ToolbarsUi().ToolbarTools->Button(QStringLiteral("ReceiveWorkflow")))
        button->setEnabled(enabled);
}

void ShowNothingWaiting() {
    if (HasWindowControls()) {
        if (DisplayUi().Timer2->isActive())
            DisplayUi().Timer2->stop();
        SetReceiveCommandEnabled(false);
    }
    if (workflowHooks().RemoveTrayIcon)
        workflowHooks().RemoveTrayIcon();
    // Zeroed so that the next ShowStoriesWaiting adds the icon again.
    gTrayIconData.hWnd = 0;
}

void ShowStoriesWaiting(int storyFolders) {
    if (HasWindowControls()) {
        if (!DisplayUi().Timer2->isActive())
            DisplayUi().Timer2->start();
        SetReceiveCommandEnabled(true);
    }
    // A shown icon keeps the tip of the moment it was added.
    if (gTrayIconData.hWnd == 0 && workflowHooks().AddTrayIcon)
        workflowHooks().AddTrayIcon(PhasePicture(0), WaitingStoriesTip(storyFolders));
}

}  // namespace

WorkflowInbox LookIntoWorkflowInbox(const QString& root, const QString& author, const QString& group) {
    WorkflowInbox inbox;
    if (root.isEmpty())
        return inbox;
    const QString login = FolderOrNothing(root, author);
    if (!login.isEmpty()) {
        // Returning here leaves storyFolders at 0, and CheckWorkflowInbox returns that 0, so
        // callers see no stories while a message waits.
        if (HoldsFile(login, kMessageFileName)) {
            inbox.messageWaiting = true;
            return inbox;
        }
        if (HoldsStoryFile(login))
            ++inbox.storyFolders;
    }
    const QString groupFolder = FolderOrNothing(root, group);
    if (!groupFolder.isEmpty() && HoldsStoryFile(groupFolder))
        ++inbox.storyFolders;
    return inbox;
}

QString WaitingStoriesTip(int storyFolders) {
    // The cut applies to the whole string, version and count included: a 70-character tip keeps
    // its first 63.
    return (kProductName + u' ' + gAppVersion + QStringLiteral(" - ") + gTxtToolsWaitingStories + QStringLiteral(": ") +
            QString::number(storyFolders))
        .left(kTrayTipLength);
}

// A waiting message leaves the icon, the timer and the Receive command as they are: the stories
// are counted by the first poll after the message is gone.
int CheckWorkflowInbox() {
    const WorkflowInbox inbox = LookIntoWorkflowInbox(gWorkflowDirectory, gAuthor, gGroup);
    if (inbox.messageWaiting) {
        if (workflowHooks().ShowReceivedMessage)
            workflowHooks().ShowReceivedMessage();
        return 0;
    }
    if (inbox.storyFolders == 0)
        ShowNothingWaiting();
    else
        ShowStoriesWaiting(inbox.storyFolders);
    return inbox.storyFolders;
}

void BlinkTrayIcon() {
    // Alternates 0, 1, 0 on each call; the tip stays the one stored in gTrayIconData.
    gTrayIconBlink = gTrayIconBlink == 0 ? 1 : 0;
    if (workflowHooks().ModifyTrayIcon)
        workflowHooks().ModifyTrayIcon(PhasePicture(gTrayIconBlink), gTrayIconData.szTip);
}

}  // namespace qb
