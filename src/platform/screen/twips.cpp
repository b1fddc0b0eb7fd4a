#include "platform/screen/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtMath>

namespace qb {

namespace {

constexpr double kDefaultDpi = 96.0;

}  // namespace

double ScreenLogicalDpi(Qt::Orientation orientation) {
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
    return qRound(twips * dotsPerInch / kTwipsPerInch);
}

int PixelsToTwips(int pixels, double dotsPerInch) {
    return qRound(pixels * kTwipsPerInch / dotsPerInch);
}

}  // namespace qb
