/*
 * Converts twips to pixels and back: the orientation overloads read the primary screen's logical
 * resolution and pass it to the resolution overloads, which swap an unusable resolution for 96 and
 * clamp before rounding so that the result fits an int.
 */
#include "platform/screen/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <limits>

namespace qb {

namespace {

constexpr double kDefaultDpi = 96.0;

double UsableDpi(double dotsPerInch) {
    // NaN, infinity and anything under one fall back to 96, since a tiny resolution would make the
    // limits below enormous.
    return std::isfinite(dotsPerInch) && dotsPerInch >= 1.0 ? dotsPerInch : kDefaultDpi;
}

}  // namespace

double ScreenLogicalDpi(Qt::Orientation orientation) {
    // Screens exist only in a GUI application, so without one the default resolution is used.
    const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                ? QGuiApplication::primaryScreen()
                                : nullptr;
    if (!screen)
        return kDefaultDpi;
    return orientation == Qt::Horizontal ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY();
}

int TwipsToPixels(int twips, Qt::Orientation orientation) {
    return TwipsToPixels(twips, ScreenLogicalDpi(orientation));
}

int PixelsToTwips(int pixels, Qt::Orientation orientation) {
    return PixelsToTwips(pixels, ScreenLogicalDpi(orientation));
}

int TwipsToPixels(int twips, double dotsPerInch) {
    const double dpi = UsableDpi(dotsPerInch);
    // At 96 dpi this is 16777215 × 1440 / 96 = 251658225 twips; within it, 1440 twips give 1440 ×
    // 96 / 1440 = 96 pixels.
    const double limit = double(kMaxScreenPixels) * kTwipsPerInch / dpi;
    return qRound(std::clamp(double(twips), -limit, limit) * dpi / kTwipsPerInch);
}

int PixelsToTwips(int pixels, double dotsPerInch) {
    const double dpi = UsableDpi(dotsPerInch);
    const int onScreen = std::clamp(pixels, -kMaxScreenPixels, kMaxScreenPixels);
    // At a resolution under 11 dots per inch the largest screen exceeds the twips an int holds
    // (one less than the largest int: rounding adds a half).
    const double limit = double(std::numeric_limits<int>::max() - 1);
    return qRound(std::clamp(onScreen * double(kTwipsPerInch) / dpi, -limit, limit));
}

}  // namespace qb
