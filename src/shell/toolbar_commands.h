#pragma once

#include <QString>

#include <functional>

namespace qb {

class frmQuillbox;

// What the toolbar buttons run. A button runs the same handler as the menu item it stands for,
// so the menus' command probe (menu_commands.h) sees those calls; the calls the toolbars make
// themselves (a view or tool window, the preferences at their current page, a news service) are
// shown to the toolbar probe below.

// A click on a button, by the button's key. On the File and Edition toolbars an unknown key does
// nothing; on the Tools toolbar every key but "NewsService" is a view name for ShowView.
void ToolbarFile_ButtonClick(const QString& key);
void ToolbarTools_ButtonClick(const QString& key);
void ToolbarEdition_ButtonClick(const QString& key);

// The choice of entry n (from 1) of the NewsService drop-down list: news service n - 1.
void ToolbarTools_ButtonMenuClick(int entry);

// A double click on a toolbar: the preferences, at their first page.
void ToolbarFile_DblClick();
void ToolbarTools_DblClick();
void ToolbarEdition_DblClick();

// Connects the buttons, drop-down entries and double clicks of the window's toolbars.
void ConnectToolbarCommands(frmQuillbox& window);

// While a probe is set, it receives the toolbars' own calls in place of the calls: "ShowView"
// with the view name, "mnuNewsService_Click" with the index, "ShowPreferencesWindow" with "".
// An empty probe lets the calls run again.
using ToolbarProbe = std::function<void(const QString& call, const QString& argument)>;
void SetToolbarProbe(ToolbarProbe probe);

}  // namespace qb
