// The news window's layout in twips and the fitting of the headline and slug-line columns.

#include <gtest/gtest.h>

#include "news/news_layout.h"

namespace qb {
namespace {

TEST(NewsLayout, DesignedClientAreaGivesTheWorkedNumbers) {
    const NewsControls c = LayOutNews(DesignedNewsControls(), kNewsDesignedWidth, kNewsDesignedHeight);
    EXPECT_EQ(c.cmdSortSelectedNews.Left, 8778);
    EXPECT_EQ(c.cmdSortSelectedNews.Top, 5433);
    EXPECT_EQ(c.cmdCopySelection.Left, 8778);
    EXPECT_EQ(c.cmdCopySelection.Top, 4971);
    EXPECT_EQ(c.rtfLog.Width, 1712);
    EXPECT_EQ(c.rtfLocation.Left, 5222);
    EXPECT_EQ(c.lblLocation.Left, 5222);
    EXPECT_EQ(c.rtfOrganization.Left, 6964);
    EXPECT_EQ(c.rtfOrganization.Width, 1712);
    EXPECT_EQ(c.rtfLog.Top, 4893);
    EXPECT_EQ(c.rtfLocation.Top, 4893);
    EXPECT_EQ(c.rtfOrganization.Top, 4893);
    EXPECT_EQ(c.lblLog.Top, 4893 - 240);
    EXPECT_EQ(c.FrameStatus.Top, 4893 - 240 - 30);
    EXPECT_EQ(c.lvNewsML.Height, 4053);
    EXPECT_EQ(c.rtfNewsML.Height, 4053);
    EXPECT_EQ(c.SizeBarV.Top, 600);
    EXPECT_EQ(c.SizeBarV.Height, 4053);
    EXPECT_EQ(c.lvNewsML.Width, 5040);
    EXPECT_EQ(c.rtfNewsML.Left, 5268);
    EXPECT_EQ(c.rtfNewsML.Width, 10470 - 5268 - 120);
    EXPECT_EQ(c.panelWidth, 2617);
}

TEST(NewsLayout, TinyAndZeroSizesKeepEveryValuePositive) {
    const NewsControls designed = LayOutNews(DesignedNewsControls(), kNewsDesignedWidth, kNewsDesignedHeight);
    for (const auto& [width, height] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{500, 300}, std::pair{3000, 1200}}) {
        const NewsControls c = LayOutNews(designed, width, height);
        for (const LayoutControl* control :
             {&c.lvNewsML, &c.SizeBarV, &c.rtfNewsML, &c.FrameStatus, &c.lblLog, &c.rtfLog, &c.lblLocation,
              &c.rtfLocation, &c.lblOrganization, &c.rtfOrganization, &c.cmdCopySelection, &c.cmdSortSelectedNews,
              &c.StatusBarNews}) {
            EXPECT_GT(control->Width, 0) << width << "x" << height;
            EXPECT_GT(control->Height, 0) << width << "x" << height;
            EXPECT_GE(control->Top, 0) << width << "x" << height;
        }
        EXPECT_GE(c.panelWidth, 0);
    }
    // Minimised (client 0 by 0): nothing moves.
    EXPECT_EQ(LayOutNews(designed, 0, 0), designed);
}

TEST(NewsLayout, TheSplitterMovesTheListEdgeAndThePane) {
    NewsControls c = LayOutNews(DesignedNewsControls(), kNewsDesignedWidth, kNewsDesignedHeight);
    c.SizeBarV.Left = 3000;
    c = FollowNewsSplitter(c, kNewsDesignedWidth);
    EXPECT_EQ(c.lvNewsML.Width, 2880);
    EXPECT_EQ(c.rtfNewsML.Left, 3108);
    EXPECT_EQ(c.rtfNewsML.Width, 10470 - 3108 - 120);
    // Dragged left of the list's edge: the list keeps its width; near the right edge the pane does.
    c.SizeBarV.Left = 60;
    c = FollowNewsSplitter(c, kNewsDesignedWidth);
    EXPECT_EQ(c.lvNewsML.Width, 2880);
    EXPECT_EQ(c.rtfNewsML.Width, 10470 - 168 - 120);
    c.SizeBarV.Left = 10400;
    c = FollowNewsSplitter(c, kNewsDesignedWidth);
    EXPECT_EQ(c.rtfNewsML.Width, 10470 - 168 - 120);
}

TEST(NewsColumns, HeadlineAndSlugShareWhatIsLeft) {
    const NewsColumnWidths start = {1800, 1000, 1000, 800, 400, 400, 600, 0};
    const struct {
        int listWidth;
        bool slug;
        int headline;
        int slugWidth;
    } cases[] = {
        {6000, true, 970, 970},    // R = 1940
        {6001, true, 970, 970},    // R = 1941: half, fraction dropped
        {6000, false, 1940, 0},
        {4000, true, 1000, 1000},  // R <= 0: the headline takes the slug line's width
        {4000, false, 1000, 0},
    };
    for (const auto& c : cases) {
        const NewsColumnWidths w = SizeNewsColumns(start, c.listWidth, c.slug);
        EXPECT_EQ(w[1], c.headline) << c.listWidth << " " << c.slug;
        EXPECT_EQ(w[2], c.slugWidth) << c.listWidth << " " << c.slug;
        EXPECT_EQ(w[0], 1800);
        EXPECT_EQ(w[6], 600);
    }
    NewsColumnWidths hidden = start;
    hidden[2] = 0;
    EXPECT_EQ(SizeNewsColumns(hidden, 4000, true)[1], 0);  // a slug column hidden until now gives 0
    EXPECT_EQ(NewsColumnOnWidth(4), 800);
    EXPECT_EQ(NewsColumnOnWidth(5), 400);
    EXPECT_EQ(NewsColumnOnWidth(6), 400);
    EXPECT_EQ(NewsColumnOnWidth(7), 600);
}

}  // namespace
}  // namespace qb
