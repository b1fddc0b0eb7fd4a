#include "shell/configuration_apply.h"

#include <QAction>
#include <QMenu>

#include "core/config_story_sections.h"
#include "core/config_transmission.h"
#include "core/config_workflow.h"
#include "core/configuration.h"
#include "core/globals.h"
#include "core/window_controls.h"
#include "language/synonyms_services.h"
#include "metadata/metadata_services.h"
#include "platform/widgets/control_props.h"
#include "platform/widgets/control_tag.h"
#include "shell/frm_quillbox.h"
#include "shell/view_switching.h"
#include "texts/interface_texts.h"

namespace qb {

namespace {

const QString kNewsServiceButton = QStringLiteral("NewsService");

void SetVisible(QAction* action, bool visible) {
    if (action != nullptr) action->setVisible(visible);
}

void SetEnabled(QAction* action, bool enabled) {
    if (action != nullptr) action->setEnabled(enabled);
}

// The button of the Tools toolbar with that key; nullptr when the toolbar or the key is missing.
QAction* ToolsButton(const QString& key) {
    KeyedToolbar* toolbar = ToolbarsUi().ToolbarTools;
    return toolbar != nullptr ? toolbar->Button(key) : nullptr;
}

// A menu item and the Tools toolbar button that open the same window, shown or hidden together.
void SetCommandVisible(QAction* menuItem, const QString& buttonKey, bool visible) {
    SetVisible(menuItem, visible);
    SetVisible(ToolsButton(buttonKey), visible);
}

void ApplyNewsService(int place, const NewsServiceEntry& service) {
    QAction* item = MenusUi().mnuNewsService[place];
    if (!service.name.isEmpty()) SetCaption(item, service.name);
    if (KeyedToolbar* toolbar = ToolbarsUi().ToolbarTools)
        toolbar->AddButtonMenu(kNewsServiceButton, place + 1, u'k' + QString::number(place), service.name);
    if (!service.folders.isEmpty()) SetTag(item, service.folders);
    SetShown(item, true);
}

// A story nobody has touched takes the default story type of the configuration just loaded, so
// that the editor shows that configuration's parts. A story with work in it keeps its own.
void ApplyDefaultStoryTypeToEmptyStory() {
    if (!gStoryFileName.isEmpty() || gStoryModified) return;
    gStoryTypeIndex = -1;  // applied as a fresh choice
    ApplyStoryType();
}

}  // namespace

QString ConfigurationCaption() {
    QString caption = kProductName + u' ' + gAppVersion;
    if (!gClient.isEmpty()) caption += QStringLiteral(" - ") + gClient;
    return caption + QStringLiteral(" - ") + gMsgNewStory;
}

void ApplyFTPCommands() {
    if (!HasWindowControls()) return;
    SetCommandVisible(MenusUi().mnuToolsFTP, QStringLiteral("SendFTP"), gFTPVisible);
    SetVisible(MenusUi().mnuToolsCheckLogs, gLogsEnabled);
}

void ApplyMailCommands() {
    if (!HasWindowControls()) return;
    SetCommandVisible(MenusUi().mnuToolsSMTP, QStringLiteral("SendMail"), gSMTPVisible);
}

void ApplyWorkflowCommands() {
    if (!HasWindowControls()) return;
    MenuControls& menus = MenusUi();
    SetCommandVisible(menus.mnuToolsSendWorkflow, QStringLiteral("SendWorkflow"), gWorkflowVisible);
    SetCommandVisible(menus.mnuToolsReceiveWorkflow, QStringLiteral("ReceiveWorkflow"), gWorkflowVisible);
    if (gWorkflowVisible) {
        // Nothing to receive until the inbox poll finds stories waiting.
        SetEnabled(menus.mnuToolsReceiveWorkflow, false);
        SetEnabled(ToolsButton(QStringLiteral("ReceiveWorkflow")), false);
    }
    SetCommandVisible(menus.mnuToolsInterceptWorkflow, QStringLiteral("InterceptWorkflow"), gInterceptedUsersVisible);
}

void ApplyNewsServicesCommands() {
    if (!HasWindowControls()) return;
    QMenu* menu = MenusUi().mnuNewsServices;
    SetShown(menu, gNewsServicesVisible);
    SetShown(ToolsButton(kNewsServiceButton), gNewsServicesVisible);
    if (!gNewsServicesVisible) return;
    if (!gNewsServicesName.isEmpty()) SetCaption(menu, gNewsServicesName);
    SetToolTipText(ToolsButton(kNewsServiceButton), Caption(menu));
    for (int place = 0; place < gNewsServices.size(); ++place) ApplyNewsService(place, gNewsServices.at(place));
}

void FinishConfigurationLoad() {
    if (HasMainWindow()) {
        MainWindow().setWindowTitle(ConfigurationCaption());
        MainWindow().update();
    }
    if (!gMetadataVisible) ShowView(QStringLiteral("Story"));
    if (gToolsSynonymsVisible) LoadSynonymsDictionaries();
    if (HasMainWindow()) ApplyDefaultStoryTypeToEmptyStory();
}

}  // namespace qb
