#include "core/config_controls.h"

#include "core/configuration.h"
#include "core/globals.h"
#include "platform/prompts/prompts.h"
#include "shell/frm_quillbox.h"
#include "texts/interface_texts.h"

#include <QAction>

namespace qb {

namespace {

void SetVisible(QAction* action, bool visible) {
    if (action != nullptr) action->setVisible(visible);
}

}  // namespace

void ClearMessagePanel() {
}

void ShowConfigurationError(const QString& text) {
    Q_UNUSED(text);
    AppPrompts().Beep();
}

void EmptyPublicationsTree() {
}

QString ConfigurationCaption() {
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
    SetVisible(MainWindow().mnuToolsFTP, visible);
}

void SetCheckLogsCommandVisible(bool visible) {
    if (!HasMainWindow()) return;
    SetVisible(MainWindow().mnuToolsCheckLogs, visible);
}

void SetMailCommandsVisible(bool visible) {
    if (!HasMainWindow()) return;
    SetVisible(MainWindow().mnuToolsSMTP, visible);
}

void SetWorkflowCommandsVisible(bool visible) {
    if (!HasMainWindow()) return;
    frmQuillbox& window = MainWindow();
    SetVisible(window.mnuToolsSendWorkflow, visible);
    SetVisible(window.mnuToolsReceiveWorkflow, visible);
    if (visible && window.mnuToolsReceiveWorkflow != nullptr) window.mnuToolsReceiveWorkflow->setEnabled(false);
}

void SetInterceptCommandsVisible(bool visible) {
    if (!HasMainWindow()) return;
    SetVisible(MainWindow().mnuToolsInterceptWorkflow, visible);
}

}  // namespace qb
