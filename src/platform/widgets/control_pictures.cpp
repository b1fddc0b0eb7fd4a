/*
 * Draws the window's small pictures at run time with QPainter on transparent pixmaps. A shared
 * helper makes the lettered badges, another makes the 32-pixel photo frame with or without its
 * cross, and the month leaf is drawn separately. Every call paints a new pixmap, because nothing
 * is cached.
 */
#include "platform/widgets/control_pictures.h"

#include <QFont>
#include <QPainter>

namespace qb {

namespace {

// This is the side in pixels of the badges and the month leaf. The photo frame is twice as large,
// 32 by 32.
constexpr int kSide = 16;

// A round badge with one or two letters: readable at 16 pixels and distinct by its colour.
QPixmap Badge(const QString& letters, const QColor& background) {
    QPixmap picture(kSide, kSide);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(background);
    // The circle is inset by half a pixel, spanning 0.5 to 15.5, so its antialiased edge stays
    // inside the 16-pixel square.
    painter.drawEllipse(QRectF(0.5, 0.5, kSide - 1, kSide - 1));
    QFont font = painter.font();
    font.setBold(true);
    // Two letters, as in "AB", get 8-pixel text so that both fit across the circle. A single
    // letter gets 11 pixels.
    font.setPixelSize(letters.size() > 1 ? 8 : 11);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, kSide, kSide), Qt::AlignCenter, letters);
    return picture;
}

// A picture frame: the outline of a photo with a mountain, crossed out when photos are refused.
QPixmap PhotoFrame(bool crossed) {
    QPixmap picture(kSide * 2, kSide * 2);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(90, 90, 90), 2));
    painter.setBrush(QColor(225, 235, 245));
    // The frame spans x 2 to 30 and y 5 to 27, so the mountain's base at y 25 and the sun at (23,
    // 11) lie inside it.
    painter.drawRect(QRectF(2, 5, 28, 22));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(110, 150, 90));
    painter.drawPolygon(QPolygonF({QPointF(4, 25), QPointF(13, 13), QPointF(19, 20), QPointF(22, 17),
                                   QPointF(28, 25)}));
    painter.setBrush(QColor(240, 190, 40));
    painter.drawEllipse(QPointF(23, 11), 2.5, 2.5);
    if (crossed) {
        painter.setPen(QPen(QColor(200, 30, 30), 3));
        // The cross is drawn last so that it lies over the mountain and the sun, running corner to
        // corner.
        painter.drawLine(QPointF(4, 4), QPointF(28, 28));
    }
    return picture;
}

}  // namespace

QPixmap WarningTooFewPicture() {
    return Badge(QStringLiteral("+"), QColor(230, 140, 0));
}

QPixmap WarningTooManyPicture() {
    return Badge(QStringLiteral("\u2212"), QColor(200, 30, 30));
}

QPixmap AllCapsPicture() {
    return Badge(QStringLiteral("AB"), QColor(40, 90, 170));
}

QPixmap PhotoPicture() {
    return PhotoFrame(false);
}

QPixmap NoPhotoPicture() {
    return PhotoFrame(true);
}

QPixmap AttachedPhotosPicture() {
    return Badge(QStringLiteral("P"), QColor(60, 130, 60));
}

QPixmap AttachedFilesPicture() {
    return Badge(QStringLiteral("F"), QColor(110, 110, 110));
}

QPixmap MonthPicture(int month) {
    QPixmap picture(kSide, kSide);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(QColor(90, 90, 90));
    painter.setBrush(Qt::white);
    painter.drawRect(QRect(1, 2, kSide - 3, kSide - 4));
    // A red band 3 pixels deep sits just inside the top of the outline, on rows 3 to 5. The month
    // number is centred in the rows from 6 down.
    painter.fillRect(QRect(2, 3, kSide - 4, 3), QColor(200, 30, 30));
    QFont font = painter.font();
    font.setPixelSize(8);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(1, 6, kSide - 2, kSide - 7), Qt::AlignCenter, QString::number(month));
    return picture;
}

}  // namespace qb
