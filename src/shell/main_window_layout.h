#pragma once

#include "platform/widgets/layout_controls.h"

namespace qb {

// The regions of the main window's client area that the window layout places itself, in client
// coordinates.
struct MainWindowControls {
    LayoutControl SSTabDisplay, CoolBarQuillbox, StatusBarQuillbox;
    LayoutControl treePublications, SizeBarH, treeTaxonomy, SizeBar2H, treeKeywords, SizeBarV;
    LayoutControl FrameMetadata, ImageMetadata, lblImageMetadata, ImagePhoto, FrameImages;
};

// Whether each view button of the Tools toolbar is shown.
struct ViewButtons {
    bool Informations = true;
    bool Story = true;
    bool Zoom = true;
    bool Images = true;

    friend bool operator==(const ViewButtons&, const ViewButtons&) = default;
};

struct MainWindowSettings {
    int clientWidth = 0;
    int clientHeight = 0;
    int warningPictureHeight = 0;  // ImageWarningMore(0): the status bar is 50 higher
    bool displayTabBarAllowed = true;  // gPreferencesDisplayTabBarVisible
    bool tabDisplayVisible = true;     // gTabDisplayVisible
    bool toolBarVisible = true;        // gToolBarVisible
    bool statusBarVisible = true;      // gStatusBarVisible
    bool buttonsVisible = false;       // gButtonsVisible
    bool metadataVisible = true;       // gMetadataVisible
    bool textZoomVisible = true;       // gTextZoomVisible
    bool imagesVisible = true;         // gImagesVisible
    bool taxonomyVisible = false;      // gTaxonomyVisible
    bool keywordsVisible = false;      // gKeywordsVisible
    bool autoSizeBarH = true;          // gAutoSizeBarH
    bool autoSizeBar2H = true;         // gAutoSizeBar2H
};

struct MainWindowLayout {
    MainWindowControls controls;
    ViewButtons viewButtons;
    int leftMargin = 0;
    int availableHeight = 0;  // between the cool bar and the status bar, 0 when there is none
};

// The tab strip, the bars, the tree column and the frames' places: everything the window layout
// sets before it hands over to the frames' own layouts.
MainWindowLayout LayOutMainWindow(MainWindowControls controls, ViewButtons buttons,
                                  const MainWindowSettings& settings);

// The metadata frame ends 150 below its last row, the story-type row.
int MetadataFrameHeight(const LayoutControl& lblStoryTypes, const LayoutControl& lstStoryTypes);

// The story frame stands under the metadata frame (1) while the metadata view is offered and
// either chosen or shown, otherwise alone (2).
int StoryFrameMode(bool metadataMenuVisible, bool informationsPressed, bool metadataFrameVisible);

// The client area as the layout measures it, in twips.
struct WorkArea {
    int clientWidth = 0;
    int clientHeight = 0;
    int coolBarHeight = 0;
    int statusBarHeight = 0;
    int statusBarTop = 0;
    int availableHeight = 0;
};
WorkArea MainWindowWorkArea();

// Lays the main window out again: bars, tabs and view buttons, the tree column, then the
// metadata, story and images frames, and the status bar's panels.
void ResizeMainWindow();

// Places the story frame: mode 1 under the metadata frame, mode 2 over the whole work area.
void ResizeStoryFrame(int mode);

}  // namespace qb
