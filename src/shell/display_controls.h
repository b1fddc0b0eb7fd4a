#pragma once

#include <array>
#include <functional>

#include "core/window_display.h"
#include "platform/desktop/scoped_replacement.h"

class QLabel;
class QListWidget;
class QTabBar;
class QTimer;

namespace qb {

class frmQuillbox;
class StatusBar;


void BuildDisplayControls(frmQuillbox& window);

// Selects a tab as the user's click would: the tab-change handler runs when the tab changes.
void SelectDisplayTab(int tab);

// Handlers of SSTabDisplay.
void SSTabDisplay_Click(int previousTab);  // the current tab changed, by the user or the program
void SSTabDisplay_DblClick();

// Handlers of StatusBarQuillbox.
void StatusBarQuillbox_MouseDown(int button, int shift, float x, float y);
void StatusBarQuillbox_MouseUp(int button, int shift, float x, float y);
void StatusBarQuillbox_PanelDblClick(int panel);

// What the double clicks on the tabs and the panels open: the preferences window, at the page
// held in gPreferencesPage. Tests put a recorder in its place; an empty opener restores the window.
using PreferencesOpener = std::function<void()>;
PreferencesOpener SetPreferencesOpener(PreferencesOpener opener);
using ScopedPreferencesOpener = ScopedReplacement<PreferencesOpener, &SetPreferencesOpener>;

// Widths of the date and time panels from the preferences, and of the message panel: what the
// window's inner width leaves, when it leaves anything.
void ResizeStatusBarPanels();

// Gives the built controls their designed places and sizes, lets the window lay itself out at
// every resize, and connects the splitter bars.
void ApplyWindowDesign(frmQuillbox& window);

}  // namespace qb
