#pragma once

#include <Qt>

namespace qb {

// Sizes and positions stored in twips (1/1440 inch, 1/20 point) become pixels at the screen's
// logical resolution: the primary screen's logical dots per inch across (Horizontal) or down
// (Vertical), 96 when there is no screen. Results are rounded to the nearest whole number.
constexpr int kTwipsPerInch = 1440;

double ScreenLogicalDpi(Qt::Orientation orientation);

int TwipsToPixels(int twips, Qt::Orientation orientation);
int PixelsToTwips(int pixels, Qt::Orientation orientation);

// The same at a given resolution.
int TwipsToPixels(int twips, double dotsPerInch);
int PixelsToTwips(int pixels, double dotsPerInch);

}  // namespace qb
