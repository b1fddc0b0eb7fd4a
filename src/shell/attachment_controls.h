#pragma once

#include <QVector>
#include <array>

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSlider;
class QTreeWidget;

namespace qb {

class frmQuillbox;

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
    QLabel* lblIPTCImage = nullptr;
    QFrame* SizeBarVImage = nullptr;  // between the trees and the preview

    QVector<QLabel*> Image1;  // the picture of the slot; scaled contents is the stretch switch
    QLabel* lblImageCaption = nullptr;
    QVector<QLineEdit*> txtImageCaption;
    QLabel* lblImageCredit = nullptr;
    QVector<QLineEdit*> txtImageCredit;
    QLabel* lblImageInfos = nullptr;
    QLabel* lblOtherFileDescription = nullptr;
    QVector<QLineEdit*> txtOtherFileDescription;
    QListWidget* lstIPTCKeywords = nullptr;  // hidden: keywords of a file being added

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

void BuildAttachmentControls(frmQuillbox& window);

// Loads the items of image slot `slot` (and of every missing slot below it), hidden, each on
// the place of slot 0. Nothing happens for a slot that is already loaded or a negative one.
void LoadImageSlot(frmQuillbox& window, int slot);
void LoadOtherFileSlot(frmQuillbox& window, int slot);

// Unloads every slot above 0; slot 0 stays as it is.
void UnloadImageSlots(frmQuillbox& window);
void UnloadOtherFileSlots(frmQuillbox& window);

}  // namespace qb
