#include "platform/screen/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

namespace qb {
namespace {

TEST(TwipsTest, ConvertsAtAGivenResolutionRoundingToNearest) {
    struct Case {
        double dpi;
        int twips;
        int pixels;
    };
    const Case cases[] = {
        {96, 1440, 96}, {96, 15, 1},   {96, 7, 0},     {96, 8, 1},  // 7.5 twips is half a pixel
        {96, -15, -1},  {96, 0, 0},    {120, 1440, 120}, {120, 100, 8},
        {144, 10, 1},   {72, 567, 28},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dpi << " dpi, " << c.twips << " twips");
        EXPECT_EQ(TwipsToPixels(c.twips, c.dpi), c.pixels);
    }
    EXPECT_EQ(PixelsToTwips(96, 96.0), 1440);
    EXPECT_EQ(PixelsToTwips(1, 96.0), 15);
    EXPECT_EQ(PixelsToTwips(7, 120.0), 84);
    EXPECT_EQ(PixelsToTwips(1, 144.0), 10);
}

TEST(TwipsTest, UsesThePrimaryScreensLogicalDpi) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(ScreenLogicalDpi(Qt::Horizontal), screen->logicalDotsPerInchX());
    EXPECT_EQ(ScreenLogicalDpi(Qt::Vertical), screen->logicalDotsPerInchY());
    EXPECT_EQ(TwipsToPixels(2880, Qt::Horizontal), qRound(2 * screen->logicalDotsPerInchX()));
    EXPECT_EQ(PixelsToTwips(TwipsToPixels(1440, Qt::Vertical), Qt::Vertical), 1440);
}

}  // namespace
}  // namespace qb
