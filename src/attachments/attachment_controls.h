#pragma once

#include "platform/widgets/control_registry.h"
#include "platform/widgets/path_label.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <array>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QTreeWidget;
class QWidget;

namespace qb {


// The images frame with its image and other-file slots, and the image column beside the
// metadata frame.
//
// Slot n of the images is item n of Image1, txtImageCaption and txtImageCredit; slot n of the
// other files is item n of txtOtherFileDescription. Item 0 always exists; further items are
// loaded as slots are needed and all lie on the place of item 0, so that visibility alone
// decides which slot is seen.
struct AttachmentControls {
    QFrame* FrameImages = nullptr;
    QTreeWidget* treeImages = nullptr;
    QFrame* SizeBarHImage = nullptr;  // between the images and the other files
    QTreeWidget* treeOtherFiles = nullptr;
    QPushButton* cmdIPTCImage = nullptr;
    PathLabel* lblIPTCImage = nullptr;  // the file name of the image whose IPTC the button shows
    QFrame* SizeBarVImage = nullptr;  // between the trees and the preview

    QVector<QLabel*> Image1;  // the picture of the slot; scaled contents is the stretch switch
    QLabel* lblImageCaption = nullptr;
    QVector<QLineEdit*> txtImageCaption;
    QLabel* lblImageCredit = nullptr;
    QVector<QLineEdit*> txtImageCredit;
    PathLabel* lblImageInfos = nullptr;  // the chosen file's path and size
    QLabel* lblOtherFileDescription = nullptr;
    QVector<QLineEdit*> txtOtherFileDescription;
    QStringList lstIPTCKeywords;  // the IPTC keywords of the file being added

    // Image column beside the metadata frame.
    QLabel* ImageMetadata = nullptr;
    QLabel* lblImageMetadata = nullptr;
    QSlider* SliderImagesMetadata = nullptr;
    QLabel* lblNbImages = nullptr;
    QLabel* ImagePhoto = nullptr;
    QLabel* ImageNoPhoto = nullptr;
    std::array<QLabel*, 2> ImageOtherFiles{};  // photos attached, other files attached
    QLabel* lblOtherFiles = nullptr;
};

// The images frame's controls, as the main window registered them.
inline AttachmentControls& AttachmentsUi() {
    return ControlRegistry<AttachmentControls>::Get();
}


// The names of the slot arrays' items (ControlName adds the index), and the makers of one
// slot's picture and box, shared by the window that builds slot 0 and the loading of the others.
extern const QString kImage1Name;
extern const QString kImageCaptionName;
extern const QString kImageCreditName;
extern const QString kOtherFileDescriptionName;
QLabel* NewSlotPicture(QWidget* parent, const QString& name);
QLineEdit* NewSlotBox(QWidget* parent, const QString& name);

// Loads the items of image slot `slot` (and of every missing slot below it), hidden, each on
// the place of slot 0. Nothing happens for a slot that is already loaded or a negative one.
void LoadImageSlot(AttachmentControls& attachments, int slot);
void LoadOtherFileSlot(AttachmentControls& attachments, int slot);

// Unloads every slot above 0; slot 0 stays as it is.
void UnloadImageSlots(AttachmentControls& attachments);
void UnloadOtherFileSlots(AttachmentControls& attachments);

}  // namespace qb
