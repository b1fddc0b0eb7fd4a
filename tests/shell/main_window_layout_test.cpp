/*
 * Tests LayOutMainWindow, which takes the designed rectangles of the main window's controls in
 * twips, the current view button states and the window settings. It returns the laid-out controls,
 * the work area height, the left margin and the new view button states. The work area lies between
 * the cool bar and the status bar. The tree column on the left stacks publications, taxonomy and
 * keywords, with the metadata frame and the image column to its right. MetadataFrameHeight and
 * StoryFrameMode are checked at the end.
 */
#include <gtest/gtest.h>

#include "shell/main_window_layout.h"
#include "shell/story_frame_layout.h"

namespace qb {
namespace {

constexpr int kBar = 60;  // thickness of the splitter bars

// A width of 0 marks a control whose width the layout computes. The vertical splitter at 3600
// fixes the tree column's right edge.
MainWindowControls Designed() {
    MainWindowControls c;
    c.SSTabDisplay = {0, 0, 400, 6000, true};
    c.CoolBarQuillbox = {0, 0, 0, 600, true};
    c.StatusBarQuillbox = {0, 0, 0, 300, true};
    c.treePublications = {0, 0, 0, 1000, true};
    c.SizeBarH = {0, 0, 0, kBar, true};
    c.treeTaxonomy = {0, 0, 0, 1000, true};
    c.SizeBar2H = {0, 0, 0, kBar, true};
    c.treeKeywords = {0, 0, 0, 1000, true};
    c.SizeBarV = {3600, 0, kBar, 1000, true};
    c.FrameMetadata = {0, 0, 5000, 3000, true};
    c.ImageMetadata = {7000, 0, 2250, 1500, true};
    c.lblImageMetadata = {7000, 0, 2250, 210, true};
    c.ImagePhoto = {7000, 0, 480, 480, true};
    c.FrameImages = {0, 0, 5000, 5000, false};
    return c;
}

// A client area whose work area (between cool bar and status bar) is `available` high.
MainWindowSettings Window(int available, int width = 15000) {
    MainWindowSettings s;
    s.clientWidth = width;
    // Adds the 600 cool bar and a 290 status bar; the laid-out status bar is 290 high, not its
    // designed 300.
    s.clientHeight = available + 600 + 290;
    s.warningPictureHeight = 240;
    return s;
}

// Unless a test turns autoSizeBarH off, the work area is shared out evenly among the shown trees,
// rounded down: 1000 alone, 500 for two, 333 for three. Every tree after the first gives up a
// bar's thickness, and the last one takes the rest down to the status bar.
TEST(MainWindowLayout, TreeColumnIsSharedOutAutomatically) {
    struct Case {
        const char* name;
        bool taxonomy, keywords;
        int available, publications, taxonomyHeight;
    };
    const Case cases[] = {
        {"publications alone", false, false, 1000, 1000, 1000},
        {"with taxonomy", true, false, 1000, 500, 1000 - 500 - kBar},
        {"three trees", true, true, 1000, 333, 333 - kBar},
        {"with keywords", false, true, 900, 300, 300 - kBar},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainWindowSettings s = Window(c.available);
        s.taxonomyVisible = c.taxonomy;
        s.keywordsVisible = c.keywords;
        const MainWindowLayout layout = LayOutMainWindow(Designed(), {}, s);
        const MainWindowControls& out = layout.controls;
        // The status bar's top is where the keywords tree must end.
        const int statusTop = s.clientHeight - 290;
        EXPECT_EQ(layout.availableHeight, c.available);
        EXPECT_EQ(out.treePublications.Top, 600);
        EXPECT_EQ(out.treePublications.Height, c.publications);
        if (c.taxonomy || c.keywords) {
            EXPECT_EQ(out.SizeBarH.Top, out.treePublications.Bottom());
            EXPECT_EQ(out.treeTaxonomy.Top, out.SizeBarH.Bottom());
            EXPECT_EQ(out.treeTaxonomy.Height, c.taxonomyHeight);
        }
        if (c.keywords) {
            // The keywords tree takes the rest and ends exactly at the status bar.
            EXPECT_EQ(out.SizeBar2H.Top, c.taxonomy ? out.treeTaxonomy.Bottom() : out.treePublications.Bottom());
            EXPECT_EQ(out.treeKeywords.Top, out.SizeBar2H.Bottom());
            EXPECT_EQ(out.treeKeywords.Bottom(), statusTop);
            EXPECT_EQ(out.treeKeywords.Width, out.treePublications.Width);
        }
        // The vertical splitter spans the whole work area from the cool bar down.
        EXPECT_EQ(out.SizeBarV.Top, 600);
        EXPECT_EQ(out.SizeBarV.Height, c.available);
    }
}

// With autoSizeBarH off, the first two trees keep their dragged heights. The keywords tree starts
// after them and both bars, at 600 + 700 + 60 + 900 + 60 = 2320, and stretches to the status bar.
TEST(MainWindowLayout, AfterADraggedSplitterTheChosenHeightsStayAndTheLastTreeGrows) {
    MainWindowSettings s = Window(3000);
    s.taxonomyVisible = true;
    s.keywordsVisible = true;
    s.autoSizeBarH = false;
    MainWindowControls dragged = Designed();
    dragged.treePublications.Height = 700;
    dragged.treeTaxonomy.Height = 900;
    const MainWindowControls out = LayOutMainWindow(dragged, {}, s).controls;
    EXPECT_EQ(out.treePublications.Height, 700);
    EXPECT_EQ(out.treeTaxonomy.Height, 900);
    EXPECT_EQ(out.treeKeywords.Top, 600 + 700 + kBar + 900 + kBar);
    EXPECT_EQ(out.treeKeywords.Bottom(), s.clientHeight - 290);
}

// With the configuration disallowing it, the tab strip is hidden whatever the preference, and the
// left margin falls from 400 to 50. Hidden tool and status bars get zero height, so the trees run
// from 0 to the client height.
TEST(MainWindowLayout, BarsAndTabStripFollowThePreferencesAndTheConfiguration) {
    MainWindowSettings s = Window(3000);
    s.displayTabBarAllowed = false;  // the user's preference alone is not enough
    s.statusBarVisible = false;
    s.toolBarVisible = false;
    const MainWindowLayout layout = LayOutMainWindow(Designed(), {}, s);
    const MainWindowControls& out = layout.controls;
    EXPECT_FALSE(out.SSTabDisplay.Visible);
    EXPECT_EQ(layout.leftMargin, 50);
    EXPECT_EQ(out.treePublications.Left, 50);
    EXPECT_EQ(out.treePublications.Width, 3600 - 50);
    EXPECT_EQ(out.FrameImages.Left, 50);
    EXPECT_FALSE(out.CoolBarQuillbox.Visible);
    EXPECT_EQ(out.CoolBarQuillbox.Height, 0);
    EXPECT_EQ(out.treePublications.Top, 0);  // the trees start at the very top
    EXPECT_FALSE(out.StatusBarQuillbox.Visible);
    EXPECT_EQ(out.StatusBarQuillbox.Height, 0);
    EXPECT_EQ(out.treePublications.Bottom(), s.clientHeight);  // and reach the bottom

    // When shown, the tab strip spans the work area and the status bar sits right below it. The
    // metadata frame starts after the splitter, at 400 + 3200 + 60 = 3660.
    const MainWindowLayout shown = LayOutMainWindow(Designed(), {}, Window(3000));
    EXPECT_TRUE(shown.controls.SSTabDisplay.Visible);
    EXPECT_EQ(shown.leftMargin, 400);
    EXPECT_EQ(shown.controls.SSTabDisplay.Top, 600);
    EXPECT_EQ(shown.controls.SSTabDisplay.Height, 3000);
    EXPECT_EQ(shown.controls.StatusBarQuillbox.Height, 290);
    EXPECT_EQ(shown.controls.StatusBarQuillbox.Top, 600 + 3000);
    EXPECT_EQ(shown.controls.FrameMetadata.Left, 400 + (3600 - 400) + kBar);
}

// The image column is placed 2300 from the right edge, and the photo is centred over its 2250
// width, at (2250 - 480) / 2 = 885 inside it. The metadata frame ends 50 before the column. The
// images frame runs from the margin to 50 short of the edge and fills the work area.
TEST(MainWindowLayout, ImageColumnStandsAtTheRightEdgeAndStaysWhenTheWindowIsTooNarrow) {
    const MainWindowControls wide = LayOutMainWindow(Designed(), {}, Window(3000, 15000)).controls;
    EXPECT_EQ(wide.ImageMetadata.Left, 15000 - 2300);
    EXPECT_EQ(wide.lblImageMetadata.Left, 15000 - 2300);
    EXPECT_EQ(wide.ImagePhoto.Left, 15000 - 2300 + (2250 - 480) / 2);
    EXPECT_EQ(wide.FrameMetadata.Width, wide.ImageMetadata.Left - wide.FrameMetadata.Left - 50);
    EXPECT_EQ(wide.FrameImages.Width, 15000 - 400 - 50);
    EXPECT_EQ(wide.FrameImages.Height, 3000);

    // Narrower than 2300: the column stays at 7000 and the frame is measured against it.
    const MainWindowControls narrow = LayOutMainWindow(Designed(), {}, Window(3000, 2300)).controls;
    EXPECT_EQ(narrow.ImageMetadata.Left, 7000);
    EXPECT_EQ(narrow.FrameMetadata.Width, 7000 - (3600 + kBar) - 50);
    // And when that gives no width, the frame keeps its own.
    MainWindowControls farRight = Designed();
    farRight.SizeBarV.Left = 9000;
    EXPECT_EQ(LayOutMainWindow(farRight, {}, Window(3000, 2300)).controls.FrameMetadata.Width, 5000);

    // With images off, the column keeps its designed left and the metadata frame reaches to 50
    // short of the client edge.
    MainWindowSettings noImages = Window(3000, 15000);
    noImages.imagesVisible = false;
    const MainWindowControls out = LayOutMainWindow(Designed(), {}, noImages).controls;
    EXPECT_EQ(out.ImageMetadata.Left, 7000);
    EXPECT_EQ(out.FrameMetadata.Width, 15000 - out.FrameMetadata.Left - 50);
}

// A 500 client is smaller than the 890 of the bars, so the work area clamps at 0. The trees keep
// their designed heights, and the taxonomy tree stays at its designed top 0. The splitter and
// images frame get zero height, and the tab strip keeps its 6000.
TEST(MainWindowLayout, NoWorkAreaLeavesTheTreesAndGivesTheSplitterAndImagesFrameNoHeight) {
    MainWindowSettings s = Window(0);
    s.clientHeight = 500;  // less than the bars
    s.taxonomyVisible = true;
    const MainWindowLayout layout = LayOutMainWindow(Designed(), {}, s);
    EXPECT_EQ(layout.availableHeight, 0);
    EXPECT_EQ(layout.controls.treePublications.Height, 1000);
    EXPECT_EQ(layout.controls.treeTaxonomy.Top, 0);
    EXPECT_EQ(layout.controls.SizeBarV.Height, 0);
    EXPECT_EQ(layout.controls.FrameImages.Height, 0);
    EXPECT_EQ(layout.controls.SSTabDisplay.Height, 6000);
}

// With the buttons hidden, all four are off. With them shown, the first two are forced on, and a
// button whose view is switched off keeps its incoming state.
TEST(MainWindowLayout, ViewButtonsFollowThePreferenceAndTheViewsOnOffer) {
    MainWindowSettings s = Window(3000);
    s.buttonsVisible = false;
    EXPECT_EQ(LayOutMainWindow(Designed(), {}, s).viewButtons, (ViewButtons{false, false, false, false}));

    s.buttonsVisible = true;
    s.textZoomVisible = false;
    s.imagesVisible = false;
    // Buttons of views switched off keep their state.
    EXPECT_EQ(LayOutMainWindow(Designed(), {false, false, true, false}, s).viewButtons,
              (ViewButtons{true, true, true, false}));
    EXPECT_EQ(LayOutMainWindow(Designed(), {false, false, false, false}, s).viewButtons,
              (ViewButtons{true, true, false, false}));
}

TEST(MainWindowLayout, MetadataFrameEndsBelowTheStoryTypesAndDecidesTheStoryFrameMode) {
    // The frame's height is 2550 + 210 + 345 + 150 = 3255, which ends 150 below the second
    // rectangle's bottom at 2760 + 345.
    EXPECT_EQ(MetadataFrameHeight({0, 2550, 0, 210, true}, {0, 2760, 0, 345, true}), 2550 + 210 + 345 + 150);
    // The story goes under the metadata only when the menu option is on and the button is pressed
    // or the frame is shown. Otherwise the story stands alone.
    const struct {
        bool menu, pressed, frameShown;
        int mode;
    } cases[] = {
        {true, true, false, kStoryUnderMetadata},
        {true, false, true, kStoryUnderMetadata},
        {true, false, false, kStoryAlone},
        {false, true, true, kStoryAlone},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StoryFrameMode(c.menu, c.pressed, c.frameShown), c.mode);
}

}  // namespace
}  // namespace qb
