#pragma once

#include "platform/widgets/layout_controls.h"

namespace qb {

// The controls of the images frame, in frame coordinates, and the frame itself (its Width and
// Height are set by the main window layout).
struct ImagesFrameControls {
    LayoutControl FrameImages;
    LayoutControl treeImages, SizeBarHImage, treeOtherFiles, cmdIPTCImage, lblIPTCImage, SizeBarVImage;
    LayoutControl Image1_0, lblImageCredit, txtImageCredit0, lblImageCaption, txtImageCaption0, lblImageInfos;
    LayoutControl lblOtherFileDescription, txtOtherFileDescription0;
};

struct ImagesFrameSettings {
    int clientWidth = 0;         // the main window's client width
    int tabStripWidth = 0;       // width of SSTabDisplay
    bool tabDisplayVisible = true;   // gTabDisplayVisible
    bool otherFilesVisible = true;   // gOtherFilesVisible
    bool imageCurrent = false;       // gImageFile is not empty
};

struct ImagesFrameLayout {
    ImagesFrameControls controls;
    int previewMaxWidth = 0;   // the preview box the pictures are fitted into
    int previewMaxHeight = 0;
};

ImagesFrameLayout LayOutImagesFrame(ImagesFrameControls controls, const ImagesFrameSettings& settings);

// Lays out the inside of the images frame, gives every further slot the place of slot 0 and fits
// the pictures into the preview box.
void ResizeImagesFrame();

}  // namespace qb
