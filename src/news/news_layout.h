#pragma once

#include <array>

#include "platform/widgets/layout_controls.h"

namespace qb {

// The places of a news window's controls in its client area, in twips.
struct NewsControls {
    LayoutControl lvNewsML, SizeBarV, rtfNewsML, FrameStatus;
    LayoutControl lblLog, rtfLog, lblLocation, rtfLocation, lblOrganization, rtfOrganization;
    LayoutControl cmdCopySelection, cmdSortSelectedNews, StatusBarNews;
    int panelWidth = 2617;  // each of the four status panels

    friend bool operator==(const NewsControls&, const NewsControls&) = default;
};

// The window as designed, for a client area of kNewsDesignedWidth × kNewsDesignedHeight.
inline constexpr int kNewsDesignedWidth = 10470;
inline constexpr int kNewsDesignedHeight = 6270;
NewsControls DesignedNewsControls();

// The resize of the window: list, splitter and item pane side by side, the legend, the three
// small panes and the buttons along the bottom above the status bar, the panes sharing the
// width left of the buttons. A size or position computed as 0 or less is not set: the control
// keeps what it had.
NewsControls LayOutNews(NewsControls controls, int clientWidth, int clientHeight);

// What follows the splitter when it is let go: the list's width, the item pane's place and width.
NewsControls FollowNewsSplitter(NewsControls controls, int clientWidth);

// ---- Columns of the news list ---------------------------------------------------------------
inline constexpr int kNewsColumnCount = 8;  // the eighth, the raw date, is never shown
using NewsColumnWidths = std::array<int, kNewsColumnCount>;  // [k - 1] = column k, twips

// The headline and slug-line columns share what the other shown columns leave of the list
// (less a margin of 60); with the slug line hidden, the headline takes it all. When nothing is
// left the headline takes the slug line's width.
NewsColumnWidths SizeNewsColumns(NewsColumnWidths widths, int listWidth, bool slugShown);

// The least width a title column (the headline, and the slug line when shown) opens with: a
// headline of a few words reads whole.
inline constexpr int kNewsReadableTitleWidth = 2400;

// The list's width when the window opens without a place stored for its splitter: the other
// shown columns, the margin SizeNewsColumns keeps, and a readable width for each title column;
// never narrower than designed.
int NewsListWidthForTitles(const NewsColumnWidths& widths, bool slugShown);

// The splitter put right of a list of that width, the item pane following it; the client width
// the window needs for the item pane to keep its designed width beside the list.
NewsControls OpenNewsSplitter(NewsControls controls, int listWidth);
int NewsClientWidthBeside(const NewsControls& controls);

// The width a column takes when its Columns entry is switched on (columns 4 to 7).
int NewsColumnOnWidth(int column);

}  // namespace qb
