/*
 * Turns a story type's image limits into the state of the images view. It sets whether the view's
 * tab, menu item, toolbar button and image-column controls are offered, and which picture stands
 * for the rules when the story has no image. It also writes the rules text into the images frame's
 * title.
 */
#include "attachments/story_type_images.h"

#include <QAction>
#include <QLabel>
#include <QSlider>
#include <QTabBar>
#include <QTreeWidget>

#include "attachments/attachment_controls.h"
#include "core/globals.h"
#include "core/window_controls.h"
#include "editor/editor_hooks.h"
#include "metadata/story_types.h"
#include "platform/widgets/control_props.h"
#include "platform/widgets/keyed_toolbar.h"
#include "core/config_transmission.h"
#include "texts/interface_texts.h"

namespace qb {

namespace {

void OfferImagesView(AttachmentControls& w, bool offered) {
    DisplayUi().SSTabDisplay->setTabVisible(kTabImages, offered);
    SetEnabledState(MenusUi().mnuDisplayImages, offered);
    SetEnabledState(ToolbarsUi().ToolbarTools->Button(QStringLiteral("Images")), offered);
    for (QWidget* control : {static_cast<QWidget*>(w.ImageMetadata), static_cast<QWidget*>(w.SliderImagesMetadata),
                             static_cast<QWidget*>(w.lblNbImages)})
        control->setEnabled(offered);
    // When the view is withdrawn while its tree shows, the display switches to the Informations
    // view.
    if (!offered && w.treeImages->isVisibleTo(w.treeImages->window()))
        ShowDisplayView(QStringLiteral("Informations"));
}

bool StoryHasNoImage(const AttachmentControls& w) {
    const int roots = w.treeImages->topLevelItemCount();
    // No root, or a single root without children, means no image.
    return roots == 0 || (roots == 1 && w.treeImages->topLevelItem(0)->childCount() == 0);
}

void ApplyImageRules(AttachmentControls& w, const ImageLimits& limits) {
    // With gImagesVisible false nothing here changes; ApplyStoryTypeImages still sets the frame
    // title.
    if (!gImagesVisible) return;
    OfferImagesView(w, limits.imagesViewShown);
    SetCaption(w.lblImageMetadata, ImageRulesCaption(limits));
    if (StoryHasNoImage(w)) {
        w.lblImageMetadata->show();
        w.ImageMetadata->hide();
        // A maximum of 0 shows ImageNoPhoto instead of ImagePhoto.
        const bool none = limits.maximum == 0;
        w.ImagePhoto->setVisible(!none);
        w.ImageNoPhoto->setVisible(none);
    }
}

}  // namespace

bool StoryHasOtherFiles() {
    const QTreeWidget* tree = AttachmentsUi().treeOtherFiles;
    const QTreeWidgetItem* filesRoot = tree->topLevelItemCount() > 0 ? tree->topLevelItem(0) : nullptr;
    // A second root counts, as does any file under the first root.
    return tree->topLevelItemCount() > 1 || (filesRoot && filesRoot->childCount() > 0);
}

void ApplyStoryTypeImages(const ImageLimits& limits) {
    AttachmentControls& w = AttachmentsUi();
    ApplyImageRules(w, limits);
    // The frame draws no caption of its own; its title carries the rules for whoever shows them.
    w.FrameImages->setWindowTitle(ImagesFrameCaption(limits, gMinSizeImage, gMaxSizeImage));
}

}  // namespace qb
