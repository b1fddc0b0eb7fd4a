/*
 * Applies a stored twips placement to a window other than the main window, and reads it back.
 * Unlike ApplyWindowPlacement, it ignores state 1 and leaves the window alone when no coordinate
 * is stored. It also fits the rectangle with KeepOnScreen over AvailableScreens before moving,
 * rather than correcting the window afterwards.
 */
#include "settings/tool_window_geometry.h"

#include <QWidget>

#include "platform/screen/screen_fit.h"
#include "platform/screen/twips.h"

namespace qb {

namespace {

int PxX(int twips) { return TwipsToPixels(twips, Qt::Horizontal); }
int PxY(int twips) { return TwipsToPixels(twips, Qt::Vertical); }

}  // namespace

void ApplyToolWindowPlacement(QWidget& window, const ToolWindowPlacement& stored) {
    if (stored.windowState == 2) {
        window.setWindowState(Qt::WindowMaximized);
        return;
    }
    // State 1, or any number other than 0 and 2, leaves the window as it is.
    if (stored.windowState != 0)
        return;
    // Nothing stored: the window system places the window (over its owner, for a dialog).
    if (!stored.left && !stored.top && !stored.width && !stored.height)
        return;
    QRect rect(window.pos(), window.size());
    if (stored.left) rect.moveLeft(PxX(*stored.left));
    if (stored.top) rect.moveTop(PxY(*stored.top));
    if (stored.width && PxX(*stored.width) > 0) rect.setWidth(PxX(*stored.width));
    if (stored.height && PxY(*stored.height) > 0) rect.setHeight(PxY(*stored.height));
    // The rectangle is fitted first, so the window is moved and resized straight to its final
    // place.
    rect = KeepOnScreen(rect, AvailableScreens());
    window.move(rect.topLeft());
    window.resize(rect.size());
}

ToolWindowPlacement CurrentToolWindowPlacement(const QWidget& window) {
    ToolWindowPlacement placement;
    // As in CurrentWindowPlacement, a window both minimised and maximised is stored as 1.
    placement.windowState = window.isMinimized() ? 1 : window.isMaximized() ? 2 : 0;
    placement.left = PixelsToTwips(window.x(), Qt::Horizontal);
    placement.top = PixelsToTwips(window.y(), Qt::Vertical);
    placement.width = PixelsToTwips(window.width(), Qt::Horizontal);
    placement.height = PixelsToTwips(window.height(), Qt::Vertical);
    return placement;
}

}  // namespace qb
