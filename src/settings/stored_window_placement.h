#pragma once

#include "settings/tool_window_settings.h"

class QWidget;

namespace qb {

// A window's stored place (section of the preferences file, twips) applied and read back.

// A stored state 1 or 2 (minimised, maximised) is taken and the position ignored; with state 0
// each stored value replaces the window's own (a width or height under one pixel excepted), and
// the window is kept on the screen (KeepWindowOnScreen): a place stored on a screen unplugged
// since, or partly off it, opens whole on a screen.
void ApplyWindowPlacement(QWidget& window, const ToolWindowPlacement& stored);

// The window's state, position and size as they are now.
ToolWindowPlacement CurrentWindowPlacement(const QWidget& window);

}  // namespace qb
