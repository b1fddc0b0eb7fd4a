#pragma once

#include "platform/widgets/layout_controls.h"

namespace qb {

// The controls of the story search window that its layout places, in twips in the client area.
// The two result lists share one place; both are given here so that both follow.
struct SearchStoriesControls {
    LayoutControl cmdBrowse, lbllblFolder, lblFolder, chkIncludeBackupStories;
    LayoutControl lvStories0, lvStories1;
    LayoutControl cmdOpen, lblStoriesFound, lbllblStoriesFound, lblAllStoriesSelected;
    LayoutControl SizeBarV, lbllblContents, lstTxtSearch, chkMatchCase, cmdSearch;
    LayoutControl FrameOperators, FrameSearchIn, rtfStory, lblCount, cmdCancel;
};

// The window as designed: client area 10425 x 5970.
inline constexpr int kSearchStoriesDesignedWidth = 10425;
inline constexpr int kSearchStoriesDesignedHeight = 5970;
SearchStoriesControls DesignedSearchStoriesControls();

// Places the controls for a client area of clientWidth x clientHeight. The search controls and
// the buttons keep 100 from the right edge, the row of buttons and counts 50 from the bottom; the
// lists fill the space left of the size bar and the preview the space right of it. A size that
// would come out 0 or less is not applied. The bar runs the full height and is kept between the
// include-backups box's right edge and the left edge of the search-in frame (the left limit wins).
void LayOutSearchStories(SearchStoriesControls& c, int clientWidth, int clientHeight);

// Where a dragged size bar comes to rest: within its limits, with the lists, the preview and the
// story counts following it.
void FitSearchStoriesSizeBar(SearchStoriesControls& c, int clientWidth);

}  // namespace qb
