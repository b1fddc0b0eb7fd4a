/*
 * KeepOnScreen pulls a stored window rectangle back within a list of screen areas, and
 * AvailableScreens supplies that list from the running application.
 */
#include "platform/screen/screen_fit.h"

#include <QGuiApplication>
#include <QScreen>

namespace qb {

QRect KeepOnScreen(const QRect& stored, const QList<QRect>& screens) {
    // A negative width or height is raised to 0, and the top-left corner is kept.
    QRect rect(stored.topLeft(), stored.size().expandedTo(QSize(0, 0)));
    if (screens.isEmpty())
        return rect;
    QRect desktop;
    for (const QRect& screen : screens)
        desktop |= screen;
    // The bound is the rectangle around all screens: two 1920×1080 screens side by side allow up
    // to 3840×1080.
    rect.setSize(rect.size().boundedTo(desktop.size()));
    for (const QRect& screen : screens) {
        if (screen.intersects(rect))
            return rect;
    }
    const QRect& first = screens.first();
    return QRect(first.topLeft(), rect.size().boundedTo(first.size()));
}

QList<QRect> AvailableScreens() {
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens.append(screen->availableGeometry());
    return screens;
}

}  // namespace qb
