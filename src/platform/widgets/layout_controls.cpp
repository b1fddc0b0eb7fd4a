#include "platform/widgets/layout_controls.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QVariant>
#include <QWidget>

#include <algorithm>

#include "platform/widgets/control_props.h"
#include "platform/widgets/text_fit.h"

#include "platform/screen/twips.h"
#include "platform/screen/twips_geometry.h"

namespace qb {

namespace {
constexpr char kTagProperty[] = "Tag";

// A one-line caption is never drawn lower than its font's line: the designed heights were drawn
// for a smaller system font, and a line cut at its foot loses its descenders.
bool ShowsOneLineOfText(const QWidget& widget) {
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        return !label->wordWrap() && label->pixmap().isNull() && !label->text().isEmpty();
    return qobject_cast<const QCheckBox*>(&widget) || qobject_cast<const QRadioButton*>(&widget);
}

TwipsRect WithLeastTextHeight(const QWidget& widget, TwipsRect rect) {
    if (ShowsOneLineOfText(widget))
        rect.Height = std::max(rect.Height, PixelsToTwips(CaptionHeight(widget), Qt::Vertical));
    return rect;
}
}  // namespace

LayoutControl ReadLayoutControl(const QWidget& widget) {
    const TwipsRect rect = TwipsGeometry(widget);
    // A control inside a hidden frame still counts as shown: only its own state is read.
    return {rect.Left, rect.Top, rect.Width, rect.Height, !widget.isHidden()};
}

void WriteLayoutControl(QWidget& widget, const LayoutControl& control) {
    const TwipsRect rect = WithLeastTextHeight(widget, {control.Left, control.Top, control.Width, control.Height});
    if (TwipsGeometry(widget) != rect)
        SetTwipsGeometry(widget, rect);
    if (control.Visible == widget.isHidden())
        widget.setVisible(control.Visible);
}

void ReadLayoutControls(const LayoutBindings& bindings) {
    for (const auto& [control, widget] : bindings)
        *control = ReadLayoutControl(*widget);
}

void WriteLayoutControls(const LayoutBindings& bindings) {
    for (const auto& [control, widget] : bindings)
        WriteLayoutControl(*widget, *control);
}

QString ControlTag(const QWidget& widget) {
    return widget.property(kTagProperty).toString();
}

void SetControlTag(QWidget& widget, const QString& tag) {
    widget.setProperty(kTagProperty, tag);
}

void DragSizeBar(QWidget& bar, int button, float offset, Qt::Orientation direction) {
    if (button != 1)
        return;
    SetBackColor(&bar, QColor(128, 128, 128));
    LayoutControl place = ReadLayoutControl(bar);
    (direction == Qt::Horizontal ? place.Left : place.Top) += qRound(offset);
    WriteLayoutControl(bar, place);
    bar.repaint();
}

}  // namespace qb
