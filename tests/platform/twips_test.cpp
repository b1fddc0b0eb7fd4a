#include "platform/screen/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

#include <limits>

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

// Values from files may be anything: they are taken into the range a screen can show before any
// arithmetic, and a resolution that is no positive number counts as 96.
TEST(TwipsTest, HugeNegativeAndJunkValuesStayInTheScreensRange) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        int value;
        double dpi;
        int pixels;  // TwipsToPixels
        int twips;   // PixelsToTwips
    } cases[] = {
        {kMax, 96, kMaxScreenPixels, kMaxScreenPixels * 15},
        {kMin, 96, -kMaxScreenPixels, -kMaxScreenPixels * 15},
        {kMaxScreenPixels + 1, 96, 1118481, kMaxScreenPixels * 15},
        {kMax, 2, 2982616, kMax - 1},  // the largest screen at 2 dpi exceeds the twips of an int
        {1440, 0, 96, 21600},         // no resolution: 96
        {1440, -120, 96, 21600},
        {1440, nan, 96, 21600},
        {1440, inf, 96, 21600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " at " << c.dpi << " dpi");
        EXPECT_EQ(TwipsToPixels(c.value, c.dpi), c.pixels);
        EXPECT_EQ(PixelsToTwips(c.value, c.dpi), c.twips);
    }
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
