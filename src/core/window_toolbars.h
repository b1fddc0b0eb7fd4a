#pragma once

#include "platform/widgets/control_registry.h"
#include "platform/widgets/image_list.h"
#include "platform/widgets/keyed_toolbar.h"

class QToolBar;

namespace qb {

// The main window's cool bar with its three toolbars, and the picture lists of the two icon sets
// (16 by 16 with gClassicButtons, 20 by 20 otherwise). Buttons are found by key:
// ToolbarTools->Button("SendFTP"); the news services are the entries of
// ToolbarTools->ButtonMenu("NewsService"), numbered from 1.
struct ToolbarControls {
    QToolBar* CoolBarQuillbox = nullptr;  // shown or hidden as a whole (gToolBarVisible)
    KeyedToolbar* ToolbarFile = nullptr;
    KeyedToolbar* ToolbarTools = nullptr;    // the views, the sending windows, the news services
    KeyedToolbar* ToolbarEdition = nullptr;

    // File toolbar pictures, keyed like its buttons. The 16 by 16 list also serves the status
    // bar: picture 10 marks a part within its limits, picture 11 a warning or refusal.
    ImageList ImageList1_16x16{16};
    ImageList ImageList1_20x20{20};
    // Tools toolbar pictures, keyed like its buttons; also the pictures of the display tabs.
    ImageList ImageList2_16x16{16};
    ImageList ImageList2_20x20{20};
    // Edition toolbar pictures, keyed like its buttons.
    ImageList ImageList3_16x16{16};
    ImageList ImageList3_20x20{20};
    // Tree pictures: 1 the images root, 2 an image, 3 an image keyword, 4 the other-files root,
    // 5 another file.
    ImageList ImageListImages_16x16{16};
    ImageList ImageListImages_20x20{20};
};

// Numbers of the status-bar pictures in ImageList1_16x16.
inline constexpr int kPictureWithinLimits = 10;
inline constexpr int kPictureWarning = 11;

// The toolbars and their picture lists, as the main window registered them.
inline ToolbarControls& ToolbarsUi() {
    return ControlRegistry<ToolbarControls>::Get();
}

}  // namespace qb
