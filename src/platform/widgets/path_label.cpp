#include "platform/widgets/path_label.h"

#include <QPainter>
#include <QStyle>

namespace qb {

PathLabel::PathLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    // Tells a layout check that this label shortens what does not fit, on purpose.
    setProperty("qbElidesText", true);
}

QString PathLabel::ShownText() const {
    const int room = contentsRect().width() - 2 * margin() - indent();
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, std::max(room, 0));
}

void PathLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawFrame(&painter);
    const QString shown = ShownText();
    if (toolTip() != (shown == text() ? QString() : text()))
        setToolTip(shown == text() ? QString() : text());
    const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    style()->drawItemText(&painter, room, int(alignment()), palette(), isEnabled(), shown, foregroundRole());
}

}  // namespace qb
