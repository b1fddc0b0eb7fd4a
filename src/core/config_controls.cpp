/*
 * Lets the configuration loader reach the main window: status-panel messages, emptying the
 * publications tree and the window caption. It also shows or hides the Tools commands a
 * configuration turns on or off, each a menu item, often with a Tools toolbar button shown or
 * hidden with it. The window functions return at once when there is no main window. The action
 * helpers pass over a null menu item or button, so a partly built window is passed over without
 * harm.
 */
#include "core/config_controls.h"

#include "core/configuration.h"
#include "core/globals.h"
#include "shell/frm_quillbox.h"
#include "core/status_messages.h"
#include "texts/interface_texts.h"

#include <QAction>
#include <QTreeWidget>

namespace qb {

namespace {

void SetVisible(QAction* action, bool visible) {
    if (action != nullptr) action->setVisible(visible);
}

void SetEnabled(QAction* action, bool enabled) {
    if (action != nullptr) action->setEnabled(enabled);
}

// The button of the Tools toolbar with that key; nullptr when the toolbar or the key is missing.
QAction* ToolsButton(const QString& key) {
    // A window without a Tools toolbar gives nullptr, which SetVisible and SetEnabled skip.
    KeyedToolbar* toolbar = MainWindow().ToolbarTools;
    return toolbar != nullptr ? toolbar->Button(key) : nullptr;
}

// A menu item and the Tools toolbar button that open the same window, shown or hidden together.
void SetCommandVisible(QAction* menuItem, const QString& buttonKey, bool visible) {
    SetVisible(menuItem, visible);
    SetVisible(ToolsButton(buttonKey), visible);
}

}  // namespace

void ClearMessagePanel() {
    ClearStatusMessage();
}

void ShowConfigurationError(const QString& text) {
    ShowStatusWarning(text);
}

void EmptyPublicationsTree() {
    // Also does nothing when the window has no publications tree.
    if (!HasMainWindow() || MainWindow().treePublications == nullptr) return;
    MainWindow().treePublications->clear();
}

QString ConfigurationCaption() {
    // With an empty gClient the caption is "<product> <version> - <new-story text>"; a client name
    // is put between them with another " - ".
    QString caption = kProductName + u' ' + gAppVersion;
    if (!gClient.isEmpty()) caption += QStringLiteral(" - ") + gClient;
    return caption + QStringLiteral(" - ") + gMsgNewStory;
}

void SetConfigurationCaption() {
    if (!HasMainWindow()) return;
    MainWindow().setWindowTitle(ConfigurationCaption());
    MainWindow().update();
}

void SetFTPCommandsVisible(bool visible) {
    if (!HasMainWindow()) return;
    SetCommandVisible(MainWindow().mnuToolsFTP, QStringLiteral("SendFTP"), visible);
}

void SetCheckLogsCommandVisible(bool visible) {
    if (!HasMainWindow()) return;
    // Check Logs has a menu item only, with no toolbar button.
    SetVisible(MainWindow().mnuToolsCheckLogs, visible);
}

void SetMailCommandsVisible(bool visible) {
    if (!HasMainWindow()) return;
    SetCommandVisible(MainWindow().mnuToolsSMTP, QStringLiteral("SendMail"), visible);
}

void SetWorkflowCommandsVisible(bool visible) {
    if (!HasMainWindow()) return;
    frmQuillbox& window = MainWindow();
    SetCommandVisible(window.mnuToolsSendWorkflow, QStringLiteral("SendWorkflow"), visible);
    SetCommandVisible(window.mnuToolsReceiveWorkflow, QStringLiteral("ReceiveWorkflow"), visible);
    if (!visible) return;
    // Nothing to receive until the inbox poll finds stories waiting.
    SetEnabled(window.mnuToolsReceiveWorkflow, false);
    SetEnabled(ToolsButton(QStringLiteral("ReceiveWorkflow")), false);
}

void SetInterceptCommandsVisible(bool visible) {
    if (!HasMainWindow()) return;
    SetCommandVisible(MainWindow().mnuToolsInterceptWorkflow, QStringLiteral("InterceptWorkflow"), visible);
}

}  // namespace qb
