/*
 * Sets and reads common control properties by testing the object's type with qobject_cast, so one
 * call serves labels, buttons, menus, actions, group boxes and top-level windows. Visibility,
 * enabled state and tooltip go to the QAction when there is one, which for a menu is its entry in
 * the parent menu. Colours are written into several palette roles at once. Sizes in twips are
 * converted to pixels and then handled like pixel sizes.
 */
#include "platform/widgets/control_props.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QWidget>

#include <algorithm>

#include "platform/screen/twips.h"

namespace qb {

namespace {

// A menu stands in its parent menu through its own action.
QAction* ActionOf(QObject* control) {
    // A QMenu is mapped to its menuAction. This makes SetShown and the other action-first
    // functions act on the menu's entry in its parent menu, not on the popup widget.
    if (auto* menu = qobject_cast<QMenu*>(control)) return menu->menuAction();
    return qobject_cast<QAction*>(control);
}

}  // namespace

void SetCaption(QObject* control, const QString& caption) {
    // The order of the tests matters: a QMenu is a popup and therefore a window, so the window
    // branch comes last and menus keep their title rather than a window title. Any other object is
    // left unchanged.
    if (auto* label = qobject_cast<QLabel*>(control)) {
        // Plain text makes a caption such as "<b>x</b>" show its angle brackets rather than bold
        // text.
        label->setTextFormat(Qt::PlainText);
        label->setText(caption);
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setText(caption);
    } else if (auto* menu = qobject_cast<QMenu*>(control)) {
        menu->setTitle(caption);
    } else if (auto* action = qobject_cast<QAction*>(control)) {
        action->setText(caption);
    } else if (auto* frame = qobject_cast<QGroupBox*>(control)) {
        frame->setTitle(caption);
    } else if (auto* window = qobject_cast<QWidget*>(control); window != nullptr && window->isWindow()) {
        window->setWindowTitle(caption);
    }
}

void SetCaptionWhenNotEmpty(QObject* control, const QString& caption) {
    if (!caption.isEmpty()) SetCaption(control, caption);
}

QString Caption(const QObject* control) {
    if (const auto* label = qobject_cast<const QLabel*>(control)) return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
    if (const auto* menu = qobject_cast<const QMenu*>(control)) return menu->title();
    if (const auto* action = qobject_cast<const QAction*>(control)) return action->text();
    if (const auto* frame = qobject_cast<const QGroupBox*>(control)) return frame->title();
    if (const auto* window = qobject_cast<const QWidget*>(control); window != nullptr && window->isWindow())
        return window->windowTitle();
    // A null control or one of no listed type reads as an empty string.
    return {};
}

void SetShown(QObject* control, bool shown) {
    // Actions come first because a QMenu is also a QWidget: hiding the popup widget would leave
    // its entry showing in the parent menu.
    if (QAction* action = ActionOf(control)) {
        action->setVisible(shown);
    } else if (auto* widget = qobject_cast<QWidget*>(control)) {
        widget->setVisible(shown);
    }
}

void SetEnabledState(QObject* control, bool enabled) {
    if (QAction* action = ActionOf(control)) {
        action->setEnabled(enabled);
    } else if (auto* widget = qobject_cast<QWidget*>(control)) {
        widget->setEnabled(enabled);
    }
}

void SetToolTipText(QObject* control, const QString& text) {
    if (QAction* action = ActionOf(control)) {
        action->setToolTip(text);
    } else if (auto* widget = qobject_cast<QWidget*>(control)) {
        widget->setToolTip(text);
    }
}

void SetForeColor(QWidget* control, const QColor& color) {
    if (control == nullptr) return;
    QPalette palette = control->palette();
    // The same colour goes into the three roles that labels, editors and buttons draw their text
    // with. ForeColor reads back the first of these, WindowText.
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    palette.setColor(QPalette::ButtonText, color);
    control->setPalette(palette);
}

QColor ForeColor(const QWidget* control) {
    return control != nullptr ? control->palette().color(QPalette::WindowText) : QColor();
}

void SetBackColor(QWidget* control, const QColor& color) {
    if (control == nullptr) return;
    QPalette palette = control->palette();
    palette.setColor(QPalette::Window, color);
    palette.setColor(QPalette::Base, color);
    palette.setColor(QPalette::Button, color);
    control->setPalette(palette);
    // Without autofill a child widget does not paint its Window role, and the new background would
    // not show.
    control->setAutoFillBackground(true);
}

QColor BackColor(const QWidget* control) {
    // Base is one of the three roles SetBackColor writes, so a colour that was set reads back
    // unchanged.
    return control != nullptr ? control->palette().color(QPalette::Base) : QColor();
}

void SetHeightTwips(QWidget* control, int twips) {
    SetHeightPixels(control, TwipsToPixels(twips, Qt::Vertical));
}

void SetWidthTwips(QWidget* control, int twips) {
    SetWidthPixels(control, TwipsToPixels(twips, Qt::Horizontal));
}

void SetHeightPixels(QWidget* control, int pixels) {
    if (control == nullptr) return;
    // Equal bounds mean the layout holds the control at one height, so it stays fixed at the new
    // height. Otherwise the bounds only widen: with bounds 20 to 40, a height of 50 gives 20 to
    // 50, and a height of 10 gives 10 to 40.
    if (control->minimumHeight() == control->maximumHeight()) {
        control->setFixedHeight(pixels);
    } else {
        control->setMinimumHeight(std::min(control->minimumHeight(), pixels));
        control->setMaximumHeight(std::max(control->maximumHeight(), pixels));
    }
    control->resize(control->width(), pixels);
}

void SetWidthPixels(QWidget* control, int pixels) {
    if (control == nullptr) return;
    if (control->minimumWidth() == control->maximumWidth()) {
        control->setFixedWidth(pixels);
    } else {
        control->setMinimumWidth(std::min(control->minimumWidth(), pixels));
        control->setMaximumWidth(std::max(control->maximumWidth(), pixels));
    }
    control->resize(pixels, control->height());
}

QString CaptionWithoutMnemonics(QString caption) {
    // A doubled ampersand is first replaced by a placeholder character so that removing the single
    // marks leaves it alone. For example, "&&Save &As" becomes placeholder plus "Save &As", then
    // placeholder plus "Save As", and finally "&Save As".
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(QLatin1Char('&'));
    caption.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return caption;
}

}  // namespace qb
