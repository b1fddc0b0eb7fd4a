#pragma once

#include <array>
#include <functional>

#include "platform/shell/scoped_replacement.h"

class QLabel;
class QListWidget;
class QTabBar;
class QTimer;

namespace qb {

class frmQuillbox;
class StatusBar;

// The display tabs at the left edge, the status bar at the bottom, and the window's controls
// that show nothing: the three timers and the two pictures of the blinking tray icon.
struct DisplayControls {
    QTabBar* SSTabDisplay = nullptr;
    StatusBar* StatusBarQuillbox = nullptr;

    QTimer* Timer1 = nullptr;           // workflow inbox poll, 5 s
    QTimer* Timer2 = nullptr;           // tray icon blink, 300 ms
    QTimer* TimerBackupAuto = nullptr;  // automatic backup countdown, 60 s
    std::array<QLabel*, 2> PictureReceive{};  // hidden: the two phases of the tray icon
    // Hidden: the news categories, display names in list 0 and their codes at the same index
    // in list 1.
    std::array<QListWidget*, 2> lstNewsCategories{};
};

// Tabs of SSTabDisplay; the view each stands for has the same name in ShowView.
enum DisplayTab { kTabImages = 0, kTabZoom = 1, kTabStory = 2, kTabInformations = 3 };

// Panels of StatusBarQuillbox, numbered from 1.
enum StatusPanel {
    kPanelMessage = 1,
    kPanelLength = 2,
    kPanelSelection = 3,
    kPanelSelectionWords = 4,
    kPanelDate = 5,
    kPanelTime = 6,
};
inline constexpr int kStatusPanelCount = 6;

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
