/*
 * Controls are fitted to their caption text as measured in their own font and style. Labels and
 * buttons are resized through TwipsGeometry and SetTwipsGeometry, header sections and tree columns
 * in pixels directly. Every helper grows its control only, except FitLabelToText, which sets an
 * unwrapped label's width to its text and so may narrow it; heights never shrink.
 */
#include "platform/widgets/text_fit.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTreeView>

#include <algorithm>

#include "platform/screen/twips.h"
#include "platform/screen/twips_geometry.h"

namespace qb {

// Works in twips through the layout's own geometry, so that the edge kept does not drift by rounding.
void FitLabelToText(QLabel& label) {
    TwipsRect place = TwipsGeometry(label);
    // A wrapped label is measured at its present width, an unwrapped one by its size hint.
    const QSize needed = label.wordWrap() ? QSize(label.width(), label.heightForWidth(label.width()))
                                          : label.sizeHint();
    const int width = label.wordWrap() ? place.Width : PixelsToTwips(needed.width(), Qt::Horizontal);
    // An unwrapped label also counts CaptionHeight, which includes the text's own line breaks; the
    // height never drops below the present one.
    const int height = std::max(
        place.Height, PixelsToTwips(std::max(needed.height(), label.wordWrap() ? 0 : CaptionHeight(label)), Qt::Vertical));
    const Qt::Alignment alignment = label.alignment();
    // A right-aligned label at Left 1000, Width 600 that needs 900 moves to Left 700, keeping its
    // right edge at 1600; centred, it moves by (600 - 900) / 2 = -150 to 850, keeping its centre
    // at 1300.
    if (alignment & Qt::AlignRight)
        place.Left += place.Width - width;
    else if (alignment & Qt::AlignHCenter)
        place.Left += (place.Width - width) / 2;
    place.Width = width;
    place.Height = height;
    // Written only when something changed, so an unchanged label gets no move or resize.
    if (!(place == TwipsGeometry(label)))
        SetTwipsGeometry(label, place);
}

int CaptionHeight(const QWidget& control) {
    const QFontMetrics metrics(control.font());
    if (const auto* label = qobject_cast<const QLabel*>(&control))
        return metrics.boundingRect(QRect(0, 0, 100000, 100000), int(label->alignment()), label->text()).height();
    return metrics.height();
}

int CaptionWidth(const QAbstractButton& button) {
    // Their size hint already covers the indicator and its spacing beside the text.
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

void WidenToCaption(QAbstractButton& button) {
    TwipsRect place = TwipsGeometry(button);
    const int needed = PixelsToTwips(CaptionWidth(button), Qt::Horizontal);
    // A button already wide enough keeps its width; none is narrowed.
    if (place.Width >= needed)
        return;
    place.Width = needed;
    SetTwipsGeometry(button, place);
}

void WidenColumnsToCaptions(QHeaderView& header) {
    if (header.model() == nullptr)
        return;
    const QFontMetrics metrics(header.font());
    const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    // When the header shows a sort indicator, the mark's room is added to every column, not only
    // the sorted one.
    const int mark = header.isSortIndicatorShown()
                         ? header.style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, &header) + margin
                         : 0;
    for (int section = 0; section < header.count(); ++section) {
        // Hidden and zero-width columns are skipped, so they stay out of sight.
        if (header.isSectionHidden(section) || header.sectionSize(section) == 0)
            continue;
        const QString caption = header.model()->headerData(section, header.orientation(), Qt::DisplayRole).toString();
        if (caption.isEmpty())
            continue;
        const int needed = metrics.horizontalAdvance(caption) + 2 * margin + mark;
        if (header.sectionSize(section) < needed)
            header.resizeSection(section, needed);
    }
}

void WidenColumnToRows(QTreeView& list, int column) {
    const int shown = list.width() - 2 * list.frameWidth();
    // The tree's own measure of its rows, which it keeps protected, through the view's public one.
    const int needed = std::min(static_cast<const QAbstractItemView&>(list).sizeHintForColumn(column), shown);
    // Grows only: a column already wider than its rows need keeps its width.
    if (list.columnWidth(column) < needed)
        list.setColumnWidth(column, needed);
}

}  // namespace qb
