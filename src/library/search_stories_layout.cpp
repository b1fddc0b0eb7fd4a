/*
 * Computes the search window's control rectangles from the client size in twips, working on a
 * SearchStoriesControls value and touching no widgets. LayOutSearchStories anchors the search
 * controls to the right margin, sizes the lists and the preview from the size bar, then clamps the
 * bar and places both panes again. FitSearchStoriesSizeBar repeats only the clamp and pane steps
 * after a drag. The panes must be placed after the clamp, since they read the bar's edges.
 */
#include "library/search_stories_layout.h"

namespace qb {

namespace {

constexpr int kRightMargin = 100;
constexpr int kGap = 50;

// The preview starts at the bar's right edge and runs to the right margin.
void PlaceRightPane(SearchStoriesControls& c, int clientWidth) {
    c.rtfStory.Left = c.SizeBarV.Right();
    SetWhenPositive(c.rtfStory.Width, clientWidth - c.rtfStory.Left - kRightMargin);
}

// The folder label and the lists end where the bar starts.
void PlaceLeftPane(SearchStoriesControls& c) {
    SetWhenPositive(c.lblFolder.Width, c.SizeBarV.Left - c.lblFolder.Left);
    SetWhenPositive(c.lvStories0.Width, c.SizeBarV.Left - c.lvStories0.Left);
    c.lvStories1.Width = c.lvStories0.Width;
}

// The right limit tests the bar's left edge: a bar that starts at or left of the frame may
// overlap it by its own width. The left limit comes last and so wins.
void KeepSizeBarWithinLimits(SearchStoriesControls& c) {
    // Example: with the frame at 5280 and the bar 60 wide, a bar dragged to 6000 is pulled back to
    // 5220, while a bar at exactly 5280 stays where it is.
    const int rightLimit = c.FrameSearchIn.Left - c.SizeBarV.Width;
    if (c.SizeBarV.Left > c.FrameSearchIn.Left && rightLimit > 0)
        c.SizeBarV.Left = rightLimit;
    // A bar left of the include-backups box's right edge is pushed to that edge, even past the
    // right limit just applied.
    const int leftLimit = c.chkIncludeBackupStories.Right();
    if (leftLimit > c.SizeBarV.Left)
        c.SizeBarV.Left = leftLimit;
}

void PlaceCount(SearchStoriesControls& c) {
    c.lblCount.Left = c.rtfStory.Left;
    // With the designed cancel button at 8880 and the preview at 5280, the count label gets 8880 −
    // 5280 − 50 = 3550 twips.
    SetWhenPositive(c.lblCount.Width, c.cmdCancel.Left - c.rtfStory.Left - kGap);
}

LayoutControl At(int left, int top, int width, int height) {
    return {left, top, width, height, true};
}

}  // namespace

SearchStoriesControls DesignedSearchStoriesControls() {
    SearchStoriesControls c;
    c.cmdBrowse = At(120, 360, 1455, 315);
    c.lbllblFolder = At(1680, 120, 564, 192);
    c.lblFolder = At(1680, 360, 3492, 372);
    c.chkIncludeBackupStories = At(120, 840, 3852, 195);
    c.lvStories0 = At(120, 1080, 5052, 4452);
    c.lvStories1 = At(120, 1080, 5052, 4452);
    c.cmdOpen = At(120, 5580, 1455, 315);
    c.lblStoriesFound = At(1680, 5640, 2628, 312);
    c.lbllblStoriesFound = At(4440, 5640, 720, 312);
    c.lblAllStoriesSelected = At(4920, 5640, 3480, 312);
    c.lblAllStoriesSelected.Visible = false;
    c.SizeBarV = At(5160, 0, 60, 2295);
    c.lbllblContents = At(5280, 120, 1728, 192);
    c.lstTxtSearch = At(5280, 360, 2892, 288);
    // Beside the search text, between the search command above and the operators' frame below.
    c.chkMatchCase = At(8280, 435, 2052, 210);
    c.cmdSearch = At(8880, 120, 1455, 315);
    c.FrameOperators = At(5280, 650, 5052, 420);
    c.FrameSearchIn = At(5280, 1080, 5052, 972);
    c.rtfStory = At(5280, 2160, 5052, 3372);
    c.lblCount = At(5280, 5520, 3492, 312);
    c.cmdCancel = At(8880, 5580, 1455, 315);
    return c;
}

void LayOutSearchStories(SearchStoriesControls& c, int clientWidth, int clientHeight) {
    const int sw = clientWidth;
    const int sh = clientHeight;
    c.SizeBarV.Top = 0;
    c.SizeBarV.Height = sh;
    // For the designed width 10425, this gives 10425 − 1455 − 100 = 8870.
    SetWhenPositive(c.cmdSearch.Left, sw - c.cmdSearch.Width - kRightMargin);
    SetWhenPositive(c.FrameSearchIn.Left, sw - c.FrameSearchIn.Width - kRightMargin);
    c.FrameOperators.Left = c.FrameSearchIn.Left;
    c.lbllblContents.Left = c.FrameSearchIn.Left;
    c.lstTxtSearch.Left = c.FrameSearchIn.Left;
    c.chkMatchCase.Left = c.lstTxtSearch.Right() + kGap;
    // This first pass uses the bar where it stands; the pass after KeepSizeBarWithinLimits
    // corrects the panes if the bar is moved.
    PlaceRightPane(c, sw);
    c.cmdCancel.Left = c.cmdSearch.Left;
    PlaceLeftPane(c);

    SetWhenPositive(c.cmdOpen.Top, sh - c.cmdOpen.Height - kGap);
    c.lblStoriesFound.Top = c.cmdOpen.Top;
    c.lbllblStoriesFound.Top = c.lblStoriesFound.Top;
    c.cmdCancel.Top = c.cmdOpen.Top;
    // The lists and the preview leave room for one button row and a gap above and below it. For
    // height 5970 with the lists at 1080: 5970 − 1080 − 315 − 100 = 4475.
    SetWhenPositive(c.lvStories0.Height, sh - c.lvStories0.Top - c.cmdOpen.Height - 2 * kGap);
    c.lvStories1.Height = c.lvStories0.Height;
    SetWhenPositive(c.rtfStory.Height, sh - c.rtfStory.Top - c.cmdOpen.Height - 2 * kGap);

    KeepSizeBarWithinLimits(c);
    PlaceRightPane(c, sw);
    PlaceLeftPane(c);

    c.lblAllStoriesSelected.Left = c.lbllblStoriesFound.Right() + kGap;
    c.lblAllStoriesSelected.Top = c.lblStoriesFound.Top;
    c.lblCount.Top = c.cmdCancel.Top;
    PlaceCount(c);
}

void FitSearchStoriesSizeBar(SearchStoriesControls& c, int clientWidth) {
    KeepSizeBarWithinLimits(c);
    PlaceRightPane(c, clientWidth);
    PlaceLeftPane(c);
    PlaceCount(c);
}

}  // namespace qb
