#pragma once

#include "editor/story_frame_geometry.h"

namespace qb {

// The picture box of the image column beside the metadata frame, in twips (its width is a
// distance of the story frame too: kImageColumnWidth).
inline constexpr int kImageColumnHeight = 1500;

// The preview box of the images frame in twips: the size the images-frame layout gave slot 0,
// which every slot's picture is fitted into.
extern int gImagePreviewMaxWidth;
extern int gImagePreviewMaxHeight;

struct PictureSize {
    int Width = 0;
    int Height = 0;

    friend bool operator==(const PictureSize&, const PictureSize&) = default;
};

// The size a picture is shown at in a box: its own size when it fits, otherwise the largest
// size of the same proportions that fits, so that it is never distorted nor drawn past the box.
// A picture without width or height is left as it is.
PictureSize FitPictureInBox(PictureSize picture, PictureSize box);

// Fits the picture of every image slot into the preview box, then the image-metadata picture.
void ResizeImagePreview();

// Fits the image-metadata picture into its 2250 by 1500 box; nothing happens when it holds no
// picture. The picture stays anchored at the control's top-left corner.
void ResizeImageMetadata();

}  // namespace qb
