/*
 * Computes the places of the tracking window's controls as plain values in twips, with no widget
 * code. DesignedTrackingControls gives the start. LayOutTracking places everything for a new
 * client size, and FollowTrackingSplitter moves only widths and lefts after the bar is released.
 * Both go through FollowBar and CoverTree, so a resize and a release put the panes and the tree's
 * overlay label in the same relation to the bar. KeepTrackingBarInside clamps the bar's left
 * before a release.
 */
#include "tracking/tracking_layout.h"

#include <algorithm>

namespace qb {

TrackingControls DesignedTrackingControls() {
    TrackingControls c;
    c.treeTracking = {120, 120, 5892, 6300};
    c.lblTreeTracking = {6120, 120, 252, 252, false};
    c.FrameLegend = {120, 6480, 5892, 972};
    c.SizeBarV = {6000, 0, 108, 2295};
    c.lbllblContents = {6360, 0, 1728, 192};
    c.lstTxtSearch = {6360, 240, 2172, 288};
    c.chkMatchCase = {8640, 240, 1752, 195};
    c.cmdUpdate = {10440, 120, 1212, 372};
    c.FrameInformations = {6120, 600, 5412, 852};
    c.lblTxtCreation = {1920, 240, 3324, 240};
    c.lblTxtLastSave = {1920, 480, 3324, 240};
    c.txtStory = {6000, 1440, 5532, 3132};
    c.Image1 = {6120, 1560, 5652, 2892, false};
    c.FrameLogs = {6000, 4560, 5652, 2892};
    c.TabStripLogs = {120, 240, 5412, 372};
    c.lvLogs = {120, 615, 5412, 2157};  // just under the tab strip, not under its last row of pixels
    return c;
}

namespace {

// The panes that follow the bar, as both the resize and the release of the bar place them.
void FollowBar(TrackingControls& c) {
    // The legend always takes the tree's width, and the text starts right at the bar's right edge,
    // with the image at the same left.
    c.FrameLegend.Width = c.treeTracking.Width;
    c.txtStory.Left = c.SizeBarV.Left + c.SizeBarV.Width;
    c.Image1.Left = c.txtStory.Left;
}

void CoverTree(TrackingControls& c) {
    // The label is placed exactly over the tree, so this must run after the tree's final size is
    // set.
    c.lblTreeTracking.Left = c.treeTracking.Left;
    c.lblTreeTracking.Top = c.treeTracking.Top;
    c.lblTreeTracking.Width = c.treeTracking.Width;
    c.lblTreeTracking.Height = c.treeTracking.Height;
}

}  // namespace

TrackingControls LayOutTracking(TrackingControls c, int width, int height) {
    // Most panes keep a 50-twip margin from the window edges.
    c.treeTracking.Top = 50;
    c.treeTracking.Left = 50;
    // At the designed height of 7455, with a 972-high legend, this gives 7455 − 972 − 50 = 6433.
    // The tree's height below gets the same value.
    SetWhenPositive(c.FrameLegend.Top, height - c.FrameLegend.Height - 50);
    c.FrameLegend.Left = 50;
    SetWhenPositive(c.treeTracking.Height, height - c.FrameLegend.Height - 50);
    // The tree ends where the bar begins. The bar's left is never changed here except by the clamp
    // at the end.
    c.treeTracking.Width = c.SizeBarV.Left;
    c.SizeBarV.Top = 0;
    c.SizeBarV.Height = height;
    FollowBar(c);
    // At the designed size this is 11700 − 6000 − 108 − 50 = 5542.
    SetWhenPositive(c.txtStory.Width, width - c.SizeBarV.Left - c.SizeBarV.Width - 50);
    c.FrameLogs.Left = c.txtStory.Left;
    c.FrameLogs.Width = c.txtStory.Width;
    c.lvLogs.Left = 50;
    // The text and the history share the height under the text's top, which never moves.
    SetWhenPositive(c.txtStory.Height, WholeDiv(height - c.txtStory.Top - 50, 2));
    c.FrameInformations.Left = c.txtStory.Left;
    c.FrameInformations.Width = c.txtStory.Width;
    // The history frame starts right below the text and has the same height, so both fill the
    // space down to the margin.
    c.FrameLogs.Top = c.txtStory.Top + c.txtStory.Height;
    c.FrameLogs.Height = c.txtStory.Height;
    SetWhenPositive(c.lvLogs.Width, c.FrameLogs.Width - 150);
    c.TabStripLogs.Width = c.lvLogs.Width;
    SetWhenPositive(c.lblTxtLastSave.Width, c.FrameInformations.Width - c.lblTxtLastSave.Left - 100);
    c.lblTxtCreation.Width = c.lblTxtLastSave.Width;
    SetWhenPositive(c.lvLogs.Height, c.FrameLogs.Height - c.lvLogs.Top - 100);
    // The search row is placed from the right edge leftward. At width 11700 the button goes to
    // 11700 − 1212 − 100 = 10388, the check box to 10388 − 1752 − 100 = 8536, and the list to 8536
    // − 2172 − 50 = 6314. The caption goes above the list.
    SetWhenPositive(c.cmdUpdate.Left, width - c.cmdUpdate.Width - 100);
    SetWhenPositive(c.chkMatchCase.Left, c.cmdUpdate.Left - c.chkMatchCase.Width - 100);
    SetWhenPositive(c.lstTxtSearch.Left, c.chkMatchCase.Left - c.lstTxtSearch.Width - 50);
    c.lbllblContents.Left = c.lstTxtSearch.Left;
    // A bar beyond the right edge comes back inside; the panes follow it at the next release.
    if (c.SizeBarV.Left + c.SizeBarV.Width > width && width + c.SizeBarV.Width - 300 > 0)
        c.SizeBarV.Left = width + c.SizeBarV.Width - 300;
    CoverTree(c);
    return c;
}

TrackingControls FollowTrackingSplitter(TrackingControls c, int width) {
    // After a release the tree again ends at the bar. The heights and tops set by the last resize
    // stay as they were.
    c.treeTracking.Width = c.SizeBarV.Left;
    FollowBar(c);
    SetWhenPositive(c.txtStory.Width, width - c.txtStory.Left - 50);
    c.FrameInformations.Left = c.txtStory.Left;
    c.FrameInformations.Width = c.txtStory.Width;
    c.FrameLogs.Left = c.txtStory.Left;
    c.FrameLogs.Width = c.txtStory.Width;
    SetWhenPositive(c.lvLogs.Width, c.FrameLogs.Width - 150);
    // The labels are sized from the history frame's width, which here equals the information
    // frame's, since both were just set from the text.
    SetWhenPositive(c.lblTxtLastSave.Width, c.FrameLogs.Width - c.lblTxtLastSave.Left - 100);
    c.lblTxtCreation.Width = c.lblTxtLastSave.Width;
    c.TabStripLogs.Width = c.lvLogs.Width;
    CoverTree(c);
    return c;
}

int KeepTrackingBarInside(int left, int barWidth, int width) {
    // At width 11700 with a 108-wide bar the largest left is 11700 − 108 − 120 = 11472, and the
    // smallest is 120. When the window is too narrow, for example 300 wide, the largest left is
    // 72, and the max taken last returns 120, keeping the left pane.
    const int most = width - barWidth - kTrackingLeastPane;
    return std::max(std::min(left, most), kTrackingLeastPane);
}

}  // namespace qb
