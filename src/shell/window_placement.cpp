#include "shell/window_placement.h"

#include <QFrame>

#include "platform/screen/screen_fit.h"
#include "platform/screen/twips.h"
#include "shell/frm_quillbox.h"

namespace qb {

namespace {

int PxX(int twips) { return TwipsToPixels(twips, Qt::Horizontal); }
int PxY(int twips) { return TwipsToPixels(twips, Qt::Vertical); }
int TwX(int pixels) { return PixelsToTwips(pixels, Qt::Horizontal); }
int TwY(int pixels) { return PixelsToTwips(pixels, Qt::Vertical); }

void PlaceSplitter(QFrame* bar, std::optional<int> stored, int fallbackTwips) {
    if (bar)
        bar->move(PxX(stored.value_or(fallbackTwips)), bar->y());
}

}  // namespace

void ApplyMainWindowPlacement(frmQuillbox& window, const MainWindowPlacement& placement) {
    const ToolWindowPlacement& stored = placement.window;
    if (stored.windowState == 1) {
        window.setWindowState(Qt::WindowMinimized);
    } else if (stored.windowState == 2) {
        window.setWindowState(Qt::WindowMaximized);
    } else {
        QRect rect(window.pos(), window.size());
        if (stored.left) rect.moveLeft(PxX(*stored.left));
        if (stored.top) rect.moveTop(PxY(*stored.top));
        // A size no window can have (none at all, or less) leaves the window's own.
        if (stored.width && PxX(*stored.width) > 0) rect.setWidth(PxX(*stored.width));
        if (stored.height && PxY(*stored.height) > 0) rect.setHeight(PxY(*stored.height));
        rect = KeepOnScreen(rect, AvailableScreens());
        window.move(rect.topLeft());
        window.resize(rect.size());
    }
    const int clientWidth = TwX(window.width());
    PlaceSplitter(window.SizeBarV, placement.sizeBarV, clientWidth / 3);
    PlaceSplitter(window.SizeBarVText, placement.sizeBarVText, clientWidth / 6);
    PlaceSplitter(window.SizeBarVImage, placement.sizeBarVImage, clientWidth / 6);
}

MainWindowPlacement CurrentMainWindowPlacement(const frmQuillbox& window) {
    MainWindowPlacement placement;
    ToolWindowPlacement& state = placement.window;
    state.windowState = window.isMinimized() ? 1 : window.isMaximized() ? 2 : 0;
    state.left = TwX(window.x());
    state.top = TwY(window.y());
    state.width = TwX(window.width());
    state.height = TwY(window.height());
    placement.sizeBarV = TwX(window.SizeBarV->x());
    placement.sizeBarVText = TwX(window.SizeBarVText->x());
    placement.sizeBarVImage = TwX(window.SizeBarVImage->x());
    return placement;
}

}  // namespace qb
