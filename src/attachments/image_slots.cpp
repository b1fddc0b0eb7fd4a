// The image slots: showing one slot at a time in the images view, paging with the slider of
// the metadata panel, and the caption and credit boxes.
#include "attachments/image_slots.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "attachments/attachment_panes.h"
#include "attachments/attachments_services.h"
#include "core/globals.h"
#include "core/shared_helpers.h"
#include "platform/widgets/control_tag.h"
#include "platform/widgets/tree_nodes.h"
#include "attachments/attachment_controls.h"
#include "attachments/image_preview_sizing.h"
#include "attachments/attachment_slots.h"
#include "texts/message_texts.h"

#include <algorithm>
#include <cstdint>

namespace qb {

namespace {

// Character limit for the caption in the slider and thumbnail tooltips, tighter than the 120 used
// for the tree.
constexpr int kSliderTextMaximum = 60;

// Every slot other than `shown` has its picture, caption and credit hidden; a value outside 0 to
// count-1 hides them all.
void ShowSlotAlone(AttachmentControls& w, int shown) {
    for (int i = 0; i < ImageSlotCount(); ++i) {
        w.Image1[i]->setVisible(i == shown);
        w.txtImageCaption[i]->setVisible(i == shown);
        w.txtImageCredit[i]->setVisible(i == shown);
    }
}

}  // namespace

// The caption and credit arrays are indexed with this count too, so they must hold at least as
// many boxes as Image1 holds pictures.
int ImageSlotCount() {
    return static_cast<int>(AttachmentsUi().Image1.size());
}

// A slot number outside the controls reads as empty rather than failing.
bool ImageSlotHoldsImage(int slot) {
    return slot >= 0 && slot < ImageSlotCount() && !Tag(AttachmentsUi().Image1[slot]).isEmpty();
}

void LoadImageSlotControls(int slot) {
    AttachmentControls& w = AttachmentsUi();
    LoadImageSlot(w, slot);
    ConnectSlotBoxes(w.txtImageCaption, &txtImageCaption_Change);
    ConnectSlotBoxes(w.txtImageCredit, &txtImageCredit_Change);
}

// Walks the tree from the root on, skipping the root and keyword nodes (empty key), so with I1
// holding keywords k1, k2 and then I3, rank 1 is I1 and rank 2 is I3; rank 0 or a rank past the
// images gives null.
QTreeWidgetItem* ImageNodeAtRank(int rank) {
    QTreeWidgetItem* root = TreeRoot(AttachmentsUi().treeImages);
    if (root == nullptr)
        return nullptr;
    int count = 0;
    for (QTreeWidgetItemIterator it(root); *it; ++it) {
        if (*it == root || NodeKey(*it).isEmpty())
            continue;
        if (++count == rank)
            return *it;
    }
    return nullptr;
}

void SetImagesSliderCount(int count) {
    QSlider* slider = AttachmentsUi().SliderImagesMetadata;
    const QSignalBlocker quiet(slider);
    slider->setMaximum(count);
    // Maximum and position are both the count, so the slider rests on the last image by rank.
    slider->setValue(count);
}

// Relies on the caller having set gNode; it sets gImageIndex, and for the root or a number outside
// the slots it returns without changing the view.
void ShowSelectedImage() {
    AttachmentControls& w = AttachmentsUi();
    if (gNode == nullptr || IsRootNode(gNode))
        return;
    gImageIndex = SlotOf(gNode);
    if (gImageIndex < 0 || gImageIndex >= ImageSlotCount())
        return;
    ShowSlotAlone(w, gImageIndex);
    const bool holdsImage = ImageSlotHoldsImage(gImageIndex);
    w.cmdIPTCImage->setEnabled(holdsImage);
    w.lblIPTCImage->setVisible(holdsImage);
    w.lblImageCaption->setEnabled(holdsImage);
    w.lblImageCredit->setEnabled(holdsImage);
    SetSlotBoxState(w.txtImageCaption[gImageIndex], holdsImage);
    SetSlotBoxState(w.txtImageCredit[gImageIndex], holdsImage);
    // An empty slot hides the information line and leaves gImageFile as it was.
    if (!holdsImage) {
        w.lblImageInfos->hide();
        return;
    }
    gImageFile = Tag(w.Image1[gImageIndex]);
    // A picture loaded before and gone since: only the information line stays as it was.
    ShowFileInformation(gImageFile);
}

// The slider position is a rank, not a slot: it goes through ImageNodeAtRank, and a rank without a
// node falls back to slot 0; an empty picture leaves the thumbnail and tooltips unchanged.
void SliderImagesMetadata_Change() {
    AttachmentControls& w = AttachmentsUi();
    const int position = w.SliderImagesMetadata->value();
    const QTreeWidgetItem* node = ImageNodeAtRank(position);
    const int slot = node != nullptr ? SlotOf(node) : 0;
    if (slot < 0 || slot >= ImageSlotCount() || w.Image1[slot]->pixmap().isNull())
        return;
    w.ImageMetadata->setPixmap(w.Image1[slot]->pixmap());
    const QString caption = w.txtImageCaption[slot]->text();
    // At position 3 with a caption the slider tooltip reads "3 - " plus the shortened caption;
    // without a caption only the number is set and the thumbnail keeps its previous tooltip.
    if (!caption.isEmpty()) {
        const QString shortened = ShortenForDisplay(caption, kSliderTextMaximum);
        w.ImageMetadata->setToolTip(shortened);
        w.SliderImagesMetadata->setToolTip(QString::number(position) + QStringLiteral(" - ") + shortened);
    } else {
        w.SliderImagesMetadata->setToolTip(QString::number(position));
    }
    ResizeImageMetadata();
}

// Both handlers ignore the slot: any edit in any box marks the story modified.
void txtImageCaption_Change(int /*slot*/) {
    gStoryModified = true;
}

void txtImageCredit_Change(int /*slot*/) {
    gStoryModified = true;
}

}  // namespace qb
