#include "platform/screen/twips_geometry.h"

#include <QRect>
#include <QVariant>
#include <QWidget>

#include <algorithm>

#include "platform/screen/twips.h"

namespace qb {

namespace {

// The twips last set and the pixel rectangle they gave.
constexpr char kTwipsProperty[] = "qbTwipsGeometry";
constexpr char kPixelsProperty[] = "qbTwipsGeometryPixels";

QRect ToPixels(const TwipsRect& rect) {
    return QRect(TwipsToPixels(rect.Left, Qt::Horizontal), TwipsToPixels(rect.Top, Qt::Vertical),
                 TwipsToPixels(std::max(rect.Width, 0), Qt::Horizontal),
                 TwipsToPixels(std::max(rect.Height, 0), Qt::Vertical));
}

}  // namespace

TwipsRect TwipsGeometry(const QWidget& widget) {
    const QRect pixels = widget.geometry();
    const QVariant stored = widget.property(kTwipsProperty);
    if (stored.isValid() && widget.property(kPixelsProperty).toRect() == pixels) {
        const QRect twips = stored.toRect();
        return {twips.x(), twips.y(), twips.width(), twips.height()};
    }
    return {PixelsToTwips(pixels.x(), Qt::Horizontal), PixelsToTwips(pixels.y(), Qt::Vertical),
            PixelsToTwips(pixels.width(), Qt::Horizontal), PixelsToTwips(pixels.height(), Qt::Vertical)};
}

void SetTwipsGeometry(QWidget& widget, const TwipsRect& rect) {
    widget.setGeometry(ToPixels(rect));
    // A widget with a fixed or bounded size may not take the pixels asked for: its twips are
    // then those of what it took.
    if (widget.geometry() == ToPixels(rect)) {
        widget.setProperty(kTwipsProperty, QRect(rect.Left, rect.Top, std::max(rect.Width, 0), std::max(rect.Height, 0)));
        widget.setProperty(kPixelsProperty, widget.geometry());
    } else {
        widget.setProperty(kTwipsProperty, QVariant());
    }
}

}  // namespace qb
