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
    // The room paintEvent draws in; indent() is -1 (none set), and the label draws no indent anyway.
    const int room = contentsRect().width() - 2 * margin();
    // A text set since by setText has no tail of its own.
    const QString tail = !tail_.isEmpty() && text().endsWith(tail_) ? tail_ : QString();
    const QString path = text().chopped(tail.size());
    const int pathRoom = std::max(room - fontMetrics().horizontalAdvance(tail), 0);
    return ElidedToFit(path, pathRoom) + tail;
}

// Qt shortens by the widths of the two ends and the ellipsis measured apart; drawn together they
// can come out a pixel or two wider (the ellipsis shaped against its neighbours, each end rounded).
// A narrower aim is taken until the text as drawn fits.
QString PathLabel::ElidedToFit(const QString& path, int width) const {
    const QFontMetrics metrics = fontMetrics();
    QString shown = metrics.elidedText(path, Qt::ElideMiddle, width);
    for (int aim = width - 1; aim >= 0 && metrics.horizontalAdvance(shown) > width; --aim)
        shown = metrics.elidedText(path, Qt::ElideMiddle, aim);
    return shown;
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
