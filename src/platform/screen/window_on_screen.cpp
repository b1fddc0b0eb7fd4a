/*
 * Keeps a window's frame on a screen: KeepWindowOnScreen builds the frame from the window's
 * position, size and WindowFrameMargins, then has FrameInsideScreens fit it to
 * AvailableScreenAreas. It shrinks the client area when the frame had to shrink, and moves a
 * window that was already placed, measuring again from the size the window actually took.
 */
#include "platform/screen/window_on_screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace qb {

namespace {

qint64 CoveredArea(const QRect& frame, const QRect& area) {
    const QRect common = frame & area;
    // Widened to 64 bits, because two large sides would overflow an int product.
    return common.isEmpty() ? 0 : qint64(common.width()) * common.height();
}

// The screen the frame covers most, or nullptr when it meets none.
const QRect* ScreenOf(const QRect& frame, const QList<QRect>& areas) {
    const QRect* best = nullptr;
    qint64 most = 0;
    for (const QRect& area : areas) {
        const qint64 covered = CoveredArea(frame, area);
        // Strictly greater, so on a tie the earlier screen wins, and a frame covering nothing
        // yields nullptr.
        if (covered > most) {
            most = covered;
            best = &area;
        }
    }
    return best;
}

// The start of a length inside an area no shorter than it.
int Within(int start, int length, int areaStart, int areaLength) {
    // For start 1900, length 400 and area 0 to 1920: min(1900, 1520) = 1520, so the end lands on
    // the area's edge; the max keeps the start from going left of the area.
    return std::max(areaStart, std::min(start, areaStart + areaLength - length));
}

}  // namespace

QRect FrameInsideScreens(const QRect& frame, const QList<QRect>& areas) {
    QRect rect(frame.topLeft(), frame.size().expandedTo(QSize(0, 0)));
    if (areas.isEmpty())
        return rect;
    const QRect* screen = ScreenOf(rect, areas);
    if (screen == nullptr)
        return QRect(areas.first().topLeft(), rect.size().boundedTo(areas.first().size()));
    rect.setSize(rect.size().boundedTo(screen->size()));
    rect.moveTo(Within(rect.x(), rect.width(), screen->x(), screen->width()),
                Within(rect.y(), rect.height(), screen->y(), screen->height()));
    return rect;
}

QList<QRect> AvailableScreenAreas() {
    QList<QRect> areas;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas.append(screen->availableGeometry());
    return areas;
}

QMargins WindowFrameMargins(const QWidget& window) {
    if (window.windowFlags().testFlag(Qt::FramelessWindowHint))
        return {};
    // Null margins are taken as not yet known, and the style's estimate below is used instead.
    if (const QWindow* handle = window.windowHandle(); handle != nullptr && !handle->frameMargins().isNull())
        return handle->frameMargins();
    const int border = window.style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &window);
    const int titleBar = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    return QMargins(border, titleBar + border, border, border);
}

void KeepWindowOnScreen(QWidget& window) {
    if (!window.isWindow() ||
        (window.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    const QMargins margins = WindowFrameMargins(window);
    const QRect frame(window.pos(), window.size().grownBy(margins));
    const QList<QRect> areas = AvailableScreenAreas();
    const QRect kept = FrameInsideScreens(frame, areas);
    // kept is smaller only when the frame was larger than its screen; the client area shrinks by
    // the margins so that the frame then fits.
    if (kept.size() != frame.size())
        window.resize(kept.size().shrunkBy(margins));
    // A window never placed is put where the system puts new windows, which is on the screen.
    if (!window.testAttribute(Qt::WA_Moved))
        return;
    // A window whose least size is larger than the screen keeps its title bar in sight.
    const QPoint place = FrameInsideScreens(QRect(kept.topLeft(), window.size().grownBy(margins)), areas).topLeft();
    // place comes from the size the window took after the resize, which a minimum size can keep
    // larger than asked; a window already there is not moved.
    if (place != frame.topLeft())
        window.move(place);
}

}  // namespace qb
