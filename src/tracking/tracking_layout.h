#pragma once

#include "platform/widgets/layout_controls.h"

namespace qb {

// The places of the tracking window's controls, in twips: the tree and its legend on the left,
// the bar, the search row, the details and the history on the right. Controls inside a frame are
// placed in that frame's coordinates.
struct TrackingControls {
    LayoutControl treeTracking, lblTreeTracking, FrameLegend, SizeBarV;
    LayoutControl lbllblContents, lstTxtSearch, chkMatchCase, cmdUpdate;
    LayoutControl FrameInformations, lblTxtCreation, lblTxtLastSave;  // the labels in FrameInformations
    LayoutControl txtStory, Image1, FrameLogs, TabStripLogs, lvLogs;  // the last two in FrameLogs

    friend bool operator==(const TrackingControls&, const TrackingControls&) = default;
};

// The client area as designed, and the controls in it.
inline constexpr int kTrackingDesignedWidth = 11700;
inline constexpr int kTrackingDesignedHeight = 7455;
TrackingControls DesignedTrackingControls();

// The resize of the window for a client area of width × height twips. A guarded size or
// position that would be 0 or less is not set: the control keeps what it had.
TrackingControls LayOutTracking(TrackingControls controls, int width, int height);

// The panes follow the bar when it is let go: widths and lefts only.
TrackingControls FollowTrackingSplitter(TrackingControls controls, int width);

// The left of a bar of `barWidth` held inside a client area `width` wide, with a pane of at least
// kTrackingLeastPane twips on either side when there is room for both, else on the left.
inline constexpr int kTrackingLeastPane = 120;
int KeepTrackingBarInside(int left, int barWidth, int width);

}  // namespace qb
