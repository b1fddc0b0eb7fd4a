/*
 * Reads a story's Images and Files sections into the main window. Each ImageBag or FileBag whose
 * href resolves to an existing, non-hidden absolute path fills the next slot of controls and adds
 * a node under its tree's root. A missing file is reported and skipped. The globals gImageIndex,
 * gImageCount, gOtherFileIndex, gOtherFileCount and gNode carry the state. Each index starts at -1
 * and is raised before a slot is filled, then raised once more after the loop, so the root's tag
 * holds the number of slots filled.
 */
#include "story/story_attachments_reader.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTreeWidget>

#include "attachments/attachments_services.h"
#include "core/globals.h"
#include "platform/colors/system_colors.h"
#include "platform/files/file_attributes.h"
#include "platform/files/file_href.h"
#include "platform/files/paths.h"
#include "platform/prompts/prompts.h"
#include "platform/widgets/control_tag.h"
#include "platform/widgets/tree_nodes.h"
#include "platform/xml/xml_node.h"
#include "shell/frm_quillbox.h"
#include "shell/image_preview_sizing.h"
#include "settings/preferences.h"
#include "story/story_reader_controls.h"
#include "texts/interface_texts.h"
#include "texts/message_texts.h"
#include "core/shared_helpers.h"

namespace qb {

namespace {

// Picture indexes passed to SetNodeImage for image, keyword and other-file nodes.
constexpr int kImagePicture = 2;
constexpr int kImageKeywordPicture = 3;
constexpr int kOtherFilePicture = 5;
// Captions longer than this are shortened for the preview's tooltip.
constexpr int kCaptionTooltipLength = 120;
// Background colours for caption, credit and description fields: the window colour when a field is
// enabled, the button face when it is disabled.
constexpr qint32 kWindowBackground = SystemColorValue(0x05);
constexpr qint32 kButtonFace = SystemColorValue(0x0F);

bool AttachmentExists(const QString& path) {
    // An empty path, a folder or a hidden file all count as missing.
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.isFile() && !IsHidden(path);
}

void ReportMissing(const QString& message, const QString& path) {
    AppPrompts().Beep();
    // The message reads: story label, open story path, a line break, then the message and the
    // path.
    AppPrompts().Message(gMsgStoryLabel + QStringLiteral(": ") + gOpenStoryPath + QStringLiteral("\r\n") + message +
                             QStringLiteral(": ") + path,
                         MessageIcon::Exclamation, MessageButtons::OK);
}

// The path of a bag's file, or nothing (reported) when the file is not there.
std::optional<QString> ExistingFile(const XmlNode& bag, const char* element, const QString& missingMessage) {
    const QString href = bag.selectSingleNode(QLatin1String(element)).getAttribute(QStringLiteral("href"));
    const QString path = AttachmentPath(href);
    if (AttachmentExists(path))
        return path;
    // When the href does not resolve to an absolute path, the href is shown as it was written.
    ReportMissing(missingMessage, path.isEmpty() ? href : path);
    return std::nullopt;
}

QString ChildText(const XmlNode& bag, const char* element) {
    return bag.selectSingleNode(QLatin1String(element)).text();
}

// "a; b ;c" gives "a", "b " and "c": each piece after a ";" loses its leading blanks.
QStringList SplitKeywords(const QString& text) {
    QStringList keywords;
    // Only the whole text is trimmed at its end, so a piece keeps any trailing blanks it has
    // before its ";". For example "a;;b" gives "a", "" and "b", while "a;" gives only "a".
    QString rest = text.trimmed();
    for (qsizetype semicolon = rest.indexOf(QLatin1Char(';')); semicolon >= 0;
         semicolon = rest.indexOf(QLatin1Char(';'))) {
        keywords.append(rest.left(semicolon));
        rest = rest.mid(semicolon + 1).trimmed();
    }
    if (!rest.isEmpty())
        keywords.append(rest);
    return keywords;
}

void ShowSlider(frmQuillbox& w) {
    // One image: the slider is hidden and the count label shown. Several: the slider runs up to
    // the count and starts at 1. None: neither control is touched.
    if (gImageCount == 1) {
        w.SliderImagesMetadata->hide();
        w.lblNbImages->show();
    } else if (gImageCount > 1) {
        w.SliderImagesMetadata->setMaximum(gImageCount);
        w.SliderImagesMetadata->show();
        // The count label is hidden only while the publications tree is visible.
        if (!w.treePublications->isHidden())
            w.lblNbImages->hide();
        w.SliderImagesMetadata->setValue(1);
    }
}

void ReadImage(frmQuillbox& w, QTreeWidgetItem* root, const XmlNode& bag, const QString& path) {
    // The slot is the raised index, so the first image read goes into slot 0.
    ++gImageIndex;
    ++gImageCount;
    const int slot = gImageIndex;
    LoadImageSlotControls(slot);
    QLabel* picture = w.Image1[slot];
    picture->clear();
    w.txtImageCaption[slot]->clear();
    w.txtImageCredit[slot]->clear();
    const QPixmap pixmap(path);
    picture->setPixmap(pixmap);
    SetTag(picture, path);
    // Slot 0 also feeds the metadata preview picture and its tooltip.
    if (slot == 0)
        w.ImageMetadata->setPixmap(pixmap);
    // The node key is "I" followed by the slot, for example "I0"; its text is the file name.
    gNode = AddNode(w.treeImages, root, QStringLiteral("I%1").arg(slot), FileNameOf(path));
    SetNodeImage(gNode, kImagePicture);
    SetNodeTag(gNode, path);
    gNode->setSelected(false);
    const QString caption = ChildText(bag, "Caption");
    w.txtImageCaption[slot]->setText(caption);
    if (slot == 0)
        w.ImageMetadata->setToolTip(ShortenForDisplay(caption, kCaptionTooltipLength));
    w.txtImageCredit[slot]->setText(ChildText(bag, "Credit"));
    // Each keyword becomes a child node of the image's node.
    for (const QString& keyword : SplitKeywords(ChildText(bag, "IPTCKeywords")))
        SetNodeImage(AddNode(w.treeImages, gNode, QString(), keyword), kImageKeywordPicture);
    gNode->setExpanded(!gIPTCCollapseKeywords);
}

void ShowImagePanel(frmQuillbox& w, QTreeWidgetItem* root) {
    // Whether there are images is judged by the children the root has.
    const bool images = root->childCount() > 0;
    w.cmdIPTCImage->setEnabled(images);
    w.lblImageCaption->setEnabled(images);
    w.lblImageCredit->setEnabled(images);
    w.txtImageCaption[0]->setEnabled(images);
    w.txtImageCredit[0]->setEnabled(images);
    SetBackColor(w.txtImageCaption[0], images ? kWindowBackground : kButtonFace);
    SetBackColor(w.txtImageCredit[0], images ? kWindowBackground : kButtonFace);
    if (images) {
        QTreeWidgetItem* first = root->child(0);
        {
            // Selected from code, not by the user's click: the tree's handler stays out.
            const QSignalBlocker blocker(w.treeImages);
            w.treeImages->setCurrentItem(first);
        }
        w.lblIPTCImage->setText(first->text(0));
        w.lblIPTCImage->show();
        w.lblImageMetadata->hide();
        w.ImageNoPhoto->hide();
        w.ImagePhoto->hide();
        gNode = first;
        ShowSelectedImage();
        return;
    }
    w.lblIPTCImage->clear();
    w.lblIPTCImage->hide();
    w.lblImageMetadata->show();
    // With no images, the photo placeholder is shown when the story type allows images, and the
    // no-photo picture when it allows none.
    w.ImagePhoto->setVisible(gStoryTypeMaxImages != 0);
    w.ImageNoPhoto->setVisible(gStoryTypeMaxImages == 0);
}

void ReadImages(frmQuillbox& w, const XmlNode& root) {
    // Starting at -1 makes the first slot 0. gImageCount is not reset here.
    gImageIndex = -1;
    QTreeWidgetItem* imagesRoot = StoryTreeRoot(w.treeImages, QStringLiteral("I"), gTxtDisplayImages);
    const QList<XmlNode> bags = root.selectSingleNode(QStringLiteral("Images")).selectNodes(QStringLiteral("ImageBag"));
    for (const XmlNode& bag : bags) {
        if (const std::optional<QString> path = ExistingFile(bag, "Image", gMsgUnknownImage))
            ReadImage(w, imagesRoot, bag, *path);
    }
    ShowSlider(w);
    // The preview is resized only when the image count is above zero.
    if (gImageCount > 0)
        ResizeImagePreview();
    // For example, three images give the display text followed by " [3]".
    imagesRoot->setText(0, gTxtDisplayImages + QStringLiteral(" [") + QString::number(gImageCount) + QLatin1Char(']'));
    // After two images the index is 1; raised to 2, the tag then holds the number of slots filled
    // in this read.
    ++gImageIndex;
    SetNodeTag(imagesRoot, QString::number(gImageIndex));
    ShowImagePanel(w, imagesRoot);
}

void ReadOtherFiles(frmQuillbox& w, const XmlNode& root) {
    gOtherFileIndex = -1;
    // Both the index and the count for other files restart here.
    gOtherFileCount = 0;
    QTreeWidgetItem* filesRoot = StoryTreeRoot(w.treeOtherFiles, QStringLiteral("F"), gTxtOtherFiles);
    const QList<XmlNode> bags = root.selectSingleNode(QStringLiteral("Files")).selectNodes(QStringLiteral("FileBag"));
    for (const XmlNode& bag : bags) {
        const std::optional<QString> path = ExistingFile(bag, "File", gMsgUnknownOtherFile);
        if (!path)
            continue;
        ++gOtherFileIndex;
        ++gOtherFileCount;
        const int slot = gOtherFileIndex;
        LoadOtherFileSlotControls(slot);
        // The description label is enabled once at least one file is read; nothing here disables
        // it.
        w.lblOtherFileDescription->setEnabled(true);
        SetBackColor(w.txtOtherFileDescription[slot], kWindowBackground);
        w.txtOtherFileDescription[slot]->setEnabled(true);
        gNode = AddNode(w.treeOtherFiles, filesRoot, QStringLiteral("F%1").arg(slot), FileNameOf(*path));
        SetNodeImage(gNode, kOtherFilePicture);
        SetNodeTag(gNode, *path);
        gNode->setSelected(false);
        w.txtOtherFileDescription[slot]->setText(ChildText(bag, "Description"));
    }
    filesRoot->setText(0, gTxtOtherFiles + QStringLiteral(" [") + QString::number(gOtherFileCount) + QLatin1Char(']'));
    ++gOtherFileIndex;
    SetNodeTag(filesRoot, QString::number(gOtherFileIndex));
}

}  // namespace

QString AttachmentPath(const QString& href) {
    const QString path = PathFromHref(href);
    // A path that is relative or empty comes back as an empty string, which AttachmentExists then
    // rejects.
    return QDir::isAbsolutePath(path) ? path : QString();
}

void ReadStoryAttachments(const XmlNode& root) {
    frmQuillbox& w = MainWindow();
    // Images are read before other files.
    ReadImages(w, root);
    ReadOtherFiles(w, root);
}

}  // namespace qb
