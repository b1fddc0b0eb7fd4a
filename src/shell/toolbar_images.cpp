/*
 * Gives the toolbars and the images tree their pictures from one of two icon sets: the 16 by 16
 * lists when gClassicButtons is set, else the 20 by 20 lists. ChosenIconSet picks the four lists.
 * The setters then match each non-separator button's key to a picture number and give the tree
 * root its picture. Calling SetToolbarImages again after gClassicButtons changes switches the set.
 */
#include <QAction>
#include <QTreeWidget>

#include "shell/frm_quillbox.h"
#include "settings/preferences.h"
#include "shell/toolbar_controls.h"

namespace qb {

namespace {

struct IconSet {
    const ImageList& file;
    const ImageList& tools;
    const ImageList& edition;
    const ImageList& trees;
};

IconSet ChosenIconSet(const ToolbarControls& bars) {
    if (gClassicButtons)
        return {bars.ImageList1_16x16, bars.ImageList2_16x16, bars.ImageList3_16x16, bars.ImageListImages_16x16};
    return {bars.ImageList1_20x20, bars.ImageList2_20x20, bars.ImageList3_20x20, bars.ImageListImages_20x20};
}

void GivePictures(KeyedToolbar* toolbar, const ImageList& list) {
    if (!toolbar)
        return;
    toolbar->SetImageList(&list);
    for (QAction* button : toolbar->Buttons()) {
        if (KeyedToolbar::Style(button) == ButtonStyle::Separator)
            continue;
        const int index = list.IndexOf(KeyedToolbar::ButtonKey(button));
        // Picture numbers start at 1. A result of 0 or less means the key has no picture, and the
        // button keeps its image.
        if (index > 0)
            toolbar->SetButtonImage(button, index);
    }
}

constexpr int kPictureTreeRoot = 1;

void GiveTreePictures(QTreeWidget* tree, const ImageList& list) {
    if (!tree)
        return;
    tree->setIconSize(list.ImageSize());
    // Only the first top-level item gets a picture; an empty tree is left as it is.
    if (QTreeWidgetItem* root = tree->topLevelItem(0))
        root->setIcon(0, list.Image(kPictureTreeRoot));
}

}  // namespace

void SetToolbarImages(frmQuillbox& window) {
    const IconSet set = ChosenIconSet(window);
    GivePictures(window.ToolbarFile, set.file);
    GivePictures(window.ToolbarTools, set.tools);
    GivePictures(window.ToolbarEdition, set.edition);
    GiveTreePictures(window.treeImages, set.trees);
}

void SetToolbarImages() {
    if (HasMainWindow())
        SetToolbarImages(MainWindow());
}

const ImageList& TreeImageList(const frmQuillbox& window) {
    return ChosenIconSet(window).trees;
}

}  // namespace qb
