// The library window's layout rules and its stored state.

#include <gtest/gtest.h>

#include "core/config_workflow.h"
#include "library/frm_my_stories.h"
#include "library/my_stories_layout.h"
#include "library_fixture.h"
#include "platform/ini/ini_file.h"
#include "platform/screen/twips.h"

namespace qb {
namespace {

// Each case lays out a copy of the designed controls for one client size and bar top, all in
// twips, then checks where each control lands. Across the cases the preview starts 40 below the
// bar and the open buttons sit 325 above it: 4560 gives 4600 and 4235, and 20000 gives 20040 and
// 19675.
TEST(MyStoriesLayoutTest, RulesForClientSizes) {
    struct Case {
        const char* what;
        int width, height, barTop;
        int listWidth, archivesLeft, cancelLeft, cancelTop, helpTop, previewTop, previewHeight, openTop, listHeight,
            barWidth;
    };
    // The designed controls hold the values that the narrow and minimised cases expect to stay
    // unchanged.
    const MyStoriesControls d = DesignedMyStoriesControls();
    const Case cases[] = {
        // The designed size: each list (10485 - 300) \ 2 = 5092 wide, the archives 50 to its right.
        {"designed", 10485, 6600, 4560, 5092, 5262, 9053, 6185, 5852, 4600, 1202, 4235, 3585, 10485},
        // Too narrow for the lists: they keep their width; the rest follows what it can.
        {"narrow", 300, 6600, 4560, 5052, 5222, d.cmdCancel.Left, 6185, 5852, 4600, 1202, 4235, 3585, 300},
        // Minimised (0 × 0): only the plain copies run.
        {"minimised", 0, 0, 4560, 5052, 5222, d.cmdCancel.Left, d.cmdCancel.Top, d.lblHelp.Top, 4600, 1230,
         4235, 3585, 0},
        // A bar stored below the window: the preview keeps its height, the buttons and lists follow the bar.
        {"bar below", 10485, 6600, 20000, 5092, 5262, 9053, 6185, 5852, 20040, d.rtfStory.Height, 19675, 19025, 10485},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MyStoriesControls controls = d;
        // The bar top is set before layout, as if it had been read from the INI file.
        controls.SizeBarH.Top = c.barTop;
        const MyStoriesControls laid = LayOutMyStories(controls, c.width, c.height);
        EXPECT_EQ(laid.lvStories0.Width, c.listWidth);
        EXPECT_EQ(laid.lvStories1.Width, c.listWidth);
        EXPECT_EQ(laid.lvStories1.Left, c.archivesLeft);
        EXPECT_EQ(laid.lblArchives1.Left, c.archivesLeft);
        // The move button under the personal list is right-aligned with that list.
        EXPECT_EQ(laid.cmdArchives0.Right(), laid.lvStories0.Right());
        EXPECT_EQ(laid.cmdCancel.Left, c.cancelLeft);
        EXPECT_EQ(laid.cmdRemove.Left, c.cancelLeft);
        EXPECT_EQ(laid.cmdCancel.Top, c.cancelTop);
        EXPECT_EQ(laid.lblHelp.Top, c.helpTop);
        EXPECT_EQ(laid.lblCount.Top, c.helpTop);
        EXPECT_EQ(laid.rtfStory.Top, c.previewTop);
        EXPECT_EQ(laid.rtfStory.Height, c.previewHeight);
        EXPECT_EQ(laid.cmdOpen.Top, c.openTop);
        EXPECT_EQ(laid.cmdArchives1.Top, c.openTop);
        // The lists grow with the bar: 20000 - 4560 = 15440 more than 3585 gives 19025.
        EXPECT_EQ(laid.lvStories0.Height, c.listHeight);
        EXPECT_EQ(laid.lvStories1.Height, c.listHeight);
        // The bar always spans the client width, 0 included.
        EXPECT_EQ(laid.SizeBarH.Width, c.barWidth);
        EXPECT_EQ(laid.SizeBarH.Top, c.barTop);  // the layout never moves the bar up or down
    }
}

// A bar dropped too high is pushed down to 1100 and one dropped too low is stopped 200 above the
// help. In between it stays where it fell, with the preview 40 below it and the backups box 40
// above it.
TEST(MyStoriesLayoutTest, DroppedBarStaysBetweenTheListsAndTheHelp) {
    // Starts from the layout at the designed size, so the help's top is the one the lower limit
    // uses.
    const MyStoriesControls d = LayOutMyStories(DesignedMyStoriesControls(), 10485, 6600);
    struct Case {
        int dropped, kept;
    };
    for (const Case c : {Case{100, 1100}, Case{3000, 3000}, Case{9000, d.lblHelp.Top - 200}}) {
        MyStoriesControls controls = d;
        controls.SizeBarH.Top = c.dropped;
        const MyStoriesControls after = DropMyStoriesSizeBar(controls);
        EXPECT_EQ(after.SizeBarH.Top, c.kept) << c.dropped;
        EXPECT_EQ(after.rtfStory.Top, c.kept + 40);
        EXPECT_EQ(after.chkIncludeBackupStories.Top, c.kept - 40 - d.chkIncludeBackupStories.Height);
    }
}

// The library window with the personal folder set and no archives folder. WriteSection replaces
// the whole INI file with one MyStoriesWindow section, and Stored reads a key back from it.
class MyStoriesStateTest : public test::FileCommandsTest {
protected:
    void SetUp() override {
        FileCommandsTest::SetUp();
        gPersonalTextsDirectory = Personal();
        gPersonalArchivesDirectory.clear();
    }
    void WriteSection(const QString& lines) {
        // Lines end in CRLF, as the INI reader is given them.
        test::WriteBytes(gIniPath, ("[MyStoriesWindow]\r\n" + lines).toUtf8());
    }
    std::optional<QString> Stored(const QString& key) {
        return IniFile(gIniPath).Read(QStringLiteral("MyStoriesWindow"), key);
    }
    // Converts horizontal twips to the pixels the column widths are compared in.
    static int Px(int twips) { return TwipsToPixels(twips, Qt::Horizontal); }
};

TEST_F(MyStoriesStateTest, StoredStateRoundTrip) {
    // The widths a window opens with when nothing is stored: the design's, or its caption's.
    int defaultWidths[2][7] = {};
    {
        // A window opened with nothing stored records the default width of each column of both
        // lists.
        frmMyStories window;
        window.WaitForStories();
        for (int list = 0; list < 2; ++list) {
            for (int column = 0; column < 7; ++column)
                defaultWidths[list][column] = window.lvStories[list]->columnWidth(column);
        }
        window.cmdCancel_Click();
    }
    // Key ColumnWidthL_K is list L, column K-1. The values test a fraction, zero, a negative and a
    // value that is not a number.
    WriteSection(QStringLiteral("WindowState=0\r\nLeft=300\r\nTop=450\r\nWidth=12000\r\nHeight=8000\r\nSizeBarH=3000\r\n"
                                "ColumnWidth0_1=1500.6\r\nColumnWidth0_3=0\r\nColumnWidth0_4=-5\r\nColumnWidth1_2=abc\r\n"));
    {
        frmMyStories window;
        window.WaitForStories();
        // 1500.6 twips is rounded to 1501 before it becomes pixels.
        EXPECT_EQ(window.lvStories[0]->columnWidth(0), Px(1501));
        EXPECT_EQ(window.lvStories[0]->columnWidth(3), defaultWidths[0][3]);  // -5 leaves the column
        EXPECT_EQ(window.lvStories[1]->columnWidth(1), defaultWidths[1][1]);  // no number
        EXPECT_EQ(window.SizeBarH->y(), TwipsToPixels(3000, Qt::Vertical));
        EXPECT_EQ(window.width(), Px(12000));
        // Column 5 of list 1 is stored under key ColumnWidth1_6.
        window.lvStories[1]->setColumnWidth(5, Px(2000));
        window.cmdCancel_Click();
    }
    EXPECT_EQ(Stored(QStringLiteral("WindowState")), QStringLiteral("0"));
    EXPECT_EQ(Stored(QStringLiteral("SizeBarH")), QStringLiteral("3000"));
    // The width goes through twips to pixels and back, so it is compared after the same round
    // trip.
    EXPECT_EQ(Stored(QStringLiteral("Width")), QString::number(PixelsToTwips(Px(12000), Qt::Horizontal)));
    EXPECT_EQ(Stored(QStringLiteral("ColumnWidth1_6")), QString::number(PixelsToTwips(Px(2000), Qt::Horizontal)));
    // Keys 1 to 6, for columns 0 to 5, are written for both lists; column 6 gets no key.
    for (int list = 0; list < 2; ++list) {
        for (int column = 1; column <= 6; ++column)
            EXPECT_TRUE(Stored(QStringLiteral("ColumnWidth%1_%2").arg(list).arg(column)).has_value()) << list << column;
    }
    EXPECT_FALSE(Stored(QStringLiteral("ColumnWidth0_7")).has_value());
}

TEST_F(MyStoriesStateTest, StoredMinimisedOpensNormalMaximisedOpensMaximised) {
    // A stored minimised state opens normal, while a stored maximised state is restored.
    WriteSection(QStringLiteral("WindowState=1\r\n"));
    {
        frmMyStories window;
        window.WaitForStories();
        EXPECT_FALSE(window.windowState() & Qt::WindowMinimized);
    }
    WriteSection(QStringLiteral("WindowState=2\r\n"));
    frmMyStories window;
    window.WaitForStories();
    EXPECT_TRUE(window.windowState() & Qt::WindowMaximized);
}

}  // namespace
}  // namespace qb
