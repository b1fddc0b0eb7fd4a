// The other-files tree: switching the images view to a file, opening it, keys, menu, tooltip.
#include <QAction>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

#include "attachments/attachment_events.h"
#include "attachments/attachment_panes.h"
#include "attachments/attachments_services.h"
#include "core/globals.h"
#include "platform/richtext/vb_keys.h"
#include "platform/screen/twips.h"
#include "platform/desktop/shell_open.h"
#include "platform/widgets/tree_nodes.h"
#include "attachments/attachment_controls.h"
#include "core/window_menus.h"
#include "settings/preferences.h"
#include "texts/interface_texts.h"

namespace qb {

namespace {

constexpr int kRightButton = 2;

}  // namespace

// The image column's controls are hidden first, so the pane shows the file description whatever
// view was there before.
void treeOtherFiles_NodeClick(QTreeWidgetItem* node) {
    AttachmentControls& w = AttachmentsUi();
    w.lblImageCredit->hide();
    w.lblImageCaption->hide();
    w.lblImageInfos->clear();
    w.lblOtherFileDescription->show();
    w.txtOtherFileDescription[0]->show();
    // Image1, txtImageCaption and txtImageCredit are indexed together, so they must have the same
    // length.
    for (int i = 0; i < w.Image1.size(); ++i) {
        w.Image1[i]->hide();
        w.txtImageCaption[i]->hide();
        w.txtImageCredit[i]->hide();
    }
    gNode = node;
    if (gNode == nullptr)
        return;
    // A root with files stands for its first file. A root without files disables the description,
    // clears the name label and stops.
    if (IsRootNode(gNode)) {
        const bool hasFiles = gNode->childCount() > 0;
        w.lblOtherFileDescription->setEnabled(hasFiles);
        SetSlotBoxState(w.txtOtherFileDescription[0], hasFiles);
        if (!hasFiles) {
            w.lblIPTCImage->clear();
            return;
        }
        gNode = gNode->child(0);
    }
    w.cmdIPTCImage->setEnabled(false);
    w.lblIPTCImage->setText(gNode->text(0));
    w.lblIPTCImage->show();
    ShowSelectedOtherFile();
}

void treeOtherFiles_DblClick() {
    gNode = AttachmentsUi().treeOtherFiles->currentItem();
    // A node keyed "F" is never opened; any other node opens only if the path in its tag exists.
    if (gNode == nullptr || NodeKey(gNode) == QStringLiteral("F"))
        return;
    if (FileExists(NodeTag(gNode)))
        ShellOpen(NodeTag(gNode));
}

// The generic attachment key handlers get this tree, with RemoveOtherFile (key down) or
// AddOtherFile (key press) as their actions.
void treeOtherFiles_KeyDown(int& keyCode, int /*shift*/) {
    AttachmentTreeKeyDown(AttachmentsUi().treeOtherFiles, keyCode, RemoveOtherFile);
}

void treeOtherFiles_KeyPress(int& keyAscii) {
    AttachmentTreeKeyPress(keyAscii, AddOtherFile);
}

void treeOtherFiles_MouseDown(int button, int /*shift*/, float /*x*/, float /*y*/) {
    AttachmentControls& attachments = AttachmentsUi();
    MenuControls& menus = MenusUi();
    if (button != kRightButton)
        return;
    gNode = attachments.treeOtherFiles->currentItem();
    if (gNode == nullptr)
        return;
    const bool locked = StoryIsLocked();
    // In a locked story every popup item is disabled. On the root only Add is enabled, since there
    // is no file to remove or modify.
    if (locked || IsRootNode(gNode)) {
        menus.mnuPopupOtherFileAdd->setEnabled(!locked);
        menus.mnuPopupOtherFileRemove->setEnabled(false);
        menus.mnuPopupOtherFileModify->setEnabled(false);
    } else {
        menus.mnuPopupOtherFileRemove->setEnabled(true);
        menus.mnuPopupOtherFileModify->setEnabled(true);
    }
    menus.mnuPopupOtherFile->popup(QCursor::pos());
}

void treeOtherFiles_MouseMove(int /*button*/, int /*shift*/, float x, float y) {
    QTreeWidget* tree = AttachmentsUi().treeOtherFiles;
    QString tip;
    if (gImagesTooltips) {
        // Coordinates arrive in twips and are turned into pixels before the hit test.
        const QPoint at(TwipsToPixels(qRound(x), Qt::Horizontal), TwipsToPixels(qRound(y), Qt::Vertical));
        gNode = tree->itemAt(at);
        // Over empty space the current tooltip stays as it is.
        if (gNode == nullptr)
            return;
        if (IsRootNode(gNode))
            tip = gTxtOtherFilesToolTipText;
    }
    // Only a changed tip is set, so mouse moves do not reset the tooltip each time; with tooltips
    // off, the empty tip clears it.
    if (tree->toolTip() != tip)
        tree->setToolTip(tip);
}

}  // namespace qb
