#pragma once

class QWidget;

namespace qb {

// A control's place in twips, relative to its parent, as the layout code reads and writes it.
// The twips last given are kept with the control, so reading back what was set gives the same
// numbers although the pixels are rounded; once the control has moved or been resized by other
// means, its place is read from its pixels.
struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

TwipsRect GeometryTwips(const QWidget& control);
void SetGeometryTwips(QWidget& control, const TwipsRect& rect);

// One side at a time, the others kept.
inline int LeftTwips(const QWidget& control) { return GeometryTwips(control).left; }
inline int TopTwips(const QWidget& control) { return GeometryTwips(control).top; }
inline int WidthTwips(const QWidget& control) { return GeometryTwips(control).width; }
inline int HeightTwips(const QWidget& control) { return GeometryTwips(control).height; }
void SetLeftTwips(QWidget& control, int left);
void SetTopTwips(QWidget& control, int top);
void SetWidthTwips(QWidget& control, int width);
void SetHeightTwips(QWidget& control, int height);

}  // namespace qb
