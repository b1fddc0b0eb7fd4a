/*
 * Tests that SetTwipsGeometry remembers the twips it was given, so that TwipsGeometry reads them
 * back exactly even when they are not whole pixels. Once the widget's pixels no longer match,
 * because it was moved or because a fixed size overrode the request, the reading is converted from
 * its actual pixels.
 */
#include <gtest/gtest.h>

#include <QWidget>

#include "platform/screen/twips.h"
#include "platform/screen/twips_geometry.h"

namespace qb {
namespace {

TEST(TwipsGeometry, WhatIsSetReadsBackExactlyUntilTheWidgetIsMovedOtherwise) {
    QWidget parent;
    QWidget child(&parent);
    const TwipsRect set{1366, 270, 1366, 301};  // not whole pixels
    SetTwipsGeometry(child, set);
    EXPECT_EQ(TwipsGeometry(child), set);
    // The pixel position is the twips converted at the screen's horizontal resolution.
    EXPECT_EQ(child.x(), TwipsToPixels(1366, Qt::Horizontal));

    child.move(10, 20);
    const TwipsRect moved = TwipsGeometry(child);
    EXPECT_EQ(moved.Left, PixelsToTwips(10, Qt::Horizontal));
    EXPECT_EQ(moved.Top, PixelsToTwips(20, Qt::Vertical));
}

TEST(TwipsGeometry, AWidgetThatCannotTakeTheSizeReportsWhatItTook) {
    QWidget parent;
    QWidget fixed(&parent);
    fixed.setFixedSize(16, 16);
    SetTwipsGeometry(fixed, {100, 100, 3000, 3000});
    EXPECT_EQ(TwipsGeometry(fixed).Width, PixelsToTwips(16, Qt::Horizontal));
    // A negative width is not applied either; the fixed widget keeps its 16 pixels.
    SetTwipsGeometry(fixed, {100, 100, -50, 0});
    EXPECT_EQ(fixed.width(), 16);
}

}  // namespace
}  // namespace qb
