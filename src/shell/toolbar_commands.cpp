/*
 * Connects the three keyed toolbars of the main window to their handlers. File and Edition buttons
 * are looked up by key in fixed tables that reuse the menu items' handlers. Tools buttons switch
 * the view named by their key, except NewsService, whose button opens the first service while its
 * drop-down opens the chosen one. A double-click on any toolbar opens the preferences at the first
 * page. Calls made through Call go to the probe instead when one is set, so tests see the name and
 * argument without running the command; the table commands and the double-click do not pass
 * through it.
 */
#include "shell/toolbar_commands.h"

#include <QMenu>

#include <initializer_list>

#include "core/globals.h"
#include "settings/settings_services.h"
#include "shell/frm_quillbox.h"
#include "shell/menu_command_logic.h"
#include "shell/menu_commands.h"
#include "core/status_messages.h"
#include "shell/view_switching.h"

namespace qb {

namespace {

// Empty until SetToolbarProbe installs one; an empty probe means the commands run.
ToolbarProbe& Probe() {
    static ToolbarProbe probe;
    return probe;
}

// With a probe set, the command itself is never called.
void Call(const char* name, const QString& argument, const std::function<void()>& call) {
    if (Probe())
        Probe()(QString::fromLatin1(name), argument);
    else
        call();
}

// A button and the menu handler it shares with its menu item.
struct ButtonCommand {
    const char* key;
    void (*command)();
};

// The Preferences button opens the window at the page last asked for, unlike the menu item,
// which always asks for the first page.
void OpenPreferencesAtCurrentPage() {
    // Not the menu handler, so the window keeps the page last asked for.
    Call("ShowPreferencesWindow", QString(), ShowPreferencesWindow);
}

// The Inter button applies the first level, index 0.
void InterTitleFirstLevel() {
    mnuFormatInter_Click(0);
}

const std::initializer_list<ButtonCommand> kFileCommands = {
    {"New", mnuFileNew_Click},
    {"Open", mnuFileOpen_Click},
    {"MyStories", mnuFileMyStories_Click},
    {"Close", mnuFileClose_Click},
    {"Save", mnuFileSave_Click},
    {"SaveAs", mnuFileSaveAs_Click},
    {"Print", mnuFilePrint_Click},
    {"Search", mnuSearchStories_Click},
    {"Preferences", OpenPreferencesAtCurrentPage},
};

const std::initializer_list<ButtonCommand> kEditionCommands = {
    {"Cut", mnuCut_Click},
    {"Copy", mnuCopy_Click},
    {"Paste", mnuPaste_Click},
    {"Search", mnuSearchText_Click},
    {"Bold", mnuFormatBold_Click},
    {"Italic", mnuFormatItalic_Click},
    {"Underline", mnuFormatUnderline_Click},
    {"Superscript", mnuFormatSuperscript_Click},
    {"Inter", InterTitleFirstLevel},
    {"QA", mnuFormatQA_Click},
    {"SpellChecker", mnuToolsSpellChecker_Click},
    {"Undo", mnuEditionUndo_Click},
    {"Redo", mnuEditionRedo_Click},
};

// An unknown key does nothing; "Search" appears in both tables and runs a different command in
// each.
void RunButtonCommand(std::initializer_list<ButtonCommand> commands, const QString& key) {
    for (const ButtonCommand& command : commands) {
        if (key == QLatin1String(command.key)) {
            command.command();
            return;
        }
    }
}

void OpenNewsService(int index) {
    Call("mnuNewsService_Click", QString::number(index), [index] { mnuNewsService_Click(index); });
}

int NewsServiceCount() {
    // The number of entries in the NewsService drop-down; without that menu the count is 0 and the
    // button does nothing.
    const QMenu* services = MainWindow().ToolbarTools->ButtonMenu(QStringLiteral("NewsService"));
    return services ? static_cast<int>(services->actions().size()) : 0;
}

void ShowPreferencesAtFirstPage() {
    mnuToolsPreferences_Click();
}

}  // namespace

void ToolbarFile_ButtonClick(const QString& key) {
    // The status message is cleared before any File button, even one whose key has no command.
    ClearStatusMessage();
    RunButtonCommand(kFileCommands, key);
}

void ToolbarTools_ButtonClick(const QString& key) {
    if (key == QLatin1String("NewsService")) {
        if (NewsServiceCount() > 0)
            OpenNewsService(0);
        return;
    }
    // Every other key is taken as the name of a view.
    Call("ShowView", key, [key] { ShowView(key); });
}

void ToolbarEdition_ButtonClick(const QString& key) {
    RunButtonCommand(kEditionCommands, key);
}

void ToolbarTools_ButtonMenuClick(int entry) {
    // Menu entries are numbered from 1 and services from 0: entry 1 opens service 0.
    OpenNewsService(entry - 1);
}

void ToolbarFile_DblClick() {
    ShowPreferencesAtFirstPage();
}

void ToolbarTools_DblClick() {
    ShowPreferencesAtFirstPage();
}

void ToolbarEdition_DblClick() {
    ShowPreferencesAtFirstPage();
}

void ConnectToolbarCommands(frmQuillbox& window) {
    QObject::connect(window.ToolbarFile, &KeyedToolbar::ButtonClick, ToolbarFile_ButtonClick);
    QObject::connect(window.ToolbarTools, &KeyedToolbar::ButtonClick, ToolbarTools_ButtonClick);
    QObject::connect(window.ToolbarEdition, &KeyedToolbar::ButtonClick, ToolbarEdition_ButtonClick);
    // The lambda drops the button key and passes only the entry number.
    QObject::connect(window.ToolbarTools, &KeyedToolbar::ButtonMenuClick,
                     [](const QString&, int entry) { ToolbarTools_ButtonMenuClick(entry); });
    QObject::connect(window.ToolbarFile, &KeyedToolbar::DblClick, ToolbarFile_DblClick);
    QObject::connect(window.ToolbarTools, &KeyedToolbar::DblClick, ToolbarTools_DblClick);
    QObject::connect(window.ToolbarEdition, &KeyedToolbar::DblClick, ToolbarEdition_DblClick);
}

void SetToolbarProbe(ToolbarProbe probe) {
    // Setting an empty probe makes the calls run directly again.
    Probe() = std::move(probe);
}

}  // namespace qb
