/*
 * Builds two parts of the workflow windows' look: an icon of one or two people drawn at run time,
 * and a window title taken from a menu command's caption.
 */
#include "workflow/workflow_window_look.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "core/window_controls.h"
#include "platform/widgets/control_props.h"

namespace qb {

QIcon PeopleIcon(int people, int side) {
    QIcon icon;
    // Each icon gets two pixmaps, one at the requested side and one at twice that size, so the
    // icon also has a sharp picture at double scale.
    for (const int size : {side, 2 * side}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // Shapes are drawn on a 20 by 20 grid scaled to the pixmap. Side 16 gives a unit of 0.8,
        // and side 32 gives 1.6.
        const qreal unit = size / 20.0;
        painter.scale(unit, unit);
        painter.setPen(QPen(QColor(0x2e, 0x34, 0x40), 1.0));
        const auto person = [&painter](qreal x, const QColor& colour) {
            painter.setBrush(colour);
            painter.drawEllipse(QPointF(x, 6.5), 3.2, 3.2);
            QPainterPath body;
            body.moveTo(x - 5.5, 18.5);
            body.cubicTo(x - 5.5, 12, x + 5.5, 12, x + 5.5, 18.5);
            body.closeSubpath();
            painter.drawPath(body);
        };
        // Any count other than 1 draws two people. The person at x 13.5 is drawn first, so the
        // person at x 7 is painted over it.
        if (people == 1) {
            person(10, QColor(0x4c, 0x8b, 0xd6));
        } else {
            person(13.5, QColor(0x8a, 0xb6, 0x6a));
            person(7, QColor(0x4c, 0x8b, 0xd6));
        }
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

QString MenuCaptionAsTitle(const QObject* command) {
    // With a null command or no window controls, the title is empty.
    if (!HasWindowControls() || !command)
        return QString();
    return CaptionWithoutMnemonics(Caption(command));
}

}  // namespace qb
