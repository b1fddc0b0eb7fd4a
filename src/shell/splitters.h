#pragma once

#include "platform/widgets/layout_controls.h"

class QFrame;

namespace qb {

class frmQuillbox;

// The seven splitter bars of the main window. A bar follows the pointer while the left button
// alone drags it; on release it is kept inside its container, so that both panes keep at least
// kSplitterMinPane, and the panes on both sides are laid out again. Positions are in twips, in
// the coordinates of the bar's container.
inline constexpr int kSplitterMinPane = 300;

// A position kept between the lowest and the highest allowed; the lowest wins when the container
// is too small for both.
int ClampSplitter(int position, int lowest, int highest);

// ---- Release of each bar, as pure steps on the controls around it ----------------------------

// SizeBarV, between the tree column and the metadata frame.
struct SizeBarVControls {
    LayoutControl SizeBarV, treePublications, treeTaxonomy, SizeBarH, treeKeywords, SizeBar2H;
    LayoutControl FrameMetadata, cmdMetadataTooltip, ImageMetadata;
};
struct SizeBarVSettings {
    int innerWidth = 0;
    int tabStripWidth = 0;
    bool tabDisplayVisible = true;  // gTabDisplayVisible
    bool imagesVisible = true;      // gImagesVisible
};
SizeBarVControls ReleaseSizeBarV(SizeBarVControls controls, const SizeBarVSettings& settings);

// SizeBarH and SizeBar2H, between the trees of the column.
struct TreeColumnControls {
    LayoutControl SizeBarH, SizeBar2H, treePublications, treeTaxonomy, treeKeywords;
};
struct TreeColumnSettings {
    int innerHeight = 0;
    int coolBarHeight = 0;
    int statusBarTop = 0;
    int statusBarHeight = 0;
    bool statusBarVisible = true;
    bool taxonomyVisible = false;  // gTaxonomyVisible
    bool keywordsVisible = false;  // gKeywordsVisible
};
TreeColumnControls ReleaseSizeBarH(TreeColumnControls controls, const TreeColumnSettings& settings);
TreeColumnControls ReleaseSizeBar2H(TreeColumnControls controls, const TreeColumnSettings& settings);

// SizeBar3H, between the notes and the multiple clipboard of the story frame.
struct NotesControls {
    LayoutControl SizeBar3H, treeNotes, treeClipboard, FrameStory;
};
NotesControls ReleaseSizeBar3H(NotesControls controls);

// SizeBarVText, between the captions and the parts of the story frame: its new Left.
int ReleasedSizeBarVTextLeft(const LayoutControl& bar, const LayoutControl& frameStory);

// SizeBarHImage, between the images and the other files of the images frame.
struct AttachmentTreesControls {
    LayoutControl SizeBarHImage, treeImages, treeOtherFiles, cmdIPTCImage;
};
AttachmentTreesControls ReleaseSizeBarHImage(AttachmentTreesControls controls);

// SizeBarVImage, between the trees and the preview of the images frame: its new Left.
int ReleasedSizeBarVImageLeft(const LayoutControl& bar, const LayoutControl& frameImages);

// ---- Event handlers -----------------------------------------------------------------------------
// button: 1 left, 2 right, 4 middle (the buttons held); shift: 1 Shift, 2 Ctrl, 4 Alt; x and y
// in twips from the bar's top-left corner.
void SizeBarV_MouseMove(int button, int shift, float x, float y);
void SizeBarV_MouseUp(int button, int shift, float x, float y);
void SizeBarH_MouseMove(int button, int shift, float x, float y);
void SizeBarH_MouseUp(int button, int shift, float x, float y);
void SizeBar2H_MouseMove(int button, int shift, float x, float y);
void SizeBar2H_MouseUp(int button, int shift, float x, float y);
void SizeBar3H_MouseMove(int button, int shift, float x, float y);
void SizeBar3H_MouseUp(int button, int shift, float x, float y);
void SizeBarVText_MouseMove(int button, int shift, float x, float y);
void SizeBarVText_MouseUp(int button, int shift, float x, float y);
void SizeBarHImage_MouseMove(int button, int shift, float x, float y);
void SizeBarHImage_MouseUp(int button, int shift, float x, float y);
void SizeBarVImage_MouseMove(int button, int shift, float x, float y);
void SizeBarVImage_MouseUp(int button, int shift, float x, float y);

// Sends the mouse events of the window's splitter bars to their handlers.
void ConnectSplitters(frmQuillbox& window);

}  // namespace qb
