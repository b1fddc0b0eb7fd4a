#pragma once

class QWidget;

namespace qb {

// A control's position and size in twips, in the coordinates of its container, as the layout
// code reads and writes them.
struct TwipsRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;

    friend bool operator==(const TwipsRect&, const TwipsRect&) = default;
};

// The widget's geometry in twips. A geometry set with SetTwipsGeometry reads back exactly as it
// was set, as long as nothing has moved or resized the widget since; otherwise the pixels are
// converted.
TwipsRect TwipsGeometry(const QWidget& widget);

// Places the widget at that geometry (converted to pixels) and remembers the twips, so that a
// layout that reads what it wrote does not drift by rounding. Negative sizes count as 0.
void SetTwipsGeometry(QWidget& widget, const TwipsRect& rect);

}  // namespace qb
