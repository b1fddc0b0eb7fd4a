/*
 * Computes the library window's control places in twips: the designed set, a pass for a new window
 * size, and a pass after the horizontal size bar is dropped. The two passes take and return the
 * whole MyStoriesControls by value and both end in FollowSizeBar, which hangs the preview, button
 * row, lists and check box off the bar's top.
 */
#include "library/my_stories_layout.h"

namespace qb {

namespace {

LayoutControl At(int left, int top, int width, int height) {
    // Every designed control starts visible.
    return LayoutControl{left, top, width, height, true};
}

// What follows the size bar, on a resize and when the bar is let go: the preview below it, the
// button row, the lists and the include-backups box above it.
void FollowSizeBar(MyStoriesControls& c) {
    // Each step uses the one before, so the order matters: with the bar at 4560 and height 40, the
    // preview starts at 4600; with lblHelp at 5880 its height is 1230, cmdOpen sits at 4235 and
    // the lists get 3585.
    c.rtfStory.Top = c.SizeBarH.Top + c.SizeBarH.Height;
    SetWhenPositive(c.rtfStory.Height, c.lblHelp.Top - c.rtfStory.Top - 50);
    SetWhenPositive(c.cmdOpen.Top, c.rtfStory.Top - c.cmdOpen.Height - 50);
    c.cmdXML.Top = c.cmdOpen.Top;
    c.cmdRemove.Top = c.cmdOpen.Top;
    c.cmdArchives0.Top = c.cmdOpen.Top;
    c.cmdArchives1.Top = c.cmdOpen.Top;
    SetWhenPositive(c.lvStories0.Height, c.cmdOpen.Top - c.lvStories0.Top - 50);
    c.lvStories1.Height = c.lvStories0.Height;
    SetWhenPositive(c.chkIncludeBackupStories.Top, c.SizeBarH.Top - c.SizeBarH.Height - c.chkIncludeBackupStories.Height);
}

}  // namespace

MyStoriesControls DesignedMyStoriesControls() {
    MyStoriesControls c;
    // Each caption ends where the next line begins: none lies on the one below it.
    c.lblPersonal0 = At(120, 120, 5052, 240);
    c.lblPersonal1 = At(120, 360, 5052, 240);
    c.lblArchives0 = At(5280, 120, 5052, 240);
    c.lblArchives1 = At(5280, 360, 5052, 240);
    c.lvStories0 = At(120, 600, 5052, 3492);
    c.lvStories1 = At(5280, 600, 5052, 3492);
    c.cmdOpen = At(120, 4200, 1332, 315);
    c.cmdXML = At(1560, 4200, 612, 315);
    c.chkIncludeBackupStories = At(2280, 4320, 3732, 195);
    c.cmdArchives0 = At(4680, 4164, 492, 320);
    c.cmdArchives1 = At(5280, 4164, 492, 320);
    c.cmdRemove = At(9000, 4200, 1332, 315);
    c.SizeBarH = At(3600, 4560, 3300, 40);
    c.rtfStory = At(120, 4560, 10212, 1212);
    c.lblCount = At(120, 5880, 1452, 648);
    c.lblHelp = At(1680, 5880, 6372, 648);
    c.lblSearchStories = At(8040, 6000, 2292, 192);
    c.cmdCancel = At(9000, 6240, 1332, 315);
    return c;
}

MyStoriesControls LayOutMyStories(MyStoriesControls c, int sw, int sh) {
    // The size bar always spans the full width from the left edge.
    c.SizeBarH.Left = 0;
    c.SizeBarH.Width = sw;
    // The lists split the width left after 300 twips: a width of 10500 gives each 5100, and list 1
    // starts at 120 + 5100 + 50 = 5270.
    if (sw - 300 > 0)
        c.lvStories0.Width = WholeDiv(sw - 300, 2);
    c.lvStories1.Left = c.lvStories0.Left + c.lvStories0.Width + 50;
    c.lvStories1.Width = c.lvStories0.Width;
    c.lblPersonal0.Width = c.lvStories0.Width;
    c.lblPersonal1.Width = c.lvStories0.Width;
    for (LayoutControl* label : {&c.lblArchives0, &c.lblArchives1}) {
        label->Left = c.lvStories1.Left;
        label->Width = c.lvStories1.Width;
    }
    // The left arrow button ends at list 0's right edge; the right one starts 50 inside list 1.
    SetWhenPositive(c.cmdArchives0.Left, c.lvStories0.Left + c.lvStories0.Width - c.cmdArchives0.Width);
    c.cmdArchives1.Left = c.lvStories1.Left + 50;
    SetWhenPositive(c.rtfStory.Width, sw - 250);
    SetWhenPositive(c.cmdCancel.Left, sw - c.cmdCancel.Width - 100);
    c.cmdRemove.Left = c.cmdCancel.Left;
    SetWhenPositive(c.lblSearchStories.Left, sw - c.lblSearchStories.Width - 100);
    SetWhenPositive(c.lblHelp.Width, c.lblSearchStories.Left - c.lblHelp.Left - 50);
    // The bottom rows come from the height; FollowSizeBar runs last because it needs lblHelp.Top
    // as set here.
    SetWhenPositive(c.lblHelp.Top, sh - c.lblHelp.Height - 100);
    c.lblCount.Top = c.lblHelp.Top;
    SetWhenPositive(c.cmdCancel.Top, sh - c.cmdCancel.Height - 100);
    SetWhenPositive(c.lblSearchStories.Top, c.cmdCancel.Top - c.lblSearchStories.Height - 50);
    FollowSizeBar(c);
    return c;
}

MyStoriesControls DropMyStoriesSizeBar(MyStoriesControls c) {
    // The dropped bar is kept between the lists' top and the help text: above the lists it moves
    // to 500 below their top, past lblHelp to 200 above it.
    if (c.lvStories0.Top > c.SizeBarH.Top)
        c.SizeBarH.Top = c.lvStories0.Top + 500;
    if (c.SizeBarH.Top > c.lblHelp.Top)
        c.SizeBarH.Top = c.lblHelp.Top - 200;
    FollowSizeBar(c);
    return c;
}

}  // namespace qb
