// The tracking window's layout over twips: the resize, the release of the bar, and the bar held
// inside the window.

#include <gtest/gtest.h>

#include "tracking/tracking_layout.h"

namespace qb {
namespace {

// Checks three functions over twip rectangles. LayOutTracking places every control from the
// window's width and height around the vertical bar's left. FollowTrackingSplitter re-places the
// panes after the bar is released, and KeepTrackingBarInside clamps the bar. Each case starts from
// the designed controls and compares rectangles whose numbers are worked out from the window size,
// fixed margins and the 108-twip bar.
TEST(TrackingLayout, ResizeSharesTheRightSideBetweenTextAndHistory) {
    TrackingControls c = DesignedTrackingControls();
    c.SizeBarV.Left = 6012;
    const TrackingControls laid = LayOutTracking(c, 11700, 7455);
    // The tree fills the left pane down to the legend: it is 7455 - 972 - 50 = 6433 tall, and the
    // legend starts at that same 6433.
    EXPECT_EQ(laid.treeTracking, (LayoutControl{50, 50, 6012, 7455 - 972 - 50}));
    EXPECT_EQ(laid.FrameLegend, (LayoutControl{50, 7455 - 972 - 50, 6012, 972}));
    EXPECT_EQ(laid.SizeBarV, (LayoutControl{6012, 0, 108, 7455}));
    // The text and the history split what lies below 1440 equally, with integer division: (7455 -
    // 1440 - 50) / 2 = 2982 each.
    const int half = (7455 - 1440 - 50) / 2;
    // The right pane starts just past the bar at 6012 + 108 = 6120 and is 11700 - 6120 - 50 = 5530
    // wide.
    EXPECT_EQ(laid.txtStory, (LayoutControl{6120, 1440, 11700 - 6012 - 108 - 50, half}));
    EXPECT_EQ(laid.Image1.Left, 6120);
    EXPECT_EQ(laid.FrameLogs, (LayoutControl{6120, 1440 + half, laid.txtStory.Width, half}));
    EXPECT_EQ(laid.FrameInformations, (LayoutControl{6120, 600, laid.txtStory.Width, 852}));
    // The list sits inside the history frame: 5530 - 150 = 5380 wide and 2982 - 615 - 100 = 2267
    // tall.
    EXPECT_EQ(laid.lvLogs, (LayoutControl{50, 615, laid.FrameLogs.Width - 150, half - 615 - 100}));
    EXPECT_EQ(laid.TabStripLogs.Width, laid.lvLogs.Width);
    EXPECT_EQ(laid.TabStripLogs.Left, 120);
    EXPECT_EQ(laid.lblTxtLastSave.Width, laid.FrameInformations.Width - 1920 - 100);
    EXPECT_EQ(laid.lblTxtCreation.Width, laid.lblTxtLastSave.Width);
    // The search row is placed from the right edge leftward, each left derived from the control
    // after it: 10388, then 8536, then 6314.
    EXPECT_EQ(laid.cmdUpdate.Left, 11700 - 1212 - 100);
    EXPECT_EQ(laid.chkMatchCase.Left, laid.cmdUpdate.Left - 1752 - 100);
    EXPECT_EQ(laid.lstTxtSearch.Left, laid.chkMatchCase.Left - 2172 - 50);
    EXPECT_EQ(laid.lbllblContents.Left, laid.lstTxtSearch.Left);
    EXPECT_EQ(laid.lblTreeTracking, (LayoutControl{50, 50, 6012, laid.treeTracking.Height, false}));
}

TEST(TrackingLayout, ABarBeyondTheRightEdgeComesBackAndTheGuardedStepsKeepTheirValues) {
    TrackingControls c = DesignedTrackingControls();
    c.SizeBarV.Left = 9000;
    TrackingControls laid = LayOutTracking(c, 8000, 6000);
    // 9000 lies past an 8000-wide window, so the bar is pulled back to 8000 - 192 = 7808.
    EXPECT_EQ(laid.SizeBarV.Left, 8000 - 192);
    EXPECT_EQ(laid.treeTracking.Width, 9000);  // the panes follow at the next release
    laid = FollowTrackingSplitter(laid, 8000);
    EXPECT_EQ(laid.treeTracking.Width, 8000 - 192);
    // After the release the text starts 108 past the bar: 7808 + 108 = 7916.
    EXPECT_EQ(laid.txtStory.Left, 8000 - 84);

    // Minimised: every guarded size is kept, the unguarded steps still run.
    const TrackingControls before = DesignedTrackingControls();
    const TrackingControls small = LayOutTracking(before, 0, 0);
    EXPECT_EQ(small.FrameLegend.Top, before.FrameLegend.Top);
    EXPECT_EQ(small.treeTracking.Height, before.treeTracking.Height);
    EXPECT_EQ(small.txtStory.Width, before.txtStory.Width);
    EXPECT_EQ(small.txtStory.Height, before.txtStory.Height);
    EXPECT_EQ(small.cmdUpdate.Left, before.cmdUpdate.Left);
    // The history takes the text's former size: those steps are guarded by the frame, not the window.
    EXPECT_EQ(small.lvLogs, (LayoutControl{50, 615, before.txtStory.Width - 150, before.txtStory.Height - 715}));
    // The bar's height follows the window with no guard, so a zero-height window gives a
    // zero-height bar.
    EXPECT_EQ(small.SizeBarV.Height, 0);
    EXPECT_EQ(small.treeTracking.Left, 50);
    EXPECT_EQ(small.FrameLogs.Height, before.txtStory.Height);
}

TEST(TrackingLayout, TheReleaseMovesWidthsAndLeftsOnly) {
    // Laying out first gives real tops and heights, which the release must leave as they are.
    TrackingControls c = LayOutTracking(DesignedTrackingControls(), 11700, 7455);
    c.SizeBarV.Left = 3000;
    const TrackingControls after = FollowTrackingSplitter(c, 11700);
    EXPECT_EQ(after.treeTracking, (LayoutControl{50, 50, 3000, c.treeTracking.Height}));
    EXPECT_EQ(after.FrameLegend.Width, 3000);
    // 3000 + 108 = 3108, and 11700 - 3108 - 50 = 8542.
    EXPECT_EQ(after.txtStory, (LayoutControl{3108, c.txtStory.Top, 11700 - 3108 - 50, c.txtStory.Height}));
    EXPECT_EQ(after.FrameLogs.Left, 3108);
    EXPECT_EQ(after.FrameLogs.Top, c.FrameLogs.Top);
    EXPECT_EQ(after.FrameInformations.Width, after.txtStory.Width);
    EXPECT_EQ(after.lvLogs.Width, after.FrameLogs.Width - 150);
    EXPECT_EQ(after.lblTxtLastSave.Width, after.FrameLogs.Width - 1920 - 100);
    EXPECT_EQ(after.lblTreeTracking.Width, 3000);
}

TEST(TrackingLayout, TheBarStaysInsideTheWindow) {
    struct Case {
        int left, width, kept;
    };
    // The bar is kept between 120 and width - 108 - 120, which is 11472 here; in a 200-wide window
    // that upper bound is negative and 120 still results.
    for (const Case& c : {Case{-500, 11700, 120}, Case{0, 11700, 120}, Case{6012, 11700, 6012},
                          Case{11690, 11700, 11700 - 108 - 120}, Case{50000, 11700, 11472}, Case{500, 200, 120}})
        EXPECT_EQ(KeepTrackingBarInside(c.left, 108, c.width), c.kept) << c.left << " in " << c.width;
}

}  // namespace
}  // namespace qb
