// How the user reaches the image slots: the thumbnail of the metadata panel, the pictures of the
// images view, the images tree and files dropped on the view.
#include <QAction>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSlider>
#include <QTreeWidget>
#include <QUrl>

#include "core/shared_helpers.h"
#include "attachments/attachment_events.h"
#include "attachments/attachment_panes.h"
#include "attachments/attachments_services.h"
#include "attachments/image_slots.h"
#include "core/globals.h"
#include "platform/richtext/vb_keys.h"
#include "platform/screen/twips.h"
#include "platform/desktop/outside_program.h"
#include "platform/desktop/shell_open.h"
#include "platform/widgets/tree_nodes.h"
#include "attachments/attachment_controls.h"
#include "core/window_menus.h"
#include "settings/preferences.h"
#include "core/status_messages.h"
#include "editor/editor_hooks.h"
#include "attachments/attachment_slots.h"
#include "texts/interface_texts.h"

namespace qb {

namespace {

// Value compared with the button argument of the MouseDown handlers; only this one opens the image
// menu.
constexpr int kRightButton = 2;
// Character limit for the caption tooltip of the tree's image nodes.
constexpr int kTooltipMaximum = 120;

// The node a thumbnail click stands for: the one image, or the image the slider shows.
void SelectCurrentImageNode(AttachmentControls& w) {
    QTreeWidgetItem* root = TreeRoot(w.treeImages);
    if (root == nullptr)
        return;
    // A hidden slider means there is at most one image: its first child is selected, or the root
    // when the count or the root's children are zero.
    if (w.SliderImagesMetadata->isHidden()) {
        SelectNode(w.treeImages, gImageCount < 1 || root->childCount() == 0 ? root : root->child(0));
        return;
    }
    // A slider rank without a node leaves the selection as it was.
    if (QTreeWidgetItem* node = ImageNodeAtRank(w.SliderImagesMetadata->value()))
        SelectNode(w.treeImages, node);
}

// Reads the selection back into gNode, switches to the images view, then lets ShowSelectedImage
// pick the slot; for the root it stops after the switch.
void ShowCurrentImage() {
    AttachmentControls& w = AttachmentsUi();
    SelectCurrentImageNode(w);
    gNode = w.treeImages->currentItem();
    if (gNode == nullptr)
        return;
    w.lblIPTCImage->setText(gNode->text(0));
    w.lblIPTCImage->show();
    ShowDisplayView(QStringLiteral("Images"));
    ShowSelectedImage();
}

void OpenImageMenu(bool fromThumbnail) {
    AttachmentControls& attachments = AttachmentsUi();
    MenuControls& menus = MenusUi();
    // From the thumbnail, the tree selection is first moved to the image the thumbnail shows, so
    // the menu acts on that image.
    if (fromThumbnail)
        SelectCurrentImageNode(attachments);
    gNode = attachments.treeImages->currentItem();
    if (gNode == nullptr)
        return;
    const bool locked = StoryIsLocked();
    // On the root or a locked story, Remove and Modify are disabled and the per-image entries
    // hidden; Add stays enabled only when the story is not locked.
    if (IsRootNode(gNode) || locked) {
        menus.mnuPopupImageAdd->setEnabled(!locked);
        menus.mnuPopupImageRemove->setEnabled(false);
        menus.mnuPopupImageModify->setEnabled(false);
        menus.mnuPopupImageSep1->setVisible(false);
        menus.mnuPopupImageIPTC->setVisible(false);
        menus.mnuPopupImageOpen->setVisible(false);
    } else {
        // A keyword node stands for its image, so the menu texts name the image node.
        if (NodeKey(gNode).isEmpty() && gNode->parent() != nullptr)
            gNode = gNode->parent();
        menus.mnuPopupImageRemove->setEnabled(true);
        menus.mnuPopupImageModify->setEnabled(true);
        menus.mnuPopupImageIPTC->setText(gNode->text(0) + QStringLiteral(": ") + gTxtPreferencesIPTCInformations);
        menus.mnuPopupImageSep1->setVisible(true);
        menus.mnuPopupImageIPTC->setVisible(true);
        menus.mnuPopupImageOpen->setText(gNode->text(0) + QStringLiteral(": ") + gTxtImageOpen);
        menus.mnuPopupImageOpen->setVisible(true);
    }
    // Opens the menu at the mouse position without waiting for a choice.
    menus.mnuPopupImage->popup(QCursor::pos());
}

// Called on every mouse move over the tree, so the tooltip is set only when its text changes.
void SetTreeToolTip(QTreeWidget* tree, const QString& text) {
    if (tree->toolTip() != text)
        tree->setToolTip(text);
}

}  // namespace

// ---- Image column of the metadata panel --------------------------------------------------------

void ImageMetadata_Click() {
    // gSimpleClickMargin decides whether a single or a double click opens the image; each pair of
    // handlers acts on exactly one of them.
    if (gSimpleClickMargin)
        ShowCurrentImage();
}

void ImageMetadata_DblClick() {
    if (!gSimpleClickMargin)
        ShowCurrentImage();
}

void ImageMetadata_MouseDown(int button, int /*shift*/, float /*x*/, float /*y*/) {
    if (button == kRightButton)
        OpenImageMenu(true);
}

void ImagePhoto_Click() {
    ImageMetadata_Click();
}

void ImagePhoto_DblClick() {
    ImageMetadata_DblClick();
}

// The right-click menu is offered only when the story type allows images.
void ImagePhoto_MouseDown(int button, int shift, float x, float y) {
    if (ImagesAllowed())
        ImageMetadata_MouseDown(button, shift, x, y);
}

void lblImageMetadata_MouseDown(int button, int shift, float x, float y) {
    if (ImagesAllowed())
        ImageMetadata_MouseDown(button, shift, x, y);
}

// Switches to the images view without changing the tree selection.
void lblImageMetadata_Click() {
    if (gSimpleClickMargin && ImagesAllowed())
        ShowDisplayView(QStringLiteral("Images"));
}

void lblImageMetadata_DblClick() {
    if (!gSimpleClickMargin && ImagesAllowed())
        ShowDisplayView(QStringLiteral("Images"));
}

// ---- Images view ---------------------------------------------------------------------------------

void Image1_DblClick(int /*slot*/) {
    // A double click on any slot's picture runs the IPTC button's handler, whatever the slot.
    cmdIPTCImage_Click();
}

void DropFilesOnImages(const QMimeData& data) {
    // URLs win over text; each local file goes to AddImage, and other URLs are skipped.
    if (data.hasUrls()) {
        for (const QUrl& url : data.urls()) {
            if (!url.isLocalFile())
                continue;
            QString path = url.toLocalFile();
            AddImage(path);
        }
        return;
    }
    if (!data.hasText())
        return;
    // One call per line, the empty ones included: an empty path asks for the file.
    for (QString path : data.text().split(QStringLiteral("\r\n")))
        AddImage(path);
}

// The other-file description is hidden and slot 0's caption and credit are shown before
// ShowSelectedImage picks the slot to show alone.
void treeImages_NodeClick(QTreeWidgetItem* node) {
    AttachmentControls& w = AttachmentsUi();
    ClearStatusMessage();
    w.lblImageInfos->clear();
    w.lblOtherFileDescription->hide();
    for (QLineEdit* box : w.txtOtherFileDescription)
        box->hide();
    w.lblImageCredit->show();
    w.lblImageCaption->show();
    w.txtImageCaption[0]->show();
    w.txtImageCredit[0]->show();
    gNode = node;
    if (gNode == nullptr)
        return;
    // The root stands for its first image; a root without children ends here with the IPTC button
    // disabled.
    if (IsRootNode(gNode)) {
        w.cmdIPTCImage->setEnabled(false);
        w.lblIPTCImage->clear();
        w.lblIPTCImage->hide();
        if (gNode->childCount() == 0)
            return;
        gNode = gNode->child(0);
    }
    // A node with an empty tag stands for its parent image.
    if (NodeTag(gNode).isEmpty() && gNode->parent() != nullptr)
        gNode = gNode->parent();
    w.cmdIPTCImage->setEnabled(true);
    w.lblIPTCImage->setText(gNode->text(0));
    w.lblIPTCImage->show();
    ShowSelectedImage();
}

void treeImages_DblClick() {
    gNode = AttachmentsUi().treeImages->currentItem();
    if (gNode == nullptr)
        return;
    // The root, keyed "I", starts the configured outside images tool, if any; any other node opens
    // its tag as a file when that file exists.
    if (NodeKey(gNode) == QStringLiteral("I")) {
        if (!gDisplayImagesManagingImagesTool.isEmpty())
            StartOutsideProgram(gDisplayImagesManagingImagesTool);
        return;
    }
    if (FileExists(NodeTag(gNode)))
        ShellOpen(NodeTag(gNode));
}

void treeImages_KeyDown(int& keyCode, int /*shift*/) {
    // Key handling is shared with the other attachment trees; RemoveImage and AddImage are passed
    // in as the actions to run.
    AttachmentTreeKeyDown(AttachmentsUi().treeImages, keyCode, RemoveImage);
}

void treeImages_KeyPress(int& keyAscii) {
    AttachmentTreeKeyPress(keyAscii, AddImage);
}

void treeImages_MouseDown(int button, int /*shift*/, float /*x*/, float /*y*/) {
    if (button == kRightButton)
        OpenImageMenu(false);
}

// The x and y of the move come in twips and are turned into pixels for itemAt; moving over no item
// leaves the last tooltip in place.
void treeImages_MouseMove(int /*button*/, int /*shift*/, float x, float y) {
    AttachmentControls& w = AttachmentsUi();
    if (!gImagesTooltips) {
        SetTreeToolTip(w.treeImages, QString());
        return;
    }
    const QPoint at(TwipsToPixels(qRound(x), Qt::Horizontal), TwipsToPixels(qRound(y), Qt::Vertical));
    gNode = w.treeImages->itemAt(at);
    if (gNode == nullptr)
        return;
    // The root shows a fixed text, an image node its caption cut to 120 characters, and a node
    // without a tag no tooltip.
    if (IsRootNode(gNode)) {
        SetTreeToolTip(w.treeImages, gTxtImagesToolTipText);
    } else if (!NodeTag(gNode).isEmpty()) {
        gImageIndex = SlotOf(gNode);
        if (gImageIndex >= 0 && gImageIndex < ImageSlotCount())
            SetTreeToolTip(w.treeImages, ShortenForDisplay(w.txtImageCaption[gImageIndex]->text(), kTooltipMaximum));
    } else {
        SetTreeToolTip(w.treeImages, QString());
    }
}

}  // namespace qb
