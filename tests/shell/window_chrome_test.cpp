/*
 * Tests the window-chrome helpers and the cTooltip class. SetFlatBorder is checked on a QTextEdit,
 * where it combines edge flags into a sunken panel frame, and on a QLineEdit, where it keeps a
 * single border rule in the style sheet; SetRoundedRegion is checked through the widget mask
 * before and after a resize. TooltipTest builds a parent with three buttons and checks that
 * cTooltip does nothing before Create, keeps one entry per control, reads its properties back,
 * shows wrapped text on a help event and survives its window being destroyed from either side.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <memory>

#include "platform/colors/system_colors.h"
#include "platform/widgets/c_tooltip.h"
#include "platform/widgets/window_chrome.h"

namespace qb {
namespace {

// ---- Flat border ----------------------------------------------------------------------------------

TEST(FlatBorder, EdgesAddUpAndAFrameDrawsTheirDepth) {
    // The frame's line width is the sum of the edges' depths: the static edge alone gives 1, the
    // client edge alone 2, and both together 3.
    QTextEdit part;
    struct Step {
        bool flat;
        int edges;
        int lineWidth;
    };
    // Flat twice leaves the same style; a sunken border after it keeps the flat edge too.
    const std::vector<Step> steps = {{true, kStaticEdge, 1}, {true, kStaticEdge, 1}, {false, kStaticEdge | kClientEdge, 3}};
    for (const Step& step : steps) {
        SetFlatBorder(&part, step.flat);
        EXPECT_EQ(BorderEdges(&part), step.edges);
        EXPECT_EQ(part.frameShape(), QFrame::Panel);
        EXPECT_EQ(part.frameShadow(), QFrame::Sunken);
        EXPECT_EQ(part.lineWidth(), step.lineWidth);
    }
    // A control that was never flat gets only the client edge, two pixels deep.
    QTextEdit sunken;
    SetFlatBorder(&sunken, false);
    EXPECT_EQ(BorderEdges(&sunken), kClientEdge);
    EXPECT_EQ(sunken.lineWidth(), 2);
}

// A control without a frame gets a border rule added to its style sheet; its own rules stay and
// repeated calls replace the border rule rather than adding one.
TEST(FlatBorder, OtherControlsGetAStyleRuleBesideTheirOwn) {
    QLineEdit field;
    field.setStyleSheet(QStringLiteral("QLineEdit { color: red; }"));
    SetFlatBorder(&field, true);
    SetFlatBorder(&field, true);
    EXPECT_TRUE(field.styleSheet().contains(QStringLiteral("color: red;")));
    EXPECT_EQ(field.styleSheet().count(QStringLiteral("border:")), 1);
    EXPECT_TRUE(field.styleSheet().contains(QStringLiteral("border: 1px")));

    SetFlatBorder(&field, false);
    EXPECT_EQ(field.styleSheet().count(QStringLiteral("border:")), 1);
    // Sunken after flat gives 3px, the same depth as both edges in the frame case.
    EXPECT_TRUE(field.styleSheet().contains(QStringLiteral("border: 3px")));
    EXPECT_TRUE(field.styleSheet().contains(QStringLiteral("color: red;")));
}

// ---- Rounded corners ------------------------------------------------------------------------------

TEST(RoundedRegion, OnlyTheRoundedInsideShowsAndItFollowsResizes) {
    // A 100 by 40 button; the mask keeps a 2-pixel inset from each side and cuts off round
    // corners.
    QPushButton signature;
    signature.resize(100, 40);
    SetRoundedRegion(&signature);
    struct Point {
        QPoint point;
        bool inside;
    };
    const std::vector<Point> points = {
        {{50, 20}, true}, {{50, 3}, true},   {{50, 36}, true},  {{3, 20}, true},   {{96, 20}, true},
        {{50, 1}, false}, {{50, 38}, false}, {{1, 20}, false},  {{98, 20}, false},  // the 2-pixel inset
        {{3, 3}, false},  {{96, 3}, false},  {{3, 36}, false},  {{96, 36}, false},  // the round corners
        {{12, 3}, true},  {{87, 36}, true},
    };
    for (const Point& p : points)
        EXPECT_EQ(signature.mask().contains(p.point), p.inside) << p.point.x() << "," << p.point.y();

    signature.show();  // a hidden widget gets its resize event only when it is shown
    signature.resize(200, 60);
    // At 200 by 60 the mask is rebuilt: row 58 falls in the new 2-pixel inset.
    EXPECT_TRUE(signature.mask().contains(QPoint(150, 50)));
    EXPECT_FALSE(signature.mask().contains(QPoint(150, 58)));
    SetRoundedRegion(&signature);  // applying it again keeps one shape
    // The button ends with exactly one direct child object, so the second call attached nothing
    // more.
    EXPECT_EQ(signature.findChildren<QObject*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
}

// ---- Tooltip class --------------------------------------------------------------------------------

class TooltipTest : public ::testing::Test {
protected:
    // The buttons are children of parent, which deletes them; a test that deletes one early leaves
    // the rest to it.
    TooltipTest() {
        parent.resize(300, 200);
        first = new QPushButton(QStringLiteral("first"), &parent);
        second = new QPushButton(QStringLiteral("second"), &parent);
        third = new QPushButton(QStringLiteral("third"), &parent);
    }

    // What hovering over the control long enough sends it.
    static void Hover(QWidget* control) {
        // The tooltip help event at local point (5, 5) is delivered synchronously.
        QHelpEvent event(QEvent::ToolTip, QPoint(5, 5), control->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(control, &event);
    }

    QWidget parent;
    QPushButton* first;
    QPushButton* second;
    QPushButton* third;
};

// Before Create, adding and removing fail, setters are ignored and every getter returns zero or
// empty.
TEST_F(TooltipTest, NothingHappensBeforeCreate) {
    cTooltip tip;
    EXPECT_EQ(tip.hWnd(), nullptr);
    EXPECT_FALSE(tip.AddTool(first, QStringLiteral("text")));
    EXPECT_FALSE(tip.RemoveTool(first));
    tip.SetMaxTipWidth(350);
    tip.SetDelayTime(cTooltip::kDelayAutoPop, 32760);
    tip.SetMargin(cTooltip::kMarginLeft, 4);
    tip.SetBackColor(RGB(1, 2, 3));
    EXPECT_EQ(tip.ToolCount(), 0);
    EXPECT_EQ(tip.MaxTipWidth(), 0);
    EXPECT_EQ(tip.DelayTime(cTooltip::kDelayAutoPop), 0);
    EXPECT_EQ(tip.Margin(cTooltip::kMarginLeft), 0);
    EXPECT_EQ(tip.BackColor(), 0);
    EXPECT_EQ(tip.ToolText(first), QString());

    EXPECT_TRUE(tip.Create(&parent));
    QWidget* window = tip.hWnd();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(tip.Create(&parent));  // a second Create keeps the window
    EXPECT_EQ(tip.hWnd(), window);
}

// A tool added without text is named Tool plus its place in the order of adding, here 2 and 3.
TEST_F(TooltipTest, ToolsAreAddedOnceAndUnnamedOnesAreNumbered) {
    cTooltip tip;
    ASSERT_TRUE(tip.Create(&parent));
    EXPECT_TRUE(tip.AddTool(first, QStringLiteral("Publication: Le Quai")));
    EXPECT_TRUE(tip.AddTool(second));
    EXPECT_TRUE(tip.AddTool(third));
    EXPECT_EQ(tip.ToolText(second), QStringLiteral("Tool2"));
    EXPECT_EQ(tip.ToolText(third), QStringLiteral("Tool3"));

    EXPECT_FALSE(tip.AddTool(first, QStringLiteral("other")));  // the existing tool keeps its text
    EXPECT_EQ(tip.ToolText(first), QStringLiteral("Publication: Le Quai"));
    EXPECT_EQ(tip.ToolCount(), 3);

    tip.SetToolText(first, QStringLiteral("Section: Sports"));
    EXPECT_EQ(tip.ToolText(first), QStringLiteral("Section: Sports"));
    // Removing succeeds once; the second time the control is no longer a tool.
    EXPECT_TRUE(tip.RemoveTool(second));
    EXPECT_FALSE(tip.RemoveTool(second));
    QPushButton stranger;
    // Setting text on a control that is not a tool adds nothing and stores nothing.
    tip.SetToolText(&stranger, QStringLiteral("ignored"));
    EXPECT_EQ(tip.ToolText(&stranger), QString());
    EXPECT_EQ(tip.ToolCount(), 2);

    delete third;  // a destroyed control is a tool no more
    EXPECT_EQ(tip.ToolCount(), 1);
}

TEST_F(TooltipTest, PropertiesReadBackAsStored) {
    cTooltip tip;
    ASSERT_TRUE(tip.Create(&parent));
    struct Width {
        int set;
        qint16 read;
    };
    // Zero or a negative width reads back as -1, no limit; positive widths are kept as given, down
    // to 1.
    for (const Width& width : std::vector<Width>{{350, 350}, {0, -1}, {-20, -1}, {1, 1}}) {
        tip.SetMaxTipWidth(width.set);
        EXPECT_EQ(tip.MaxTipWidth(), width.read) << width.set;
    }

    tip.SetDelayTime(cTooltip::kDelayAutoPop, 32760);
    EXPECT_EQ(tip.DelayTime(cTooltip::kDelayAutoPop), 32760);
    EXPECT_EQ(tip.DelayTime(cTooltip::kDelayAutoPop + 4), 32760);  // only the two low bits count
    // The automatic delay sets all three from one value: 500 gives an initial 500, an auto-pop ten
    // times longer, 5000, and a reshow of a fifth, 100.
    tip.SetDelayTime(cTooltip::kDelayAutomatic, 500);
    EXPECT_EQ(tip.DelayTime(cTooltip::kDelayInitial), 500);
    EXPECT_EQ(tip.DelayTime(cTooltip::kDelayAutoPop), 5000);
    EXPECT_EQ(tip.DelayTime(cTooltip::kDelayReshow), 100);

    tip.SetMargin(cTooltip::kMarginTop, 6);
    // Index 4 names no margin, so nothing is stored and it reads 0, as does the left margin that
    // was never set.
    tip.SetMargin(4, 9);
    EXPECT_EQ(tip.Margin(cTooltip::kMarginTop), 6);
    EXPECT_EQ(tip.Margin(cTooltip::kMarginLeft), 0);
    EXPECT_EQ(tip.Margin(4), 0);

    tip.SetBackColor(RGB(255, 255, 225));
    tip.SetForeColor(RGB(0, 0, 128));
    EXPECT_EQ(tip.BackColor(), RGB(255, 255, 225));
    EXPECT_EQ(tip.ForeColor(), RGB(0, 0, 128));
    // The back colour is also applied to the window's palette.
    EXPECT_EQ(tip.hWnd()->palette().color(QPalette::Window), QColor(255, 255, 225));
}

// The metadata summary's use: several lines, wrapped at 350 pixels, shown for 32,760 ms.
TEST_F(TooltipTest, HoverShowsTheTextWrappedAtTheMaximumWidthUntilTheAutoPop) {
    cTooltip tip;
    ASSERT_TRUE(tip.Create(&parent));
    tip.SetMaxTipWidth(350);
    tip.SetDelayTime(cTooltip::kDelayAutoPop, 32760);
    ASSERT_TRUE(tip.AddTool(first));
    const QString line = QStringLiteral("Keywords: politics, economy, regional council, budget, harbour, transport");
    // Three lines joined by "\r\n", the middle one long enough to need wrapping at 350 pixels.
    tip.SetToolText(first, QStringLiteral("Publication: Le Courrier du Quai\r\n") + line + QStringLiteral("\r\nStatus: Draft"));

    Hover(first);
    auto* window = qobject_cast<QLabel*>(tip.hWnd());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->text().count(QLatin1Char('\n')), 2);
    EXPECT_LE(window->contentsRect().width(), 350);
    const int lineHeight = window->fontMetrics().lineSpacing();
    // Three lines taking at least four line heights means the long line wrapped onto two or more.
    EXPECT_GE(window->contentsRect().height(), 4 * lineHeight) << "the long line wraps";
    // After 150 ms the tip is still up, well inside the 32,760 ms auto-pop.
    QTest::qWait(150);
    EXPECT_TRUE(window->isVisible());

    tip.SetDelayTime(cTooltip::kDelayAutoPop, 50);
    Hover(first);
    // With a 50 ms auto-pop the tip hides by itself; QTRY keeps the event loop running while it
    // polls.
    QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), 2000);

    tip.SetMaxTipWidth(-1);  // no limit: lines keep their length
    Hover(first);
    EXPECT_GE(window->contentsRect().width(), window->fontMetrics().horizontalAdvance(line));
    // Unwrapped, the three lines fit under four line heights.
    EXPECT_LT(window->contentsRect().height(), 4 * lineHeight);

    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), first->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // A mouse press on the control hides the tip at once.
    QApplication::sendEvent(first, &press);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(TooltipTest, ReleasingTheObjectDestroysItsWindow) {
    auto tip = std::make_unique<cTooltip>();
    ASSERT_TRUE(tip->Create(&parent));
    ASSERT_TRUE(tip->AddTool(first, QStringLiteral("text")));
    // QPointer turns null when the window is destroyed, which the reset must do.
    QPointer<QWidget> window = tip->hWnd();
    tip.reset();
    EXPECT_TRUE(window.isNull());
    Hover(first);  // the control no longer reports to the released object

    auto unused = std::make_unique<cTooltip>();
    unused.reset();  // never created: nothing to destroy
}

// The window is its parent's too: a parent that goes first takes the shown tip with it.
TEST_F(TooltipTest, AWindowDestroyedWithItsParentLeavesTheObjectUsable) {
    cTooltip tip;
    // A separate owner is used so it can be destroyed while the tools' buttons stay alive.
    auto owner = std::make_unique<QWidget>();
    ASSERT_TRUE(tip.Create(owner.get()));
    ASSERT_TRUE(tip.AddTool(first, QStringLiteral("text")));
    Hover(first);
    ASSERT_TRUE(tip.hWnd()->isVisible());
    owner.reset();
    // The object notices its window went with the owner and reports no window.
    EXPECT_EQ(tip.hWnd(), nullptr);
    Hover(first);
    // Losing the window also drops every tool, and a later hover does nothing.
    EXPECT_EQ(tip.ToolCount(), 0);
}

}  // namespace
}  // namespace qb
