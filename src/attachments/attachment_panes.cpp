/*
 * Helpers shared by the image and other-file panes. They find a tree's root, select nodes, remove
 * a node and select a neighbour, and add a placeholder node under the root that can be dropped
 * again with the earlier selection restored. Key handling is gated on the lock of the last story
 * part, files are chosen through the common dialog, and a chosen folder is checked against the
 * personal images directory. Several helpers write the shared globals gNode and gDirImages.
 */
#include "attachments/attachment_panes.h"

#include <QFileInfo>
#include <algorithm>
#include <QLineEdit>
#include <QPalette>
#include <QTreeWidget>
#include <QVector>

#include "core/config_workflow.h"
#include "core/globals.h"
#include "core/shared_helpers.h"
#include "platform/colors/system_colors.h"
#include "platform/files/paths.h"
#include "platform/prompts/common_dialog.h"
#include "platform/prompts/prompts.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/richtext/vb_keys.h"
#include "platform/widgets/tree_nodes.h"
#include "attachments/attachment_controls.h"
#include "core/window_controls.h"
#include "core/window_toolbars.h"
#include "editor/story_controls.h"
#include "platform/widgets/image_list.h"
#include "settings/preferences.h"
#include "texts/message_texts.h"

namespace qb {

namespace {

constexpr int kSystemWindow = 5;
constexpr int kSystemButtonFace = 15;

const QTreeWidgetItem* TopOf(const QTreeWidgetItem* node) {
    while (node->parent() != nullptr)
        node = node->parent();
    return node;
}

}  // namespace

QTreeWidgetItem* TreeRoot(const QTreeWidget* tree) {
    return tree != nullptr && tree->topLevelItemCount() > 0 ? tree->topLevelItem(0) : nullptr;
}

// Compared by text, so a child whose text equals the root's is also taken for the root.
bool IsRootNode(const QTreeWidgetItem* node) {
    return node != nullptr && node->text(0) == TopOf(node)->text(0);
}

// For example, label "Images" and count 3 give "Images [3]".
QString RootText(const QString& label, int count) {
    return label + QStringLiteral(" [") + QString::number(count) + QLatin1Char(']');
}

void SetNodePicture(QTreeWidgetItem* node, int picture) {
    SetNodeImage(node, picture);
    // The picture index is always stored on the node; the icon is drawn only when window controls
    // exist.
    if (HasWindowControls())
        node->setIcon(0, TreeImageList(ToolbarsUi(), gClassicButtons).Image(picture));
}

void SelectNode(QTreeWidget* tree, QTreeWidgetItem* node) {
    if (node == nullptr) {
        tree->clearSelection();
        tree->setCurrentItem(nullptr);
        return;
    }
    tree->setCurrentItem(node);
    node->setSelected(true);
}

// Next sibling, else previous, else the parent. Removing C from A, B, C (index 2): child(3) is
// null, so B is selected. A top-level node has no neighbour and the selection is cleared.
QTreeWidgetItem* RemoveNodeAndSelectNeighbour(QTreeWidget* tree, QTreeWidgetItem* node) {
    QTreeWidgetItem* parent = node->parent();
    QTreeWidgetItem* neighbour = nullptr;
    if (parent != nullptr) {
        const int index = parent->indexOfChild(node);
        neighbour = parent->child(index + 1);
        if (neighbour == nullptr && index > 0)
            neighbour = parent->child(index - 1);
        if (neighbour == nullptr)
            neighbour = parent;
    }
    delete node;
    SelectNode(tree, neighbour);
    return neighbour;
}

std::optional<PlaceholderNode> AddPlaceholderNode(QTreeWidget* tree, const QString& keyPrefix, const QString& text,
                                                  int picture) {
    PlaceholderNode placeholder;
    placeholder.root = TreeRoot(tree);
    if (placeholder.root == nullptr)
        return std::nullopt;
    // The root's tag gives the slot and the key suffix: prefix "I" and tag "4" make key "I4"; a
    // non-numeric tag gives 0.
    placeholder.slot = NodeTag(placeholder.root).toInt();
    placeholder.selectedBefore = tree->currentItem();
    placeholder.node = AddNode(tree, placeholder.root, keyPrefix + QString::number(placeholder.slot), text);
    SetNodePicture(placeholder.node, picture);
    gNode = placeholder.node;
    SelectNode(tree, placeholder.node);
    placeholder.node->setExpanded(false);
    return placeholder;
}

void DropPlaceholderNode(QTreeWidget* tree, const PlaceholderNode& placeholder) {
    // Restores both gNode and the selection to what they were before the placeholder was added.
    delete placeholder.node;
    gNode = placeholder.selectedBefore;
    SelectNode(tree, placeholder.selectedBefore);
}

void AttachmentTreeKeyDown(QTreeWidget* tree, int keyCode, void (*remove)()) {
    if (StoryIsLocked())
        return;
    // gNode is set to the current node and collapsed before remove runs.
    gNode = tree->currentItem();
    if (gNode != nullptr)
        gNode->setExpanded(false);
    if (keyCode == kVbKeyDelete)
        remove();
}

// Only Return acts, and add is handed an empty path.
void AttachmentTreeKeyPress(int keyAscii, void (*add)(QString&)) {
    if (StoryIsLocked() || keyAscii != kVbKeyReturn)
        return;
    QString path;
    add(path);
}

void SetSlotBoxState(QLineEdit* box, bool enabled) {
    if (box == nullptr)
        return;
    box->setEnabled(enabled);
    QPalette palette = box->palette();
    // kSystemWindow for an enabled box, kSystemButtonFace for a disabled one, set in all three
    // colour groups so the colour holds with or without focus.
    const QColor colour = SystemColor(enabled ? kSystemWindow : kSystemButtonFace);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Base, colour);
    box->setPalette(palette);
}

bool StoryIsLocked() {
    // The last story part's lock stands for the whole story; without window controls it is never
    // locked.
    return HasWindowControls() && StoryUi().TextBox[kStoryPartCount - 1]->Locked();
}

bool ImagesAllowed() {
    return gStoryTypeMaxImages != 0;
}

bool FileExists(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isFile();
}

void ShowFileInformation(const QString& path) {
    if (!FileExists(path))
        return;
    // Sizes above INT32_MAX are shown as INT32_MAX.
    const auto length = static_cast<qint32>(std::min<qint64>(QFileInfo(path).size(), INT32_MAX));
    PathLabel& line = *AttachmentsUi().lblImageInfos;
    line.SetPathAndTail(path, QStringLiteral("   ") + gMsgImageSizeLabel + QLatin1Char('=') + FormatFileSize(length));
    line.show();
}

std::optional<QString> ChooseAttachmentFile(const QString& title, const QString& commonDialogFilter) {
    CommonDialog& dialog = CommonDialog1();
    dialog.InitDir = gDirImages;
    dialog.DialogTitle = title;
    dialog.Filter = commonDialogFilter;
    dialog.FilterIndex = 1;
    dialog.FileName.clear();
    if (!dialog.ShowOpen())
        return std::nullopt;
    return dialog.FileName;
}

bool AcceptAttachmentFolder(const QString& path, QString& fileName) {
    fileName = FileNameOf(path);
    // A bare name returns true and leaves gDirImages unchanged.
    if (FolderOf(path).isEmpty())
        return true;  // a bare name: no folder to judge or remember
    gDirImages = FolderOf(path);
    // Refused only with a personal directory set, the workflow visible and the control on. The
    // test is a case-insensitive substring, so any path containing the personal directory, such as
    // a subfolder, passes. A refused folder resets gDirImages without writing it.
    if (!gPersonalImagesDirectory.isEmpty() && gWorkflowVisible && gControlImagesDirectory &&
        !NativePath(gDirImages).toUpper().contains(NativePath(gPersonalImagesDirectory).toUpper())) {
        AppPrompts().Message(gMsgInvalidDirectory + QStringLiteral("\r\n") + gMsgAllowedDirectory +
                                 QStringLiteral("\r\n") + gPersonalImagesDirectory,
                             MessageIcon::Exclamation, MessageButtons::OK);
        gDirImages = NativePath(gPersonalImagesDirectory);
        return false;
    }
    WriteDirImages();
    return true;
}

void ConnectSlotBoxes(QVector<QLineEdit*>& boxes, void (*handler)(int)) {
    for (QLineEdit* box : boxes) {
        // The property marks a connected box, so calling again never connects it twice.
        if (box->property("qbChangeConnected").toBool())
            continue;
        box->setProperty("qbChangeConnected", true);
        // The box is the context object, so the connection goes away with the box.
        QObject::connect(box, &QLineEdit::textChanged, box, [box, handler] {
            // The box's slot is its place in its array, looked up when it changes.
            const AttachmentControls& w = AttachmentsUi();
            // The handler gets the index within whichever of the three arrays holds the box.
            for (const QVector<QLineEdit*>* array : {&w.txtImageCaption, &w.txtImageCredit, &w.txtOtherFileDescription}) {
                const qsizetype slot = array->indexOf(box);
                if (slot >= 0) {
                    handler(static_cast<int>(slot));
                    return;
                }
            }
        });
    }
}

void RefuseFile(const QString& message, const QString& path) {
    AppPrompts().Beep();
    AppPrompts().Message(message + QStringLiteral(": ") + path, MessageIcon::Exclamation, MessageButtons::OK);
}

}  // namespace qb
