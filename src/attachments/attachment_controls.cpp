/*
 * Grows and shrinks the slot arrays of the images frame, whose item 0 is built by the window.
 * Loading a slot appends new controls until the array reaches that slot, each hidden, given item
 * 0's geometry and, when a grid layout holds item 0, put in the same cell with the same spans so
 * the items overlap. Unloading deletes every item above item 0. The three image arrays are always
 * loaded and unloaded together, so slot n has a picture, a caption and a credit.
 */
#include "attachments/attachment_controls.h"

#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>

#include "platform/widgets/control_factory.h"

namespace qb {

// Base names that ControlName joins with the new item's index, which is the array's size at the
// moment of creation.
const QString kImage1Name = QStringLiteral("Image1");
const QString kImageCaptionName = QStringLiteral("txtImageCaption");
const QString kImageCreditName = QStringLiteral("txtImageCredit");
const QString kOtherFileDescriptionName = QStringLiteral("txtOtherFileDescription");

QLabel* NewSlotPicture(QWidget* parent, const QString& name) {
    auto* picture = NewControl<QLabel>(parent, name);
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return picture;
}

QLineEdit* NewSlotBox(QWidget* parent, const QString& name) {
    return NewControl<QLineEdit>(parent, name);
}

namespace {

// The grid cell that holds `control`, searched through the nested layouts of its parent.
QGridLayout* GridHolding(QLayout* layout, QWidget* control) {
    // A parent without a layout, or a layout item that is a widget or spacer and so has no layout,
    // ends this branch of the search.
    if (!layout)
        return nullptr;
    if (auto* grid = qobject_cast<QGridLayout*>(layout); grid && grid->indexOf(control) >= 0)
        return grid;
    // Depth-first through nested layouts; the first grid that directly holds the control wins.
    for (int i = 0; i < layout->count(); ++i) {
        if (QGridLayout* grid = GridHolding(layout->itemAt(i)->layout(), control))
            return grid;
    }
    return nullptr;
}

// A new item takes the place of item 0: its geometry and, when a grid lays item 0 out, its cell.
void PutOnPlaceOf(QWidget* first, QWidget* item) {
    // Hidden first so the new slot stays unseen until visibility is set; the geometry copy alone
    // places it when no grid holds item 0.
    item->hide();
    item->setGeometry(first->geometry());
    QWidget* parent = first->parentWidget();
    if (QGridLayout* grid = GridHolding(parent ? parent->layout() : nullptr, first)) {
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(grid->indexOf(first), &row, &column, &rowSpan, &columnSpan);
        // Same row, column and spans as item 0, so the grid keeps both on the same spot when it
        // resizes.
        grid->addWidget(item, row, column, rowSpan, columnSpan);
    }
}

template <class Control>
void LoadItems(QVector<Control*>& array, const QString& arrayName, int slot,
               Control* (*make)(QWidget*, const QString&)) {
    // Requires item 0 to exist, since front() is read. Example: with size 1 and slot 3, items 1, 2
    // and 3 are made; a negative or already loaded slot leaves the loop unentered.
    while (array.size() <= slot) {
        Control* first = array.front();
        Control* item = make(first->parentWidget(), ControlName(arrayName, static_cast<int>(array.size())));
        PutOnPlaceOf(first, item);
        array.push_back(item);
    }
}

template <class Control>
void UnloadItems(QVector<Control*>& array) {
    // takeLast removes the pointer before it is deleted, and the loop stops at one item so item 0
    // is never deleted; an empty array is left as it is.
    while (array.size() > 1)
        delete array.takeLast();
}
}  // namespace

void LoadImageSlot(AttachmentControls& attachments, int slot) {
    LoadItems(attachments.Image1, kImage1Name, slot, &NewSlotPicture);
    LoadItems(attachments.txtImageCaption, kImageCaptionName, slot, &NewSlotBox);
    LoadItems(attachments.txtImageCredit, kImageCreditName, slot, &NewSlotBox);
}

void LoadOtherFileSlot(AttachmentControls& attachments, int slot) {
    LoadItems(attachments.txtOtherFileDescription, kOtherFileDescriptionName, slot, &NewSlotBox);
}

void UnloadImageSlots(AttachmentControls& attachments) {
    UnloadItems(attachments.Image1);
    UnloadItems(attachments.txtImageCaption);
    UnloadItems(attachments.txtImageCredit);
}

void UnloadOtherFileSlots(AttachmentControls& attachments) {
    UnloadItems(attachments.txtOtherFileDescription);
}

}  // namespace qb
