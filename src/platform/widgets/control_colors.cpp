/*
 * Each control's colour values are kept as dynamic properties beside its palette, so reading a
 * colour gives back the value last set rather than one converted from the palette. A colour never
 * set reads as a system colour value.
 */
#include "platform/widgets/control_colors.h"

#include <QPalette>
#include <QVariant>
#include <QWidget>

#include "platform/colors/system_colors.h"

namespace qb {

namespace {

// These are the indexes given to SystemColorValue for the defaults of an unset back and fore
// colour.
constexpr int kWindowBackground = 5;
constexpr int kButtonText = 18;
constexpr const char* kBackColorProperty = "qbBackColor";
constexpr const char* kForeColorProperty = "qbForeColor";

qint32 StoredColor(const QWidget& control, const char* property, qint32 fallback) {
    const QVariant value = control.property(property);
    return value.isValid() ? value.value<qint32>() : fallback;
}

}  // namespace

qint32 BackColor(const QWidget& control) {
    return StoredColor(control, kBackColorProperty, SystemColorValue(kWindowBackground));
}

void SetBackColor(QWidget& control, qint32 colorValue) {
    control.setProperty(kBackColorProperty, QVariant::fromValue(colorValue));
    QPalette palette = control.palette();
    const QColor color = ColorFromValue(colorValue);
    // Base paints input fields and Window other widgets, so both are set for any kind of control.
    palette.setColor(QPalette::Base, color);
    palette.setColor(QPalette::Window, color);
    control.setPalette(palette);
}

qint32 ForeColor(const QWidget& control) {
    return StoredColor(control, kForeColorProperty, SystemColorValue(kButtonText));
}

void SetForeColor(QWidget& control, qint32 colorValue) {
    // The property check makes a first set always apply, even when it equals the default that
    // ForeColor would report.
    if (control.property(kForeColorProperty).isValid() && ForeColor(control) == colorValue)
        return;  // the length status sets it at every key: repainting for nothing costs
    control.setProperty(kForeColorProperty, QVariant::fromValue(colorValue));
    QPalette palette = control.palette();
    const QColor color = ColorFromValue(colorValue);
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    control.setPalette(palette);
}

}  // namespace qb
