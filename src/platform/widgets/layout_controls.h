#pragma once

#include <QString>
#include <Qt>

#include <utility>
#include <vector>

class QWidget;

namespace qb {

// What the window layout reads and writes of one control: its position and size in twips, in
// the coordinates of its container, and whether it is shown. The layout procedures work on
// these values alone; a small step copies them from the widgets and back.
struct LayoutControl {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool Visible = true;

    int Right() const { return Left + Width; }
    int Bottom() const { return Top + Height; }

    friend bool operator==(const LayoutControl&, const LayoutControl&) = default;
};

// A derived size is assigned only when it is greater than 0: a region too small keeps the size
// it had.
inline void SetWhenPositive(int& target, int value) {
    if (value > 0)
        target = value;
}

// Whole-number division of the layout: the dividend is already whole, the quotient is cut
// toward zero.
inline int WholeDiv(int dividend, int divisor) {
    return dividend / divisor;
}

// The controls of one layout procedure tied to the values it computes with.
using LayoutBindings = std::vector<std::pair<LayoutControl*, QWidget*>>;

LayoutControl ReadLayoutControl(const QWidget& widget);
void WriteLayoutControl(QWidget& widget, const LayoutControl& control);

// Reads every bound widget into its value, and writes every value back to its widget: the
// geometry, and the visibility when it changed.
void ReadLayoutControls(const LayoutBindings& bindings);
void WriteLayoutControls(const LayoutBindings& bindings);

// A size bar dragged with the left button (button 1): it turns grey and follows the pointer,
// `offset` twips from where it was held, along `direction` (Horizontal moves its Left, Vertical
// its Top). Other moves leave it alone.
void DragSizeBar(QWidget& bar, int button, float offset, Qt::Orientation direction);

// The configuration's mark on a control (its tag): "invisible" for a field the configuration
// hides, "mandatory" for one it requires.
QString ControlTag(const QWidget& widget);
void SetControlTag(QWidget& widget, const QString& tag);

}  // namespace qb
