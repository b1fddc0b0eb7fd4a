#pragma once

#include <QList>
#include <QRect>

#include "settings/tool_window_settings.h"

class QWidget;

namespace qb {

// A window's stored place (section of the preferences file, twips) applied and read back.

// A stored rectangle that no longer meets any screen (a screen unplugged since) is moved to the
// top-left corner of the first screen and made no larger than it; one that meets a screen stays,
// no larger than all the screens together. A negative size counts as 0. With no screen at all
// the rectangle is kept (its size at least 0).
QRect KeepOnScreen(const QRect& rect, const QList<QRect>& screens);

// A stored state 1 or 2 (minimised, maximised) is taken and the position ignored; with state 0
// each stored value replaces the window's own (a width or height under one pixel excepted), and
// the rectangle is kept on the screens.
void ApplyWindowPlacement(QWidget& window, const ToolWindowPlacement& stored);

// The window's state, position and size as they are now.
ToolWindowPlacement CurrentWindowPlacement(const QWidget& window);

}  // namespace qb
