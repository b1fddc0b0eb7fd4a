// Taking an image off the story: its slot is emptied and keeps its number.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTreeWidget>

#include "core/shared_helpers.h"
#include "attachments/attachment_panes.h"
#include "attachments/attachments_services.h"
#include "attachments/image_slots.h"
#include "core/globals.h"
#include "editor/editor_services.h"
#include "metadata/metadata_services.h"
#include "platform/prompts/prompts.h"
#include "platform/widgets/control_tag.h"
#include "platform/widgets/tree_nodes.h"
#include "shell/frm_quillbox.h"
#include "shell/image_preview_sizing.h"
#include "core/status_messages.h"
#include "story/attachment_slots.h"
#include "texts/interface_texts.h"

namespace qb {

namespace {

// Character limit for the thumbnail tooltip built from the caption; ShortenForDisplay turns line
// breaks and tabs into spaces, and a longer caption is cut at its last blank before 120 characters
// and ends with " [...]".
constexpr int kTooltipMaximum = 120;

// Clearing the tag is what makes ImageSlotHoldsImage report the slot as empty; the caption and
// credit labels and boxes are disabled so nothing can be typed into a slot without a picture.
void EmptySlot(frmQuillbox& w, int slot) {
    w.Image1[slot]->clear();
    SetTag(w.Image1[slot], QString());
    w.txtImageCaption[slot]->clear();
    w.txtImageCredit[slot]->clear();
    w.cmdIPTCImage->setEnabled(false);
    w.lblIPTCImage->hide();
    w.lblImageCaption->setEnabled(false);
    SetSlotBoxState(w.txtImageCaption[slot], false);
    w.lblImageCredit->setEnabled(false);
    SetSlotBoxState(w.txtImageCredit[slot], false);
    w.lblImageInfos->hide();
}

// The metadata panel once the last image is gone: its placeholder by the story type.
void ShowNoImage(frmQuillbox& w) {
    w.ImageMetadata->clear();
    w.ImageMetadata->setToolTip(QString());
    w.lblIPTCImage->clear();
    w.lblIPTCImage->hide();
    w.lblImageMetadata->show();
    // Exactly one placeholder shows: ImageNoPhoto when the story type allows no images, ImagePhoto
    // when it does.
    w.ImageNoPhoto->setVisible(!ImagesAllowed());
    w.ImagePhoto->setVisible(ImagesAllowed());
}

}  // namespace

// Works on the tree's current item; the root is refused, and a keyword node stands for its image,
// so removing from a keyword removes the whole image after the user answers Yes.
void RemoveImage() {
    frmQuillbox& w = MainWindow();
    ClearStatusMessage();
    gNode = w.treeImages->currentItem();
    if (gNode == nullptr || IsRootNode(gNode))
        return;
    if (NodeKey(gNode).isEmpty() && gNode->parent() != nullptr)
        gNode = gNode->parent();
    if (AppPrompts().Message(gTxtImageRemove + QLatin1Char(' ') + gNode->text(0), MessageIcon::Question,
                             MessageButtons::YesNo) != PromptAnswer::Yes)
        return;
    gImageIndex = SlotOf(gNode);
    // The slot is emptied only when the node's number falls inside the controls; the node is
    // removed from the tree either way.
    if (gImageIndex >= 0 && gImageIndex < ImageSlotCount())
        EmptySlot(w, gImageIndex);

    QTreeWidgetItem* root = TreeRoot(w.treeImages);
    // The neighbour that gets selected becomes gNode and may be null or the root, which the
    // display steps below check for.
    gNode = RemoveNodeAndSelectNeighbour(w.treeImages, gNode);
    --gImageCount;
    root->setText(0, RootText(gTxtDisplayImages, gImageCount));
    // With 0 or 1 image the slider is not used and the count label shows only for exactly one;
    // with 2 or more the slider range becomes the new count and it sits on the last rank.
    if (gImageCount < 2) {
        w.lblNbImages->setVisible(gImageCount == 1);
    } else {
        SetImagesSliderCount(gImageCount);
        w.lblNbImages->hide();
    }

    // Shows the neighbour's slot in the images view, then copies its picture and shortened caption
    // into the metadata thumbnail.
    ShowSelectedImage();
    if (gNode != nullptr && !IsRootNode(gNode)) {
        gImageIndex = SlotOf(gNode);
        if (gImageIndex >= 0 && gImageIndex < ImageSlotCount()) {
            w.ImageMetadata->setPixmap(w.Image1[gImageIndex]->pixmap());
            w.ImageMetadata->setToolTip(ShortenForDisplay(w.txtImageCaption[gImageIndex]->text(), kTooltipMaximum));
        }
        w.lblIPTCImage->setText(gNode->text(0));
        w.lblIPTCImage->show();
    }
    // No image nodes left: the thumbnail and the IPTC label are cleared and the placeholder for
    // the story type is shown.
    if (root->childCount() == 0)
        ShowNoImage(w);
    // Only while the images are visible in the metadata panel: the thumbnail shows, the slider
    // only for 2 or more images, the count label only for one.
    if (gImagesVisible) {
        w.ImageMetadata->show();
        w.SliderImagesMetadata->setVisible(gImageCount >= 2);
        w.lblNbImages->setVisible(gImageCount < 2 && root->childCount() > 0);
    }
    // Fits whatever picture the thumbnail now holds; it returns at once when the thumbnail is
    // empty.
    ResizeImageMetadata();
    UpdateMetadataSummary();
    gStoryModified = true;
}

}  // namespace qb
