#pragma once

#include <array>

#include "platform/widgets/control_registry.h"

class QLabel;
class QListWidget;
class QTabBar;
class QTimer;

namespace qb {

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

// The display tabs, the status bar, the timers, as the main window registered them.
inline DisplayControls& DisplayUi() {
    return ControlRegistry<DisplayControls>::Get();
}

}  // namespace qb
