// Adding an image to the story, and replacing the file of an image slot.
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QSlider>
#include <QTreeWidget>

#include "core/shared_helpers.h"
#include "attachments/attachment_panes.h"
#include "attachments/attachments_services.h"
#include "attachments/image_slots.h"
#include "attachments/picture_file.h"
#include "core/config_metadata_fields.h"
#include "core/config_transmission.h"
#include "core/globals.h"
#include "editor/editor_services.h"
#include "metadata/metadata_services.h"
#include "platform/prompts/prompts.h"
#include "platform/widgets/control_tag.h"
#include "platform/widgets/tree_nodes.h"
#include "shell/frm_quillbox.h"
#include "shell/image_preview_sizing.h"
#include "settings/preferences.h"
#include "core/status_messages.h"
#include "story/attachment_slots.h"
#include "texts/interface_texts.h"
#include "texts/message_texts.h"

namespace qb {

namespace {

// Indexes in the tree's picture list: image nodes, then their keyword children.
constexpr int kImageNodePicture = 2;
constexpr int kKeywordNodePicture = 3;
// The most characters of a caption shown in the metadata thumbnail's tooltip.
constexpr int kTooltipMaximum = 120;

// gImageFile changes only when a file is chosen; a cancel leaves the previous value.
bool ChooseImageFile() {
    const std::optional<QString> chosen = ChooseAttachmentFile(
        gMsgSelectImage, gMsgImageLabel + QStringLiteral(" JPEG (*.jpg,jpeg,zip)|*.jpg;*.jpeg;*.zip"));
    if (!chosen)
        return false;
    gImageFile = *chosen;
    return true;
}

// An exact, case-sensitive comparison of path text with each picture slot's tag, so the same file
// spelled with other case or separators passes.
bool IsAlreadyInASlot(const QString& path) {
    for (const QLabel* picture : MainWindow().Image1) {
        if (Tag(picture) == path)
            return true;
    }
    return false;
}

// A file below or above a size bound is taken only when the user says so.
bool AcceptedSize(qint64 size, int limitKB, const QString& limitLabel) {
    AppPrompts().Beep();
    // The question gives the path, the size in bytes and the bound in KB, then asks whether to
    // add.
    const QString question = gMsgImageLabel + QStringLiteral(": ") + gImageFile + QStringLiteral("\r\n") +
                             gMsgImageSizeLabel + QStringLiteral(": ") + QString::number(size) +
                             QStringLiteral("\r\n") + limitLabel + QStringLiteral(": ") + QString::number(limitKB) +
                             QStringLiteral(" KB\r\n\r\n") + gMsgImageAddLabel;
    return AppPrompts().Message(question, MessageIcon::Question, MessageButtons::YesNo) == PromptAnswer::Yes;
}

// Bounds are in KB and 0 means none. With gMinSizeImage 50, a 40000-byte file is below 51200
// bytes, so the user is asked. The qint64 product keeps the multiplication from overflowing int.
bool SizeWithinBounds() {
    const qint64 size = QFileInfo(gImageFile).size();
    if (gMinSizeImage != 0 && qint64(gMinSizeImage) * 1024 > size &&
        !AcceptedSize(size, gMinSizeImage, gMsgImageSizeMinLabel))
        return false;
    if (gMaxSizeImage != 0 && size > qint64(gMaxSizeImage) * 1024 &&
        !AcceptedSize(size, gMaxSizeImage, gMsgImageSizeMaxLabel))
        return false;
    return true;
}

bool AnyIPTCImport() {
    return gIPTCCaption || gIPTCCredit || gIPTCByline || gIPTCKeywords;
}

// The label of the first mandatory IPTC field the file lacks; empty when none is missing.
QString MissingMandatoryIPTC() {
    // The checks run in order: caption, then credit or by-line, then keywords. The first missing
    // label is returned.
    if (gIPTCDataCaptionAbstract.isEmpty() && gIPTCCaptionAbstractMandatory)
        return gTxtIPTCCaptionAbstract;
    // A mandatory credit is checked only against whichever of credit and by-line is imported. With
    // both on, both must be present.
    if (gIPTCCreditMandatory) {
        if (gIPTCDataCredit.isEmpty() && gIPTCCredit)
            return gTxtIPTCCredit;
        if (gIPTCDataByline.isEmpty() && gIPTCByline)
            return gTxtIPTCByline;
    }
    if (gIPTCDataKeywords.isEmpty() && gIPTCKeywordsMandatory)
        return gTxtIPTCKeywords;
    return QString();
}

bool MandatoryIPTCPresent() {
    // With no import and nothing mandatory, the file is not read and the IPTC globals keep their
    // earlier values. ImportIPTC then returns at once.
    if (!(AnyIPTCImport() || gIPTCCaptionAbstractMandatory || gIPTCCreditMandatory || gIPTCKeywordsMandatory))
        return true;
    // This read also fills the globals and keyword list that ImportIPTC later copies into the
    // slot, so it must come before FillSlot.
    ReadIPTC(gImageFile);
    const QString missing = MissingMandatoryIPTC();
    if (missing.isEmpty())
        return true;
    AppPrompts().Message(QStringLiteral("IPTC - ") + gMsgMandatoryField + QStringLiteral("\r\n") + missing,
                         MessageIcon::Exclamation, MessageButtons::OK);
    return false;
}

// The checks of a chosen file, in order; the first that fails refuses it. Adding also refuses a
// file that a slot already holds. The picture is decoded last, before any slot is touched, so a
// refused or undecodable file leaves the story as it was.
bool CheckImageFile(bool refuseDuplicate, QImage& picture) {
    if (!FileExists(gImageFile)) {
        RefuseFile(gMsgUnknownImage, gImageFile);
        return false;
    }
    // Also sets gImageFileName and possibly gDirImages; a refused folder has already told the
    // user.
    if (!AcceptAttachmentFolder(gImageFile, gImageFileName))
        return false;
    // Only adding refuses a held file; replacing may choose the same file again.
    if (refuseDuplicate && IsAlreadyInASlot(gImageFile)) {
        ShowStatusMessage(gMsgImageAlreadySelected, true);
        AppPrompts().Beep();
        return false;
    }
    // The size is checked first, so a refused size never reads IPTC.
    if (!SizeWithinBounds() || !MandatoryIPTCPresent())
        return false;
    QString error;
    // The loader's error text is shown under the path when decoding fails.
    picture = LoadPictureFile(gImageFile, &error);
    if (picture.isNull()) {
        RefuseFile(gMsgImageLabel, gImageFile + QStringLiteral("\r\n") + error);
        return false;
    }
    return true;
}

// Credit is written before by-line, so with both on the by-line stays. Each entry of
// lstIPTCKeywords, as ReadIPTC left it, becomes a child of node.
void ImportIPTC(frmQuillbox& w, int slot, QTreeWidgetItem* node) {
    if (!AnyIPTCImport())
        return;
    if (gIPTCCaption)
        w.txtImageCaption[slot]->setText(gIPTCDataCaptionAbstract);
    if (gIPTCCredit)
        w.txtImageCredit[slot]->setText(gIPTCDataCredit);
    if (gIPTCByline)
        w.txtImageCredit[slot]->setText(gIPTCDataByline);
    if (gIPTCKeywords) {
        for (int i = 0; i < w.lstIPTCKeywords->count(); ++i)
            SetNodePicture(AddNode(w.treeImages, node, QString(), w.lstIPTCKeywords->item(i)->text()),
                           kKeywordNodePicture);
    }
}

// Puts the accepted file into slot n and its node: the picture, caption and credit from the
// IPTC data by the preferences, the keyword nodes.
void FillSlot(frmQuillbox& w, int n, QTreeWidgetItem* node, const QImage& picture, bool adding) {
    // The slot's controls must be loaded first: for a new slot, Image1[n] and its boxes do not
    // exist before this.
    LoadImageSlotControls(n);
    QLabel* slotPicture = w.Image1[n];
    slotPicture->clear();
    SetTag(slotPicture, QString());
    // Every slot picture starts at slot 0's geometry.
    slotPicture->setGeometry(w.Image1[0]->geometry());
    // Kept disabled while the slot is refilled, then turned on again at the end.
    w.cmdIPTCImage->setEnabled(false);
    w.lblIPTCImage->hide();
    w.lblImageCaption->setEnabled(false);
    w.lblImageCredit->setEnabled(false);
    for (QLineEdit* box : {w.txtImageCaption[n], w.txtImageCredit[n]}) {
        box->clear();
        SetSlotBoxState(box, false);
    }
    // Shown unscaled, with the label sized to the pixmap's device-independent size.
    slotPicture->setScaledContents(false);
    const QPixmap pixmap = QPixmap::fromImage(picture);
    slotPicture->setPixmap(pixmap);
    slotPicture->resize(pixmap.deviceIndependentSize().toSize());
    // The tag holds the path that IsAlreadyInASlot compares.
    SetTag(slotPicture, gImageFile);
    w.txtImageCaption[n]->clear();
    w.txtImageCredit[n]->clear();
    // Only adding counts; a replacement keeps the count.
    if (adding)
        ++gImageCount;

    ImportIPTC(w, n, node);
    // The author fills the credit only when IPTC gave none.
    if (w.txtImageCredit[n]->text().isEmpty() && gImageCreditAuthorByDefault)
        w.txtImageCredit[n]->setText(gAuthor);
    w.lblImageCaption->setEnabled(true);
    w.lblImageCredit->setEnabled(true);
    SetSlotBoxState(w.txtImageCaption[n], true);
    SetSlotBoxState(w.txtImageCredit[n], true);
    ResizeImagePreview();

    // cmdIPTCImage_Click reads this text and tag back.
    node->setText(0, gImageFileName);
    SetNodeTag(node, gImageFile);
    SelectNode(w.treeImages, node);
    node->setExpanded(!gIPTCCollapseKeywords);
    w.cmdIPTCImage->setEnabled(true);
    w.lblIPTCImage->setText(gImageFileName);
    w.lblIPTCImage->show();
}

// What adding and replacing end with: the thumbnail of the metadata panel and its counters.
void ShowInMetadataPanel(frmQuillbox& w) {
    // Out-of-range indexes skip the thumbnail but still update the counters.
    if (gImageIndex >= 0 && gImageIndex < ImageSlotCount()) {
        w.ImageMetadata->setPixmap(w.Image1[gImageIndex]->pixmap());
        w.ImageMetadata->setToolTip(ShortenForDisplay(w.txtImageCaption[gImageIndex]->text(), kTooltipMaximum));
    }
    if (gImagesVisible) {
        w.ImageMetadata->show();
        // The slider shows with two or more images; the count label shows below that.
        w.SliderImagesMetadata->setVisible(gImageCount >= 2);
        w.lblNbImages->setVisible(gImageCount < 2);
    }
    ResizeImageMetadata();
    UpdateMetadataSummary();
    gStoryModified = true;
}

}  // namespace

void AddImage(QString& path) {
    frmQuillbox& w = MainWindow();
    ClearStatusMessage();
    // Without a root nothing is added. The placeholder's slot is the root's next slot number.
    const std::optional<PlaceholderNode> placeholder =
        AddPlaceholderNode(w.treeImages, QStringLiteral("I"), gMsgNewImage, kImageNodePicture);
    if (!placeholder)
        return;
    const int n = placeholder->slot;
    gImageIndex = n;
    QTreeWidgetItem* node = placeholder->node;

    QImage picture;
    // A given path skips the dialog; the comma expression stores it in gImageFile and yields true.
    const bool chosen = path.isEmpty() ? ChooseImageFile() : (gImageFile = path, true);
    if (!chosen || !CheckImageFile(true, picture)) {
        // A refused or cancelled file removes the node and restores the previous selection.
        DropPlaceholderNode(w.treeImages, *placeholder);
        return;
    }

    FillSlot(w, n, node, picture, true);
    gImageIndex = n + 1;
    // The root's tag now names the next slot: an image added to slot 2 leaves "3".
    SetNodeTag(placeholder->root, QString::number(n + 1));
    placeholder->root->setText(0, RootText(gTxtDisplayImages, gImageCount));
    w.lblImageMetadata->hide();
    w.ImagePhoto->hide();
    w.ImageNoPhoto->hide();
    // Set before ShowSelectedImage, which reads gNode.
    gNode = node;
    ShowSelectedImage();
    if (gImageCount == 1) {
        w.lblNbImages->show();
    } else if (gImageCount >= 2) {
        SetImagesSliderCount(gImageCount);
        w.lblNbImages->hide();
    }
    ShowInMetadataPanel(w);
}

void ModifyImage() {
    frmQuillbox& w = MainWindow();
    ClearStatusMessage();
    // Replacing works on the current item; the root only expands.
    gNode = w.treeImages->currentItem();
    if (gNode == nullptr)
        return;
    if (IsRootNode(gNode)) {
        gNode->setExpanded(true);
        return;
    }
    // A keyword child leads to its image node.
    if (NodeKey(gNode).isEmpty() && gNode->parent() != nullptr)
        gNode = gNode->parent();
    QTreeWidgetItem* node = gNode;
    const int n = SlotOf(node);
    gImageIndex = n;

    QImage picture;
    // The dialog always opens, and a file already held elsewhere is allowed.
    if (!ChooseImageFile() || !CheckImageFile(false, picture))
        return;

    // Old keyword nodes go only after the new file passes, so a refused file keeps them.
    // ImportIPTC then adds the new ones.
    qDeleteAll(node->takeChildren());
    node->setExpanded(!gIPTCCollapseKeywords);
    FillSlot(w, n, node, picture, false);
    gNode = node;
    ShowSelectedImage();
    ShowInMetadataPanel(w);
}

}  // namespace qb
