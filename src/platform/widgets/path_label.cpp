#include "platform/widgets/path_label.h"

#include <QPainter>
#include <QStyle>

namespace qb {

PathLabel::PathLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
}

void PathLabel::SetPathAndTail(const QString& path, const QString& tail) {
    tail_ = tail;
    setText(path + tail);
}

QString PathLabel::ShownText() const {
    const int room = contentsRect().width() - 2 * margin() - indent();
    // A text set since by setText has no tail of its own.
    const QString tail = !tail_.isEmpty() && text().endsWith(tail_) ? tail_ : QString();
    const QString path = text().chopped(tail.size());
    const int pathRoom = room - fontMetrics().horizontalAdvance(tail);
    return fontMetrics().elidedText(path, Qt::ElideMiddle, std::max(pathRoom, 0)) + tail;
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
