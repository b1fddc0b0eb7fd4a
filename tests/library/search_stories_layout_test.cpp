/*
 * Tests the pure layout of the search-stories window on a plain struct of control rectangles, with
 * no widgets involved. LaidOut starts from the designed controls, places the vertical size bar and
 * lays out for a given client size. The bar is held between a left limit, the right edge of the
 * include-backups box (3972 in the designed window), and a right limit taken from the search-in
 * frame. The controls on both sides of the bar follow its position.
 */
#include <gtest/gtest.h>

#include "library/search_stories_layout.h"

namespace qb {
namespace {

SearchStoriesControls LaidOut(int sizeBarLeft, int width, int height) {
    // The bar's left edge is set before layout because the layout clamps it and places other
    // controls from it.
    SearchStoriesControls c = DesignedSearchStoriesControls();
    c.SizeBarV.Left = sizeBarLeft;
    LayOutSearchStories(c, width, height);
    return c;
}

TEST(SearchStoriesLayoutTest, TheDesignedWindowFillsItsClientArea) {
    const SearchStoriesControls c =
        LaidOut(5160, kSearchStoriesDesignedWidth, kSearchStoriesDesignedHeight);
    EXPECT_EQ(c.SizeBarV, (LayoutControl{5160, 0, 60, 5970, true}));
    EXPECT_EQ(c.cmdSearch.Left, 8870);
    EXPECT_EQ(c.cmdCancel, (LayoutControl{8870, 5605, 1455, 315, true}));
    EXPECT_EQ(c.FrameSearchIn.Left, 5273);
    EXPECT_EQ(c.FrameOperators.Left, 5273);
    EXPECT_EQ(c.lstTxtSearch.Left, 5273);
    // The checkbox sits 50 units to the right of a 2892-wide block that starts at the frame's left
    // edge.
    EXPECT_EQ(c.chkMatchCase.Left, 5273 + 2892 + 50);
    EXPECT_EQ(c.rtfStory, (LayoutControl{5220, 2160, 5105, 3395, true}));
    EXPECT_EQ(c.lvStories0, (LayoutControl{120, 1080, 5040, 4475, true}));
    EXPECT_EQ(c.lvStories1, c.lvStories0);
    EXPECT_EQ(c.lblFolder.Width, 5160 - 1680);
    EXPECT_EQ(c.cmdOpen.Top, 5605);
    EXPECT_EQ(c.lbllblStoriesFound.Top, 5605);
    EXPECT_EQ(c.lblAllStoriesSelected.Left, 4440 + 720 + 50);
    EXPECT_EQ(c.lblCount, (LayoutControl{5220, 5605, 8870 - 5220 - 50, 312, true}));
}

TEST(SearchStoriesLayoutTest, TheSizeBarStaysWithinItsLimits) {
    struct Case {
        int barLeft, width;
        int expectedBar;
    };
    const Case cases[] = {
        {9000, kSearchStoriesDesignedWidth, 5213},  // right limit: just left of the search-in frame
        {5273, kSearchStoriesDesignedWidth, 5273},  // at the frame's edge it may overlap the frame
        {1000, kSearchStoriesDesignedWidth, 3972},  // left limit: the include-backups box's right edge
        {5160, 8000, 3972},  // the frame lies left of the box: the left limit wins
        {4500, 9500, 4288},  // 9500 - 5052 - 100 - 60
    };
    for (const Case& c : cases) {
        const SearchStoriesControls laid = LaidOut(c.barLeft, c.width, kSearchStoriesDesignedHeight);
        EXPECT_EQ(laid.SizeBarV.Left, c.expectedBar) << c.barLeft << " in " << c.width;
        // The story view starts just past the bar's 60 width. Both lists start at 120, so their
        // width is the bar position minus 120.
        EXPECT_EQ(laid.rtfStory.Left, c.expectedBar + 60);
        EXPECT_EQ(laid.lvStories0.Width, c.expectedBar - 120);
        EXPECT_EQ(laid.lvStories1.Width, c.expectedBar - 120);
    }
}

TEST(SearchStoriesLayoutTest, AMinimisedWindowKeepsEverySizeButTheBars) {
    const SearchStoriesControls before = LaidOut(5160, kSearchStoriesDesignedWidth, kSearchStoriesDesignedHeight);
    SearchStoriesControls c = before;
    // A zero client size is how a minimised window is laid out. Only the bars change, and laying
    // out again at full size restores the bar exactly.
    LayOutSearchStories(c, 0, 0);
    EXPECT_EQ(c.SizeBarV.Height, 0);
    EXPECT_EQ(c.SizeBarV.Left, 5160);
    EXPECT_EQ(c.cmdSearch, before.cmdSearch);
    EXPECT_EQ(c.lvStories0, before.lvStories0);
    EXPECT_EQ(c.rtfStory, before.rtfStory);
    EXPECT_EQ(c.cmdOpen, before.cmdOpen);
    LayOutSearchStories(c, kSearchStoriesDesignedWidth, kSearchStoriesDesignedHeight);
    EXPECT_EQ(c.SizeBarV, before.SizeBarV);
}

TEST(SearchStoriesLayoutTest, ADraggedBarComesToRestWithinItsLimits) {
    SearchStoriesControls c = LaidOut(5160, kSearchStoriesDesignedWidth, kSearchStoriesDesignedHeight);
    const int countTop = c.lblCount.Top;
    // Each pair gives a drop position and the position where the bar must come to rest. A drop of
    // 4500 is inside both limits and stays.
    for (const auto& [dropped, rest] : {std::pair{10000, 5213}, std::pair{-300, 3972}, std::pair{4500, 4500}}) {
        c.SizeBarV.Left = dropped;
        FitSearchStoriesSizeBar(c, kSearchStoriesDesignedWidth);
        EXPECT_EQ(c.SizeBarV.Left, rest) << dropped;
        EXPECT_EQ(c.rtfStory.Left, rest + 60);
        // For example, at rest 4500 the story view is the designed width minus 4500, minus 60 for
        // the bar and minus a 100 right margin.
        EXPECT_EQ(c.rtfStory.Width, kSearchStoriesDesignedWidth - rest - 60 - 100);
        EXPECT_EQ(c.lblFolder.Width, rest - 1680);
        EXPECT_EQ(c.lvStories1.Width, rest - 120);
        EXPECT_EQ(c.lblCount.Left, rest + 60);
        // Fitting the bar moves controls sideways only, so lblCount keeps its top.
        EXPECT_EQ(c.lblCount.Top, countTop);
    }
}

}  // namespace
}  // namespace qb
