// Where windows open: a frame kept inside the available area of a screen, off whichever edge it
// was placed, and real windows placed before and after they are shown (on the laptop screen).

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include "platform/screen/window_on_screen.h"

namespace qb {
namespace {

TEST(FrameInsideScreens, AFrameOffAnEdgeComesBackInsideTheScreenItCoversMost) {
    // Two screens side by side, the first with a panel along its top.
    const QList<QRect> screens = {QRect(0, 27, 1280, 997), QRect(1280, 0, 1920, 1080)};
    const struct {
        const char* what;
        QRect frame;
        QRect kept;
    } cases[] = {
        {"inside stays", QRect(100, 50, 800, 600), QRect(100, 50, 800, 600)},
        {"inside the second stays", QRect(2000, 100, 800, 600), QRect(2000, 100, 800, 600)},
        {"off the top, under the panel", QRect(100, -40, 800, 600), QRect(100, 27, 800, 600)},
        {"off the left", QRect(-30, 100, 800, 600), QRect(0, 100, 800, 600)},
        {"off the bottom", QRect(100, 700, 800, 600), QRect(100, 424, 800, 600)},
        {"off the right of the second", QRect(2800, 100, 800, 600), QRect(2400, 100, 800, 600)},
        {"off a corner", QRect(3000, 900, 800, 600), QRect(2400, 480, 800, 600)},
        {"over both, on the one it covers most", QRect(1000, 100, 800, 600), QRect(1280, 100, 800, 600)},
        {"taller than its screen", QRect(100, 100, 800, 2000), QRect(100, 27, 800, 997)},
        {"off every screen: the first's corner", QRect(4000, 100, 800, 600), QRect(0, 27, 800, 600)},
        {"off every screen and larger", QRect(-3000, -3000, 2000, 1500), QRect(0, 27, 1280, 997)},
        {"the largest a window can be", QRect(0, 0, 16777215, 16777215), QRect(1280, 0, 1920, 1080)},
        {"far off", QRect(16777215, 16777215, 800, 600), QRect(0, 27, 800, 600)},
        {"far off to the left", QRect(-16777215, 0, 16777215, 600), QRect(0, 27, 1280, 600)},
        {"negative size: nothing to show", QRect(100, 50, -40, -1), QRect(0, 27, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FrameInsideScreens(c.frame, screens), c.kept);
    }
    EXPECT_EQ(FrameInsideScreens(QRect(-3000, 0, 10, 10), {}), QRect(-3000, 0, 10, 10));  // no screen at all
}

// Placed off each edge before it is shown (its frame is then estimated) and once shown (the
// frame is the window system's), a window's frame, title bar included, lies on the screen.
TEST(KeepWindowOnScreen, AWindowPlacedOffAnyEdgeOpensWholeOnTheScreen) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint places[] = {{300, -200}, {-150, 200}, {area.right() - 100, 200}, {300, area.bottom() - 50},
                             {-500, -500}, {area.right() + 400, area.bottom() + 400}};
    for (const bool shownFirst : {false, true}) {
        for (const QPoint& place : places) {
            SCOPED_TRACE(testing::Message() << (shownFirst ? "shown, " : "not shown, ") << place.x() << "," << place.y());
            QWidget window;
            window.resize(500, 300);
            if (shownFirst) {
                window.show();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
            }
            window.move(place);
            KeepWindowOnScreen(window);
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
            EXPECT_TRUE(area.contains(window.frameGeometry())) << window.frameGeometry().x() << ","
                                                               << window.frameGeometry().y();
            EXPECT_GT(window.geometry().top(), window.frameGeometry().top());  // a title bar there is
            EXPECT_EQ(window.size(), QSize(500, 300));
        }
    }
}

TEST(KeepWindowOnScreen, AWindowLargerThanTheScreenShrinksToItAndOneThatCannotKeepsItsTitleBarInSight) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget large;
    large.setGeometry(-40, -40, area.width() + 300, area.height() + 300);
    KeepWindowOnScreen(large);
    large.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&large));
    EXPECT_TRUE(area.contains(large.frameGeometry()));

    QWidget rigid;
    rigid.setMinimumSize(area.width() + 100, 200);
    rigid.move(-300, -300);
    KeepWindowOnScreen(rigid);
    EXPECT_EQ(rigid.pos(), area.topLeft());
}

// Never placed, a window is left where the system puts new windows, no larger than the screen.
TEST(KeepWindowOnScreen, AWindowNeverPlacedIsOnlyMadeSmallEnough) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget window;
    window.resize(area.width() * 2, 200);
    KeepWindowOnScreen(window);
    EXPECT_FALSE(window.testAttribute(Qt::WA_Moved));
    EXPECT_LE(window.frameGeometry().width(), area.width());
}

}  // namespace
}  // namespace qb
