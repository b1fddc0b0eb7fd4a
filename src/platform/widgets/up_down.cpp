#include "platform/widgets/up_down.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace qb {

namespace {

QToolButton* NewArrowButton(QWidget* parent, Qt::ArrowType arrow) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    return button;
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
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
}

}  // namespace qb
