#pragma once

#include <QList>
#include <QMargins>
#include <QRect>

class QWidget;

namespace qb {

// Where a window opens. Its frame is its client area with the title bar and the borders the
// window manager puts around it; a window opens with its whole frame inside the available area of
// a screen (the screen less its panels and docks), so that its title bar can be taken and all of
// it seen.

// The frame kept on the screens of these available areas: on the one it covers most, made no
// larger than that screen's area and moved inside it. A frame that meets no screen goes to the
// top-left corner of the first. A negative size counts as 0; with no screen at all the frame
// stays as it is.
QRect FrameInsideScreens(const QRect& frame, const QList<QRect>& areas);

// The available areas of the screens, in the order the system lists them.
QList<QRect> AvailableScreenAreas();

// The title bar and borders around a top-level window: the window manager's own once it has
// framed the window, an estimate from the style's title bar before (a window is placed before it
// is shown); none for a frameless window.
QMargins WindowFrameMargins(const QWidget& window);

// Every place a window is given passes here: the window is moved, and shrunk where it must be,
// so that its frame lies inside the available area of its screen. A window that was never
// placed keeps the place the system gives it and is only made small enough; a minimised,
// maximised or full-screen window is left to the system.
void KeepWindowOnScreen(QWidget& window);

}  // namespace qb
