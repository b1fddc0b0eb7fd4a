/*
 * Builds the images frame, its trees and slot 0 of its image and other-file arrays, and the image
 * column in the main window's client area. BuildAttachmentControls makes FrameImages opaque and
 * hidden, fills it, then builds the column and lowers it beneath its siblings. The story and
 * images frames therefore cover the column wherever they overlap it. Each slot array starts with
 * item 0 only.
 */
#include "shell/control_builders.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include "attachments/attachment_controls.h"
#include "platform/widgets/control_factory.h"
#include "platform/widgets/control_pictures.h"
#include "shell/frm_quillbox.h"

namespace qb {

namespace {

// The label is fixed to the picture's size, so the layout never stretches or crops it.
QLabel* NewPicture(QWidget* parent, const QString& name, const QPixmap& picture) {
    auto* label = NewControl<QLabel>(parent, name);
    label->setPixmap(picture);
    label->setFixedSize(picture.size());
    return label;
}

void BuildTrees(AttachmentControls& attachments, QWidget* frame) {
    attachments.treeImages = NewTree(frame, QStringLiteral("treeImages"));
    attachments.SizeBarHImage = NewSplitterBar(frame, QStringLiteral("SizeBarHImage"), Qt::Horizontal);
    attachments.treeOtherFiles = NewTree(frame, QStringLiteral("treeOtherFiles"));
    attachments.cmdIPTCImage = NewControl<QPushButton>(frame, QStringLiteral("cmdIPTCImage"), QStringLiteral("IPTC"));
    attachments.cmdIPTCImage->setEnabled(false);
    // lblIPTCImage and lblImageInfos are PathLabel controls held through their QLabel fields.
    attachments.lblIPTCImage = NewControl<PathLabel>(frame, QStringLiteral("lblIPTCImage"));
    attachments.lblIPTCImage->hide();
    attachments.SizeBarVImage = NewSplitterBar(frame, QStringLiteral("SizeBarVImage"), Qt::Vertical);
}

void BuildSlotZero(AttachmentControls& attachments, QWidget* frame) {
    // Each slot array starts with item 0 alone, named with index 0 from its base name.
    attachments.Image1 = {NewSlotPicture(frame, ControlName(kImage1Name, 0))};
    attachments.lblImageCaption = NewControl<QLabel>(frame, QStringLiteral("lblImageCaption"), QStringLiteral("Caption"));
    attachments.txtImageCaption = {NewSlotBox(frame, ControlName(kImageCaptionName, 0))};
    attachments.lblImageCredit = NewControl<QLabel>(frame, QStringLiteral("lblImageCredit"), QStringLiteral("Credit"));
    attachments.txtImageCredit = {NewSlotBox(frame, ControlName(kImageCreditName, 0))};
    attachments.lblImageInfos = NewControl<PathLabel>(frame, QStringLiteral("lblImageInfos"));
    attachments.lblOtherFileDescription =
        NewControl<QLabel>(frame, QStringLiteral("lblOtherFileDescription"), QStringLiteral("Description"));
    attachments.lblOtherFileDescription->hide();
    attachments.txtOtherFileDescription = {NewSlotBox(frame, ControlName(kOtherFileDescriptionName, 0))};
    attachments.txtOtherFileDescription[0]->hide();
}

// The thumbnail of the current image, its placeholders and counters, and the two icons that
// tell the story carries attachments; what shows among them follows the story.
void BuildImageColumn(AttachmentControls& attachments, QWidget* area) {
    attachments.ImageMetadata = NewControl<QLabel>(area, QStringLiteral("ImageMetadata"));
    attachments.ImageMetadata->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    attachments.lblImageMetadata =
        NewControl<QLabel>(area, QStringLiteral("lblImageMetadata"), QStringLiteral("Photo"));
    attachments.lblImageMetadata->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The column is narrow: the rules of the story type wrap to its width.
    attachments.lblImageMetadata->setWordWrap(true);
    attachments.SliderImagesMetadata = NewControl<QSlider>(area, QStringLiteral("SliderImagesMetadata"), Qt::Horizontal);
    // The slider's image counter starts at 1.
    attachments.SliderImagesMetadata->setMinimum(1);
    attachments.SliderImagesMetadata->hide();
    attachments.lblNbImages = NewControl<QLabel>(area, QStringLiteral("lblNbImages"));
    attachments.lblNbImages->hide();
    attachments.ImagePhoto = NewPicture(area, QStringLiteral("ImagePhoto"), PhotoPicture());
    attachments.ImageNoPhoto = NewPicture(area, QStringLiteral("ImageNoPhoto"), NoPhotoPicture());
    // Of the two placeholders, the photo one shows at first and the no-photo one is hidden.
    attachments.ImageNoPhoto->hide();
    attachments.ImageOtherFiles[0] =
        NewPicture(area, ControlName(QStringLiteral("ImageOtherFiles"), 0), AttachedPhotosPicture());
    attachments.ImageOtherFiles[1] =
        NewPicture(area, ControlName(QStringLiteral("ImageOtherFiles"), 1), AttachedFilesPicture());
    attachments.lblOtherFiles = NewControl<QLabel>(area, QStringLiteral("lblOtherFiles"));
    for (QWidget* hidden : {static_cast<QWidget*>(attachments.ImageOtherFiles[0]),
                            static_cast<QWidget*>(attachments.ImageOtherFiles[1]),
                            static_cast<QWidget*>(attachments.lblOtherFiles)})
        hidden->hide();
    // The column belongs to the Informations view, beside the metadata frame. It lies beneath the
    // story and images frames, which reach over its place in the other views and cover it there,
    // whatever of it the story shows.
    QWidget* column[] = {attachments.lblOtherFiles, attachments.ImageOtherFiles[1],
                               attachments.ImageOtherFiles[0], attachments.ImageNoPhoto,
                               attachments.ImagePhoto, attachments.lblNbImages,
                               attachments.SliderImagesMetadata, attachments.lblImageMetadata,
                               attachments.ImageMetadata};
    // Lowered in reverse order of creation: each lower() puts its widget at the bottom, so
    // ImageMetadata, lowered last, ends lowest. The column keeps its own stacking, first created
    // lowest, beneath every other sibling.
    for (QWidget* control : column)
        control->lower();
}

}  // namespace

void BuildAttachmentControls(frmQuillbox& window) {
    AttachmentControls& attachments = window;
    QWidget* area = ClientArea(window);
    // FrameImages is built before its contents, which take it as their parent.
    attachments.FrameImages = NewControl<QFrame>(area, QStringLiteral("FrameImages"));
    attachments.FrameImages->setFrameShape(QFrame::NoFrame);
    attachments.FrameImages->setAutoFillBackground(true);  // it covers the image column
    attachments.FrameImages->hide();
    BuildTrees(attachments, attachments.FrameImages);
    BuildSlotZero(attachments, attachments.FrameImages);
    // The column goes in the client area, not in FrameImages, so hiding the frame does not hide
    // the column.
    BuildImageColumn(attachments, area);
}

}  // namespace qb
