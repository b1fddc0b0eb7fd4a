#pragma once

#include "platform/widgets/layout_controls.h"

namespace qb {

// The places of the library window's controls in its client area, in twips.
struct MyStoriesControls {
    LayoutControl lblPersonal0, lblPersonal1, lblArchives0, lblArchives1;
    LayoutControl lvStories0, lvStories1;
    LayoutControl cmdOpen, cmdXML, chkIncludeBackupStories, cmdArchives0, cmdArchives1, cmdRemove;
    LayoutControl SizeBarH, rtfStory, lblCount, lblHelp, lblSearchStories, cmdCancel;

    friend bool operator==(const MyStoriesControls&, const MyStoriesControls&) = default;
};

// The window as designed, for a client area of kMyStoriesDesignedWidth × kMyStoriesDesignedHeight.
inline constexpr int kMyStoriesDesignedWidth = 10485;
inline constexpr int kMyStoriesDesignedHeight = 6600;
MyStoriesControls DesignedMyStoriesControls();

// Lays the controls out for a client area of that size: the lists share the width, the buttons
// and the include-backups box sit above the size bar, the preview runs from the bar to the help
// text, the help, counts and cancel button keep to the bottom. A size or position that would not
// be greater than 0 is not set: the control keeps what it had. The bar itself is never moved
// down or up here.
MyStoriesControls LayOutMyStories(MyStoriesControls controls, int clientWidth, int clientHeight);

// Where the size bar lands when it is let go (not above the lists, not below the help text), and
// the controls that follow it.
MyStoriesControls DropMyStoriesSizeBar(MyStoriesControls controls);

}  // namespace qb
