// Emptying both attachment panes at once, for a new story or a story type without photos.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTreeWidget>

#include "attachments/attachment_panes.h"
#include "attachments/attachments_services.h"
#include "core/globals.h"
#include "platform/screen/twips_geometry.h"
#include "platform/widgets/control_tag.h"
#include "platform/widgets/tree_nodes.h"
#include "attachments/attachment_controls.h"
#include "texts/interface_texts.h"

namespace qb {

namespace {

constexpr int kThumbnailWidth = 2250;
constexpr int kThumbnailHeight = 1500;

// Every node under the root goes; the root itself stays, unselected, with the count 0 and the
// next slot number 0.
void ClearTree(QTreeWidget* tree, const QString& label) {
    QTreeWidgetItem* root = TreeRoot(tree);
    if (root == nullptr)
        return;
    qDeleteAll(root->takeChildren());
    SelectNode(tree, nullptr);
    root->setText(0, RootText(label, 0));
    SetNodeTag(root, QStringLiteral("0"));
}

void ResetSize(QWidget& control) {
    TwipsRect rect = TwipsGeometry(control);
    rect.Width = kThumbnailWidth;
    rect.Height = kThumbnailHeight;
    SetTwipsGeometry(control, rect);
}

void ClearImageSlots(AttachmentControls& w) {
    for (int i = 0; i < w.Image1.size(); ++i) {
        w.Image1[i]->clear();
        SetTag(w.Image1[i], QString());
        for (QLineEdit* box : {w.txtImageCaption[i], w.txtImageCredit[i]}) {
            box->clear();
            SetSlotBoxState(box, false);
        }
    }
    UnloadImageSlots(w);
}

}  // namespace

void ClearImagesAndOtherFiles() {
    AttachmentControls& w = AttachmentsUi();
    w.lblImageCaption->setEnabled(false);
    w.lblImageCredit->setEnabled(false);
    w.lblImageInfos->hide();
    ClearImageSlots(w);
    ClearTree(w.treeImages, gTxtDisplayImages);
    gImageCount = 0;
    // The button keeps its caption: it has no picture, and a blank button would read as nothing.
    w.cmdIPTCImage->setEnabled(false);
    w.lblIPTCImage->clear();
    w.lblIPTCImage->hide();

    ClearTree(w.treeOtherFiles, gTxtOtherFiles);
    for (QLineEdit* box : w.txtOtherFileDescription)
        box->clear();
    UnloadOtherFileSlots(w);
    w.lblOtherFileDescription->hide();
    w.txtOtherFileDescription[0]->hide();
    w.lblImageCredit->show();
    w.lblImageCaption->show();
    gOtherFileCount = 0;

    w.ImageMetadata->clear();
    w.ImageMetadata->setToolTip(QString());
    ResetSize(*w.ImageMetadata);
    w.ImageMetadata->hide();
    ResetSize(*w.lblImageMetadata);
    w.lblImageMetadata->show();
    w.ImageNoPhoto->setVisible(!ImagesAllowed());
    w.ImagePhoto->setVisible(ImagesAllowed());
    w.SliderImagesMetadata->hide();
    w.lblNbImages->hide();
}

}  // namespace qb
