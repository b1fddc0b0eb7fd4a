#pragma once

#include <QWidget>

class QToolButton;

namespace qb {

// The up-down control: two small arrow buttons, one above the other, that report which one was
// clicked (held down, they repeat). It keeps no value: its owner steps whatever it stands beside.
class UpDown : public QWidget {
    Q_OBJECT

public:
    explicit UpDown(QWidget* parent = nullptr);

    QToolButton* UpButton() const { return up_; }
    QToolButton* DownButton() const { return down_; }

    // In a layout, the size of a spin box's arrows beside a one-line box: as wide as the style
    // draws them, as high as the box. A tool button's own size would make each arrow a toolbar
    // button, several times that size.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void UpClick();
    void DownClick();

private:
    QToolButton* up_ = nullptr;
    QToolButton* down_ = nullptr;
};

}  // namespace qb
