#pragma once

#include <Qt>

namespace qb {

// Sizes and positions stored in twips (1/1440 inch, 1/20 point) become pixels at the screen's
// logical resolution: the primary screen's logical dots per inch across (Horizontal) or down
// (Vertical), 96 when there is no screen. Results are rounded to the nearest whole number.
//
// Sizes and positions come from files (the configuration, the preferences) and may be anything:
// every value is first clamped into the range a screen can show, kMaxScreenPixels either way
// from the origin, so that no arithmetic on it overflows. A resolution that is not a positive
// number counts as 96 dots per inch.
constexpr int kTwipsPerInch = 1440;
constexpr int kMaxScreenPixels = 16777215;  // the largest size of a window or control

double ScreenLogicalDpi(Qt::Orientation orientation);

int TwipsToPixels(int twips, Qt::Orientation orientation);
int PixelsToTwips(int pixels, Qt::Orientation orientation);

// The same at a given resolution.
int TwipsToPixels(int twips, double dotsPerInch);
int PixelsToTwips(int pixels, double dotsPerInch);

}  // namespace qb
