/*
 * Builds a fixed-size column of two auto-repeating arrow tool buttons and passes their clicks on
 * as the UpClick and DownClick signals. The buttons take no focus and ignore their own size hints.
 * The control's size therefore comes only from sizeHint, and the layout splits that height between
 * the two buttons. sizeHint asks the style where it would draw a spin box's up arrow in a box as
 * high as a one-line edit.
 */
#include "platform/widgets/up_down.h"

#include <QStyle>
#include <QStyleOptionFrame>
#include <QStyleOptionSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace qb {

namespace {

QToolButton* NewArrowButton(QWidget* parent, Qt::ArrowType arrow) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    // Clicking an arrow leaves keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    // The buttons share whatever the control is given, half each.
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    return button;
}

// The height the style gives a one-line box in the widget's font.
int LineBoxHeight(const QWidget& widget) {
    QStyleOptionFrame option;
    option.initFrom(&widget);
    option.lineWidth = widget.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &widget);
    const int text = widget.fontMetrics().height() + 2;  // the line edit's own vertical margin of 1
    return widget.style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(0, text), &widget).height();
}

}  // namespace

UpDown::UpDown(QWidget* parent) : QWidget(parent) {
    up_ = NewArrowButton(this, Qt::UpArrow);
    down_ = NewArrowButton(this, Qt::DownArrow);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(up_);
    column->addWidget(down_);
    connect(up_, &QToolButton::clicked, this, &UpDown::UpClick);
    connect(down_, &QToolButton::clicked, this, &UpDown::DownClick);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize UpDown::sizeHint() const {
    const int height = LineBoxHeight(*this);
    QStyleOptionSpinBox option;
    option.initFrom(this);
    // The width of 100 only gives the style room to lay out a spin box; of the result, only the up
    // arrow's width is used.
    option.rect = QRect(0, 0, 100, height);
    option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown | QStyle::SC_SpinBoxFrame;
    option.frame = true;
    const QRect arrow = style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, this);
    // The width is at least 12 pixels, so a style that reports a narrow or empty arrow still
    // leaves room for both buttons: an arrow of width 0 gives 12 by the line-box height.
    return {std::max(arrow.width(), 12), height};
}

QSize UpDown::minimumSizeHint() const {
    // With the Fixed policy set in the constructor, the control is never laid out smaller than its
    // hint.
    return sizeHint();
}

}  // namespace qb
