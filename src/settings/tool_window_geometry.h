#pragma once

#include "settings/tool_window_settings.h"

class QWidget;

namespace qb {

// A stored placement applied to a window other than the main window, before it is first shown.
// State 2 maximises it. State 1 opens it as it is: a minimised window that holds the program
// until it closes would leave the user nothing to click. State 0 moves and sizes it to the stored
// rectangle (a missing value, or a size under one pixel, keeps the window's own), kept on an
// existing screen; with nothing stored the window system places it. The rectangle is the window's position and its inner size, in twips, as the
// main window keeps its own.
void ApplyToolWindowPlacement(QWidget& window, const ToolWindowPlacement& placement);

// The window's state and rectangle as they are now.
ToolWindowPlacement CurrentToolWindowPlacement(const QWidget& window);

}  // namespace qb
