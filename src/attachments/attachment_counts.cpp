/*
 * Writes the image and other-file counts into the photo column's captions and shows each
 * "attached" picture when its tree holds more than one node.
 */
#include "attachments/attachment_counts.h"

#include <QLabel>

#include "attachments/attachment_controls.h"
#include "core/globals.h"
#include "metadata/tree_search.h"
#include "texts/interface_texts.h"

namespace qb {

void ShowAttachmentCounts(AttachmentControls& attachments) {
    attachments.lblNbImages->setText(gMsgImagesLabel + QStringLiteral(": ") + QString::number(gImageCount));
    // With other files hidden, their caption is left untouched; at a count of zero the caption is
    // hidden and keeps its previous text.
    if (gOtherFilesVisible) {
        if (gOtherFileCount != 0)
            attachments.lblOtherFiles->setText(gTxtOtherFiles + QStringLiteral(": ") +
                                               QString::number(gOtherFileCount));
        attachments.lblOtherFiles->setVisible(gOtherFileCount != 0);
    }
    attachments.ImageOtherFiles[0]->setVisible(TreeNodeCount(attachments.treeImages) > 1);
    attachments.ImageOtherFiles[1]->setVisible(TreeNodeCount(attachments.treeOtherFiles) > 1);
}

}  // namespace qb
