#pragma once

#include "core/window_toolbars.h"
#include "platform/widgets/image_list.h"
#include "platform/widgets/keyed_toolbar.h"

class QToolBar;

namespace qb {

class frmQuillbox;


// Fills the picture lists, builds the cool bar and its toolbars with their buttons, connects
// them to their commands and gives them the pictures of the chosen icon set.
void BuildToolbars(frmQuillbox& window);

// Gives every toolbar button and the images tree their pictures from the icon set that
// gClassicButtons chooses. A button whose key has no picture keeps its own; nothing here fails.
void SetToolbarImages();
void SetToolbarImages(frmQuillbox& window);

// The pictures of the images and other-files trees in the chosen icon set.
const ImageList& TreeImageList(const frmQuillbox& window);

}  // namespace qb
