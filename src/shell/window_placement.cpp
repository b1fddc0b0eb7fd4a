#include "shell/window_placement.h"

#include <QFrame>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

#include "platform/screen/twips.h"
#include "shell/frm_quillbox.h"

namespace qb {

namespace {

int PxX(int twips) { return TwipsToPixels(twips, Qt::Horizontal); }
int PxY(int twips) { return TwipsToPixels(twips, Qt::Vertical); }
int TwX(int pixels) { return PixelsToTwips(pixels, Qt::Horizontal); }
int TwY(int pixels) { return PixelsToTwips(pixels, Qt::Vertical); }

QList<QRect> AvailableScreens() {
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens.append(screen->availableGeometry());
    return screens;
}

constexpr int kTreeColumnWidth = 3600;   // twips, the splitter's place in the window's design
constexpr int kRoomBesideTrees = 11700;  // the metadata frame's dates row and the image column

void PlaceSplitter(QFrame* bar, std::optional<int> stored, int fallbackTwips) {
    if (bar)
        bar->move(PxX(stored.value_or(fallbackTwips)), bar->y());
}

}  // namespace

QRect KeepOnScreen(const QRect& stored, const QList<QRect>& screens) {
    QRect rect(stored.topLeft(), stored.size().expandedTo(QSize(0, 0)));
    if (screens.isEmpty())
        return rect;
    QRect desktop;
    for (const QRect& screen : screens)
        desktop |= screen;
    rect.setSize(rect.size().boundedTo(desktop.size()));
    for (const QRect& screen : screens) {
        if (screen.intersects(rect))
            return rect;
    }
    const QRect& first = screens.first();
    return QRect(first.topLeft(), rect.size().boundedTo(first.size()));
}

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
    // Without a stored place the trees take a third of the window, as long as that leaves the
    // metadata frame and the image column the room their rows need; never less than their design.
    PlaceSplitter(window.SizeBarV, placement.sizeBarV,
                  std::min(clientWidth / 3, std::max(kTreeColumnWidth, clientWidth - kRoomBesideTrees)));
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
