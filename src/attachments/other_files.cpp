// Other files attached to the story: any file but a photo, kept by path with a description.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "attachments/attachment_events.h"
#include "attachments/attachment_panes.h"
#include "attachments/attachments_services.h"
#include "core/globals.h"
#include "core/shared_helpers.h"
#include "editor/editor_services.h"
#include "metadata/metadata_services.h"
#include "platform/prompts/prompts.h"
#include "platform/widgets/tree_nodes.h"
#include "attachments/attachment_controls.h"
#include "core/status_messages.h"
#include "attachments/attachment_slots.h"
#include "texts/interface_texts.h"
#include "texts/message_texts.h"

#include <algorithm>
#include <cstdint>

namespace qb {

namespace {

// Picture number that AddPlaceholderNode gives to the placeholder node of a new file.
constexpr int kFileNodePicture = 5;

// Opens the chooser with an all-files filter. A cancel returns false and leaves gOtherFile as it
// was; a choice stores the path in gOtherFile, which CheckOtherFile then reads.
bool ChooseOtherFile() {
    const std::optional<QString> chosen = ChooseAttachmentFile(gMsgSelectOtherFile, QStringLiteral("*.*|*.*"));
    if (!chosen)
        return false;
    gOtherFile = *chosen;
    return true;
}

// Photos go to the images pane: only the last extension of the whole path counts.
bool IsImageFileName(const QString& path) {
    // The dot is searched over the whole path, so "a.jpg/notes" gives "JPG/NOTES" and is not a
    // photo, while "photo.backup.jpg" gives "JPG" and is. Upper-casing makes the test case-blind:
    // "Scan.Jpeg" counts as well.
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return false;
    const QString extension = path.mid(dot + 1).toUpper();
    return extension == QStringLiteral("JPEG") || extension == QStringLiteral("JPG");
}

// Compares the root's tag and each direct child's tag with the path exactly, case included.
// `except` is the node being filled, left out so that it cannot match itself.
bool AnyNodeHoldsPath(const QTreeWidget* tree, const QString& path, const QTreeWidgetItem* except) {
    QTreeWidgetItem* root = TreeRoot(tree);
    if (root == nullptr)
        return false;
    if (NodeTag(root) == path)
        return true;
    for (int i = 0; i < root->childCount(); ++i) {
        if (root->child(i) != except && NodeTag(root->child(i)) == path)
            return true;
    }
    return false;
}

// The checks of a chosen file, in order; the first that fails refuses it.
bool CheckOtherFile(const QTreeWidgetItem* except) {
    // A photo is refused before the existence test, so a missing JPEG still gets the image
    // message. A duplicate only shows a status message and beeps.
    if (IsImageFileName(gOtherFile)) {
        RefuseFile(gMsgImageNotAllowed, gOtherFile);
        return false;
    }
    if (!FileExists(gOtherFile)) {
        RefuseFile(gMsgUnknownOtherFile, gOtherFile);
        return false;
    }
    // gOtherFileName goes with the path here; the callers write it as the node's text once every
    // check has passed.
    if (!AcceptAttachmentFolder(gOtherFile, gOtherFileName))
        return false;
    if (AnyNodeHoldsPath(AttachmentsUi().treeOtherFiles, gOtherFile, except)) {
        ShowStatusMessage(gMsgOtherFileAlreadySelected, true);
        AppPrompts().Beep();
        return false;
    }
    return true;
}

// Must follow every change of gOtherFileCount, since the root caption is built from it.
void WriteRootText(QTreeWidgetItem* root) {
    root->setText(0, RootText(gTxtOtherFiles, gOtherFileCount));
}

}  // namespace

void LoadOtherFileSlotControls(int slot) {
    AttachmentControls& w = AttachmentsUi();
    LoadOtherFileSlot(w, slot);
    // An edit in a description box then reaches txtOtherFileDescription_Change, which marks the
    // story modified.
    ConnectSlotBoxes(w.txtOtherFileDescription, &txtOtherFileDescription_Change);
}

void AddOtherFile(QString& path) {
    AttachmentControls& w = AttachmentsUi();
    ClearStatusMessage();
    // The node is created before the file is chosen and holds slot n; every failure after this
    // must drop it again.
    const std::optional<PlaceholderNode> placeholder =
        AddPlaceholderNode(w.treeOtherFiles, QStringLiteral("F"), gMsgNewOtherFile, kFileNodePicture);
    if (!placeholder)
        return;
    const int n = placeholder->slot;
    gOtherFileIndex = n;
    QTreeWidgetItem* node = placeholder->node;

    // A path handed in skips the chooser: the comma expression stores it in gOtherFile and yields
    // true.
    const bool chosen = path.isEmpty() ? ChooseOtherFile() : (gOtherFile = path, true);
    if (!chosen || !CheckOtherFile(node)) {
        DropPlaceholderNode(w.treeOtherFiles, *placeholder);
        return;
    }

    // The description box of slot n is built only the first time that slot is used: with two boxes
    // (size 2) and n = 2 it is loaded, cleared and shown.
    if (w.txtOtherFileDescription.size() <= n) {
        LoadOtherFileSlotControls(n);
        w.txtOtherFileDescription[n]->clear();
        w.txtOtherFileDescription[n]->show();
    }
    SetSlotBoxState(w.txtOtherFileDescription[n], true);
    w.lblOtherFileDescription->setEnabled(true);
    ++gOtherFileCount;
    node->setText(0, gOtherFileName);
    SetNodeTag(node, gOtherFile);
    SelectNode(w.treeOtherFiles, node);
    // After slot n is filled, both gOtherFileIndex and the root tag hold n + 1, the next slot:
    // adding into slot 0 leaves the root tagged "1".
    gOtherFileIndex = n + 1;
    SetNodeTag(placeholder->root, QString::number(n + 1));
    WriteRootText(placeholder->root);
    UpdateMetadataSummary();
    gStoryModified = true;
}

void ModifyOtherFile() {
    AttachmentControls& w = AttachmentsUi();
    ClearStatusMessage();
    gNode = w.treeOtherFiles->currentItem();
    if (gNode == nullptr)
        return;
    if (IsRootNode(gNode)) {
        gNode->setExpanded(true);
        return;
    }
    QTreeWidgetItem* node = gNode;
    gOtherFileIndex = SlotOf(node);
    // Checked with no node left out, so choosing the path this node already holds is reported as
    // already selected.
    if (!ChooseOtherFile() || !CheckOtherFile(nullptr))
        return;
    node->setText(0, gOtherFileName);
    SetNodeTag(node, gOtherFile);
    SelectNode(w.treeOtherFiles, node);
    UpdateMetadataSummary();
    gStoryModified = true;
}

void RemoveOtherFile() {
    AttachmentControls& w = AttachmentsUi();
    ClearStatusMessage();
    gNode = w.treeOtherFiles->currentItem();
    if (gNode == nullptr || IsRootNode(gNode))
        return;
    if (AppPrompts().Message(gTxtOtherFileRemove + QLatin1Char(' ') + gNode->text(0), MessageIcon::Question,
                             MessageButtons::YesNo) != PromptAnswer::Yes)
        return;
    gOtherFileIndex = SlotOf(gNode);
    // Only a slot that has a description box is cleared.
    if (gOtherFileIndex >= 0 && gOtherFileIndex < w.txtOtherFileDescription.size())
        w.txtOtherFileDescription[gOtherFileIndex]->clear();
    // The root is taken before the removal so that its caption can be rewritten with the lowered
    // count.
    QTreeWidgetItem* root = TreeRoot(w.treeOtherFiles);
    gNode = RemoveNodeAndSelectNeighbour(w.treeOtherFiles, gNode);
    --gOtherFileCount;
    WriteRootText(root);
    // The index follows the new selection only when it is a file node, not the root and not
    // nothing.
    if (gNode != nullptr && !IsRootNode(gNode))
        gOtherFileIndex = SlotOf(gNode);
    UpdateMetadataSummary();
    gStoryModified = true;
}

// Needs gNode set by the caller. Shows only the selected slot's description box and loads
// gOtherFile from the node's tag before showing its details.
void ShowSelectedOtherFile() {
    AttachmentControls& w = AttachmentsUi();
    if (gNode == nullptr || IsRootNode(gNode))
        return;
    gOtherFileIndex = SlotOf(gNode);
    for (int i = 0; i < w.txtOtherFileDescription.size(); ++i)
        w.txtOtherFileDescription[i]->setVisible(i == gOtherFileIndex);
    gOtherFile = NodeTag(gNode);
    ShowFileInformation(gOtherFile);
}

void txtOtherFileDescription_Change(int /*slot*/) {
    gStoryModified = true;
}

}  // namespace qb
