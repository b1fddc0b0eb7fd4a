#include "platform/screen/twips_geometry.h"

#include <QRect>
#include <QVariant>
#include <QWidget>

#include "platform/screen/twips.h"

namespace qb {

namespace {

constexpr const char* kTwipsProperty = "qbTwipsGeometry";
constexpr const char* kPixelsProperty = "qbTwipsGeometryPixels";

QRect PixelsOf(const TwipsRect& rect) {
    return {TwipsToPixels(rect.left, Qt::Horizontal), TwipsToPixels(rect.top, Qt::Vertical),
            TwipsToPixels(rect.width, Qt::Horizontal), TwipsToPixels(rect.height, Qt::Vertical)};
}

}  // namespace

TwipsRect GeometryTwips(const QWidget& control) {
    const QVariant kept = control.property(kTwipsProperty);
    if (kept.isValid() && control.property(kPixelsProperty).toRect() == control.geometry()) {
        const QRect twips = kept.toRect();
        return {twips.x(), twips.y(), twips.width(), twips.height()};
    }
    const QRect pixels = control.geometry();
    return {PixelsToTwips(pixels.x(), Qt::Horizontal), PixelsToTwips(pixels.y(), Qt::Vertical),
            PixelsToTwips(pixels.width(), Qt::Horizontal), PixelsToTwips(pixels.height(), Qt::Vertical)};
}

void SetGeometryTwips(QWidget& control, const TwipsRect& rect) {
    control.setGeometry(PixelsOf(rect));
    control.setProperty(kTwipsProperty, QRect(rect.left, rect.top, rect.width, rect.height));
    control.setProperty(kPixelsProperty, control.geometry());
}

void SetLeftTwips(QWidget& control, int left) {
    TwipsRect rect = GeometryTwips(control);
    rect.left = left;
    SetGeometryTwips(control, rect);
}

void SetTopTwips(QWidget& control, int top) {
    TwipsRect rect = GeometryTwips(control);
    rect.top = top;
    SetGeometryTwips(control, rect);
}

void SetWidthTwips(QWidget& control, int width) {
    TwipsRect rect = GeometryTwips(control);
    rect.width = width;
    SetGeometryTwips(control, rect);
}

void SetHeightTwips(QWidget& control, int height) {
    TwipsRect rect = GeometryTwips(control);
    rect.height = height;
    SetGeometryTwips(control, rect);
}

}  // namespace qb
