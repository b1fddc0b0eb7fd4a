/*
 * Lays out the news window's controls in twips, with no widgets involved: each function takes a
 * NewsControls or column-width array by value and returns the changed copy. LayOutNews first calls
 * FollowNewsSplitter, then places the three small panes, the buttons and the status bar against
 * the client size. The designed layout is both the starting point and the floor for the list's
 * opening width. NewsClientWidthBeside undoes the item pane's 120 right margin, so laying out at
 * that width gives the pane exactly its designed width again.
 */
#include "news/news_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/vb/vb_convert.h"

namespace qb {

namespace {

LayoutControl At(int left, int top, int width, int height) {
    return LayoutControl{left, top, width, height, true};
}

}  // namespace

NewsControls DesignedNewsControls() {
    NewsControls c;
    c.lvNewsML = At(120, 600, 5052, 4092);
    c.SizeBarV = At(5160, 720, 108, 2295);
    c.rtfNewsML = At(5280, 600, 5052, 4092);
    c.FrameStatus = At(120, 4680, 3252, 1212);
    c.lblLog = At(3480, 4680, 1692, 240);
    c.rtfLog = At(3480, 4920, 1692, 972);
    c.lblLocation = At(5280, 4680, 1692, 240);
    c.rtfLocation = At(5280, 4920, 1692, 972);
    c.lblOrganization = At(7080, 4680, 1692, 240);
    c.rtfOrganization = At(7080, 4920, 1692, 972);
    c.cmdCopySelection = At(8760, 4800, 1572, 432);
    c.cmdSortSelectedNews = At(8760, 5400, 1572, 432);
    c.StatusBarNews = At(0, 5895, 10470, 375);
    return c;
}

// Designed case: splitter left 5160 and list left 120 give a list width of 5040. The pane starts
// at 5160 + 108 = 5268 and gets 10470 - 5268 - 120 = 5082.
NewsControls FollowNewsSplitter(NewsControls c, int sw) {
    SetWhenPositive(c.lvNewsML.Width, c.SizeBarV.Left - c.lvNewsML.Left);
    c.rtfNewsML.Left = c.SizeBarV.Left + c.SizeBarV.Width;
    SetWhenPositive(c.rtfNewsML.Width, sw - c.rtfNewsML.Left - 120);
    return c;
}

// Every line depends on the list width set by FollowNewsSplitter, so that call must come first.
NewsControls LayOutNews(NewsControls c, int sw, int sh) {
    c = FollowNewsSplitter(c, sw);
    // The buttons keep the list's left margin on the right: 10470 - 1572 - 120 = 8778.
    SetWhenPositive(c.cmdSortSelectedNews.Left, sw - c.cmdSortSelectedNews.Width - c.lvNewsML.Left);
    const int free = c.cmdSortSelectedNews.Left - c.FrameStatus.Left - c.FrameStatus.Width;
    // Designed: free = 8778 - 120 - 3252 = 5406, a third is 1802, and each pane gets 1712 with 30
    // between panes.
    SetWhenPositive(c.rtfLog.Width, WholeDiv(free, 3) - 90);
    c.rtfLocation.Left = c.rtfLog.Width + c.rtfLog.Left + 30;
    c.lblLocation.Left = c.rtfLocation.Left;
    c.rtfLocation.Width = c.rtfLog.Width;
    c.rtfOrganization.Left = c.rtfLocation.Width + c.rtfLocation.Left + 30;
    c.lblOrganization.Left = c.rtfOrganization.Left;
    c.rtfOrganization.Width = c.rtfLocation.Width;
    const int bottom = sh - c.StatusBarNews.Height;
    // Stacked upward from the status bar, so this order matters. Designed: bottom 5895, log top
    // 4893, label top 4653, frame top 4623.
    SetWhenPositive(c.rtfLog.Top, bottom - c.rtfLog.Height - 30);
    SetWhenPositive(c.lblLog.Top, c.rtfLog.Top - c.lblLog.Height);
    SetWhenPositive(c.FrameStatus.Top, c.lblLog.Top - 30);
    c.rtfLocation.Top = c.rtfLog.Top;
    c.lblLocation.Top = c.lblLog.Top;
    c.rtfOrganization.Top = c.rtfLocation.Top;
    c.lblOrganization.Top = c.lblLocation.Top;
    SetWhenPositive(c.cmdSortSelectedNews.Top, bottom - c.cmdSortSelectedNews.Height - 30);
    // This uses the frame's height, not its new top. Designed: 5895 - 600 - 1212 - 30 = 4053,
    // which the item pane and splitter then copy.
    SetWhenPositive(c.lvNewsML.Height, bottom - c.lvNewsML.Top - c.FrameStatus.Height - 30);
    c.cmdCopySelection.Left = c.cmdSortSelectedNews.Left;
    // The copy button sits one button height plus 30 above the sort button: 5433 - 432 - 30 =
    // 4971.
    SetWhenPositive(c.cmdCopySelection.Top, c.cmdSortSelectedNews.Top - c.cmdSortSelectedNews.Height - 30);
    c.rtfNewsML.Height = c.lvNewsML.Height;
    c.SizeBarV.Top = c.lvNewsML.Top;
    c.SizeBarV.Height = c.lvNewsML.Height;
    if (sw > 0)
        c.panelWidth = WholeDiv(sw, 4);
    // The status bar itself runs along the bottom, as a bar aligned there does.
    c.StatusBarNews.Left = 0;
    SetWhenPositive(c.StatusBarNews.Width, sw);
    SetWhenPositive(c.StatusBarNews.Top, bottom);
    return c;
}

NewsColumnWidths SizeNewsColumns(NewsColumnWidths w, int listWidth, bool slugShown) {
    // Column 8, w[7], is left out because it is never shown.
    const float rest = float(listWidth) - float(w[0]) - float(w[3]) - float(w[4]) - float(w[5]) - float(w[6]) - 60.0f;
    if (slugShown) {
        if (rest > 0)
            w[2] = int(RoundHalfEven(rest)) / 2;
        w[1] = w[2];
    } else {
        w[2] = 0;
        if (rest > 0)
            w[1] = int(RoundHalfEven(rest));
    }
    return w;
}

int NewsListWidthForTitles(const NewsColumnWidths& w, bool slugShown) {
    // Example: with other columns summing to 2000 and the slug shown, 2060 + 4800 = 6860. This is
    // never less than 5052.
    const int others = w[0] + w[3] + w[4] + w[5] + w[6] + 60;
    const int titles = (slugShown ? 2 : 1) * kNewsReadableTitleWidth;
    return std::max(DesignedNewsControls().lvNewsML.Width, others + titles);
}

NewsControls OpenNewsSplitter(NewsControls c, int listWidth) {
    // The item pane's width is left unchanged; a later FollowNewsSplitter or LayOutNews sizes it.
    c.lvNewsML.Width = listWidth;
    c.SizeBarV.Left = c.lvNewsML.Left + listWidth;
    c.rtfNewsML.Left = c.SizeBarV.Left + c.SizeBarV.Width;
    return c;
}

int NewsClientWidthBeside(const NewsControls& c) {
    // The 120 matches the margin FollowNewsSplitter subtracts, so the pane regains exactly 5052.
    return c.rtfNewsML.Left + DesignedNewsControls().rtfNewsML.Width + 120;
}

// Any column outside 4 to 7 gives 0.
int NewsColumnOnWidth(int column) {
    switch (column) {
    case 4: return 800;
    case 5:
    case 6: return 400;
    case 7: return 600;
    default: return 0;
    }
}

}  // namespace qb
