/*
 * Builds the images frame and the image column of the main window, and grows or shrinks the
 * per-slot controls of the images and other files. Each slot array starts with the item 0 built
 * with the frame. LoadItems appends items named by their index and parented beside item 0. Each
 * new item takes item 0's geometry and grid cell, hidden, so showing one slot means hiding the
 * others. UnloadItems deletes from the end back to item 0. BuildAttachmentControls must run before
 * any load or unload, since both rely on item 0.
 */
#include "shell/attachment_controls.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>

#include "shell/control_factory.h"
#include "shell/control_pictures.h"
#include "shell/frm_quillbox.h"

namespace qb {

namespace {

// Base names shared by item 0 and the later items, so ControlName gives every item of one array
// the same base with its own index.
const QString kImage1 = QStringLiteral("Image1");
const QString kImageCaption = QStringLiteral("txtImageCaption");
const QString kImageCredit = QStringLiteral("txtImageCredit");
const QString kOtherFileDescription = QStringLiteral("txtOtherFileDescription");

QLabel* NewSlotPicture(QWidget* parent, const QString& name) {
    auto* picture = NewControl<QLabel>(parent, name);
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return picture;
}

QLineEdit* NewSlotBox(QWidget* parent, const QString& name) {
    return NewControl<QLineEdit>(parent, name);
}

QLabel* NewPicture(QWidget* parent, const QString& name, const QPixmap& picture) {
    auto* label = NewControl<QLabel>(parent, name);
    label->setPixmap(picture);
    label->setFixedSize(picture.size());
    return label;
}

// The grid cell that holds `control`, searched through the nested layouts of its parent.
QGridLayout* GridHolding(QLayout* layout, QWidget* control) {
    // Recursion stops on a null layout. itemAt(i)->layout() is null for widget items, so only
    // nested layouts are searched, and the first grid that lists the control wins.
    if (!layout)
        return nullptr;
    if (auto* grid = qobject_cast<QGridLayout*>(layout); grid && grid->indexOf(control) >= 0)
        return grid;
    for (int i = 0; i < layout->count(); ++i) {
        if (QGridLayout* grid = GridHolding(layout->itemAt(i)->layout(), control))
            return grid;
    }
    return nullptr;
}

// A new item takes the place of item 0: its geometry and, when a grid lays item 0 out, its cell.
void PutOnPlaceOf(QWidget* first, QWidget* item) {
    // The item is hidden before it is placed. Which slot shows is decided later by visibility
    // alone.
    item->hide();
    item->setGeometry(first->geometry());
    QWidget* parent = first->parentWidget();
    // Without a grid, the copied geometry alone places the item. With a grid, it takes item 0's
    // row, column and spans, so the layout keeps both in the same cell.
    if (QGridLayout* grid = GridHolding(parent ? parent->layout() : nullptr, first)) {
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(grid->indexOf(first), &row, &column, &rowSpan, &columnSpan);
        grid->addWidget(item, row, column, rowSpan, columnSpan);
    }
}

template <class Control>
void LoadItems(QVector<Control*>& array, const QString& arrayName, int slot,
               Control* (*make)(QWidget*, const QString&)) {
    // Grows until index `slot` exists, naming each new item by the array's size at that moment.
    // With one item and slot 2, items 1 and 2 are made. A negative slot, or one already loaded,
    // makes nothing. Item 0 must exist, as front() is read.
    while (array.size() <= slot) {
        Control* first = array.front();
        Control* item = make(first->parentWidget(), ControlName(arrayName, static_cast<int>(array.size())));
        PutOnPlaceOf(first, item);
        array.push_back(item);
    }
}

template <class Control>
void UnloadItems(QVector<Control*>& array) {
    // Deletes from the end until only item 0 is left. An array of one is untouched.
    while (array.size() > 1)
        delete array.takeLast();
}

void BuildTrees(AttachmentControls& attachments, QWidget* frame) {
    attachments.treeImages = NewTree(frame, QStringLiteral("treeImages"));
    attachments.SizeBarHImage = NewSplitterBar(frame, QStringLiteral("SizeBarHImage"), Qt::Horizontal);
    attachments.treeOtherFiles = NewTree(frame, QStringLiteral("treeOtherFiles"));
    attachments.cmdIPTCImage = NewControl<QPushButton>(frame, QStringLiteral("cmdIPTCImage"), QStringLiteral("IPTC"));
    attachments.cmdIPTCImage->setEnabled(false);
    attachments.lblIPTCImage = NewControl<QLabel>(frame, QStringLiteral("lblIPTCImage"));
    attachments.lblIPTCImage->hide();
    attachments.SizeBarVImage = NewSplitterBar(frame, QStringLiteral("SizeBarVImage"), Qt::Vertical);
}

void BuildSlotZero(AttachmentControls& attachments, QWidget* frame) {
    // Each slot array starts holding only item 0, the item whose place LoadItems copies.
    attachments.Image1 = {NewSlotPicture(frame, ControlName(kImage1, 0))};
    attachments.lblImageCaption = NewControl<QLabel>(frame, QStringLiteral("lblImageCaption"), QStringLiteral("Caption"));
    attachments.txtImageCaption = {NewSlotBox(frame, ControlName(kImageCaption, 0))};
    attachments.lblImageCredit = NewControl<QLabel>(frame, QStringLiteral("lblImageCredit"), QStringLiteral("Credit"));
    attachments.txtImageCredit = {NewSlotBox(frame, ControlName(kImageCredit, 0))};
    attachments.lblImageInfos = NewControl<QLabel>(frame, QStringLiteral("lblImageInfos"));
    attachments.lblOtherFileDescription =
        NewControl<QLabel>(frame, QStringLiteral("lblOtherFileDescription"), QStringLiteral("Description"));
    attachments.lblOtherFileDescription->hide();
    attachments.txtOtherFileDescription = {NewSlotBox(frame, ControlName(kOtherFileDescription, 0))};
    attachments.txtOtherFileDescription[0]->hide();
    attachments.lstIPTCKeywords = NewControl<QListWidget>(frame, QStringLiteral("lstIPTCKeywords"));
    attachments.lstIPTCKeywords->hide();
}

// The thumbnail of the current image, its placeholders and counters, and the two icons that
// tell the story carries attachments; what shows among them follows the story.
void BuildImageColumn(AttachmentControls& attachments, QWidget* area) {
    attachments.ImageMetadata = NewControl<QLabel>(area, QStringLiteral("ImageMetadata"));
    attachments.ImageMetadata->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    attachments.lblImageMetadata =
        NewControl<QLabel>(area, QStringLiteral("lblImageMetadata"), QStringLiteral("Photo"));
    attachments.lblImageMetadata->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    attachments.SliderImagesMetadata = NewControl<QSlider>(area, QStringLiteral("SliderImagesMetadata"), Qt::Horizontal);
    // The image counter of the slider starts at 1.
    attachments.SliderImagesMetadata->setMinimum(1);
    attachments.SliderImagesMetadata->hide();
    attachments.lblNbImages = NewControl<QLabel>(area, QStringLiteral("lblNbImages"));
    attachments.lblNbImages->hide();
    attachments.ImagePhoto = NewPicture(area, QStringLiteral("ImagePhoto"), PhotoPicture());
    attachments.ImageNoPhoto = NewPicture(area, QStringLiteral("ImageNoPhoto"), NoPhotoPicture());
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
}

}  // namespace

void BuildAttachmentControls(frmQuillbox& window) {
    // frmQuillbox is an AttachmentControls, so the builders fill the window's own fields through
    // this reference.
    AttachmentControls& attachments = window;
    QWidget* area = ClientArea(window);
    // FrameImages is made first and hidden. The trees and slot 0 go inside it, while the image
    // column goes in the client area.
    attachments.FrameImages = NewControl<QFrame>(area, QStringLiteral("FrameImages"));
    attachments.FrameImages->setFrameShape(QFrame::NoFrame);
    attachments.FrameImages->hide();
    BuildTrees(attachments, attachments.FrameImages);
    BuildSlotZero(attachments, attachments.FrameImages);
    BuildImageColumn(attachments, area);
}

void LoadImageSlot(frmQuillbox& window, int slot) {
    // The three image arrays grow together, so slot n has its picture, caption and credit.
    LoadItems(window.Image1, kImage1, slot, &NewSlotPicture);
    LoadItems(window.txtImageCaption, kImageCaption, slot, &NewSlotBox);
    LoadItems(window.txtImageCredit, kImageCredit, slot, &NewSlotBox);
}

void LoadOtherFileSlot(frmQuillbox& window, int slot) {
    LoadItems(window.txtOtherFileDescription, kOtherFileDescription, slot, &NewSlotBox);
}

void UnloadImageSlots(frmQuillbox& window) {
    // The three arrays shrink together, so every image slot left keeps all three of its items.
    UnloadItems(window.Image1);
    UnloadItems(window.txtImageCaption);
    UnloadItems(window.txtImageCredit);
}

void UnloadOtherFileSlots(frmQuillbox& window) {
    UnloadItems(window.txtOtherFileDescription);
}

}  // namespace qb
