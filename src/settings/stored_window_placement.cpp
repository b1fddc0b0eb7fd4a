/*
 * Converts between a window's geometry in pixels and its stored placement in twips.
 * ApplyWindowPlacement either sets the stored state or builds a rectangle from the window's
 * current one, replacing each stored value, and then calls KeepWindowOnScreen.
 * CurrentWindowPlacement reads the state and the full rectangle back for saving.
 */
#include "settings/stored_window_placement.h"

#include <QWidget>

#include "platform/screen/twips.h"
#include "platform/screen/window_on_screen.h"

namespace qb {

namespace {

// Each conversion passes its own orientation, so horizontal values and vertical values are never
// converted with the other axis.
int PxX(int twips) { return TwipsToPixels(twips, Qt::Horizontal); }
int PxY(int twips) { return TwipsToPixels(twips, Qt::Vertical); }
int TwX(int pixels) { return PixelsToTwips(pixels, Qt::Horizontal); }
int TwY(int pixels) { return PixelsToTwips(pixels, Qt::Vertical); }

}  // namespace

void ApplyWindowPlacement(QWidget& window, const ToolWindowPlacement& stored) {
    if (stored.windowState == 1) {
        window.setWindowState(Qt::WindowMinimized);
    } else if (stored.windowState == 2) {
        window.setWindowState(Qt::WindowMaximized);
    } else {
        // Starting from the current rectangle lets a key missing from the file keep that
        // coordinate, e.g. only Left stored moves the window sideways.
        QRect rect(window.pos(), window.size());
        if (stored.left) rect.moveLeft(PxX(*stored.left));
        if (stored.top) rect.moveTop(PxY(*stored.top));
        // A size no window can have (none at all, or less) leaves the window's own.
        if (stored.width && PxX(*stored.width) > 0) rect.setWidth(PxX(*stored.width));
        if (stored.height && PxY(*stored.height) > 0) rect.setHeight(PxY(*stored.height));
        window.resize(rect.size().expandedTo(QSize(0, 0)));
        window.move(rect.topLeft());
        KeepWindowOnScreen(window);
    }
}

ToolWindowPlacement CurrentWindowPlacement(const QWidget& window) {
    ToolWindowPlacement state;
    // A window that is both minimised and maximised is stored as 1.
    state.windowState = window.isMinimized() ? 1 : window.isMaximized() ? 2 : 0;
    state.left = TwX(window.x());
    state.top = TwY(window.y());
    state.width = TwX(window.width());
    state.height = TwY(window.height());
    return state;
}

}  // namespace qb
