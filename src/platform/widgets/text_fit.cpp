#include "platform/widgets/text_fit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

#include "platform/screen/twips.h"
#include "platform/screen/twips_geometry.h"

namespace qb {

// Works in twips through the layout's own geometry, so that the edge kept does not drift by rounding.
void FitLabelToText(QLabel& label) {
    TwipsRect place = TwipsGeometry(label);
    const QSize needed = label.wordWrap() ? QSize(label.width(), label.heightForWidth(label.width()))
                                          : label.sizeHint();
    const int width = label.wordWrap() ? place.Width : PixelsToTwips(needed.width(), Qt::Horizontal);
    const int height = std::max(place.Height, PixelsToTwips(needed.height(), Qt::Vertical));
    const Qt::Alignment alignment = label.alignment();
    if (alignment & Qt::AlignRight)
        place.Left += place.Width - width;
    else if (alignment & Qt::AlignHCenter)
        place.Left += (place.Width - width) / 2;
    place.Width = width;
    place.Height = height;
    if (!(place == TwipsGeometry(label)))
        SetTwipsGeometry(label, place);
}

int CaptionWidth(const QAbstractButton& button) {
    if (qobject_cast<const QCheckBox*>(&button) || qobject_cast<const QRadioButton*>(&button))
        return button.sizeHint().width();
    QStyleOptionButton option;
    option.initFrom(&button);
    QString caption = button.text();
    caption.remove(QLatin1Char('&'));
    int width = button.fontMetrics().horizontalAdvance(caption) +
                2 * button.style()->pixelMetric(QStyle::PM_ButtonMargin, &option, &button);
    if (!button.icon().isNull())
        width += button.iconSize().width() + 4;
    return width;
}

}  // namespace qb
