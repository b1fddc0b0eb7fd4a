#include "platform/widgets/layout_controls.h"

#include <QVariant>
#include <QWidget>

#include "platform/widgets/control_props.h"

#include "platform/screen/twips_geometry.h"

namespace qb {

namespace {
constexpr char kTagProperty[] = "Tag";
}  // namespace

LayoutControl ReadLayoutControl(const QWidget& widget) {
    const TwipsRect rect = TwipsGeometry(widget);
    // A control inside a hidden frame still counts as shown: only its own state is read.
    return {rect.Left, rect.Top, rect.Width, rect.Height, !widget.isHidden()};
}

void WriteLayoutControl(QWidget& widget, const LayoutControl& control) {
    const TwipsRect rect{control.Left, control.Top, control.Width, control.Height};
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
