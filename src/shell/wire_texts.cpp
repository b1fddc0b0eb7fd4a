#include "shell/wire_texts.h"

#include <QCheckBox>
#include <QLabel>
#include <QTreeWidget>

#include "attachments/attachment_controls.h"
#include "core/globals.h"
#include "metadata/metadata_controls.h"
#include "platform/screen/twips.h"
#include "platform/widgets/tree_nodes.h"
#include "shell/frm_quillbox.h"
#include "shell/menu_controls.h"
#include "shell/toolbar_controls.h"
#include "texts/interface_texts.h"
#include "texts/texts_hooks.h"

namespace qb {

namespace {

// Room for the box itself beside the keep-metadata text.
constexpr int kCheckBoxRoomTwips = 300;

QAction* MenuItemNamed(const QString& name, int index) {
    if (!HasMainWindow()) return nullptr;
    for (QAction* item : MenuItemsNamed(MainWindow(), name)) {
        if (MenuItemIndex(item) == index) return item;
    }
    return nullptr;
}

QWidget* ControlNamed(const QString& name) {
    return HasMainWindow() ? MainWindow().findChild<QWidget*>(name) : nullptr;
}

// Adds the root of an attachment tree; a root added by an earlier load stays as it is.
void AddAttachmentRoot(QTreeWidget* tree, const QString& key, const QString& text, int picture) {
    if (FindNode(tree, key) != nullptr) return;
    QTreeWidgetItem* root = AddNode(tree, nullptr, key, text + QStringLiteral(" [0]"));
    root->setIcon(0, TreeImageList(MainWindow()).Image(picture));
    gNode = root;
    SetNodeTag(root, QStringLiteral("0"));
    root->setExpanded(true);
    root->setSelected(false);
}

void AddAttachmentTreeRoots() {
    if (!HasMainWindow()) return;
    AddAttachmentRoot(AttachmentsUi().treeImages, QStringLiteral("I"), gTxtDisplayImages, 1);
    AddAttachmentRoot(AttachmentsUi().treeOtherFiles, QStringLiteral("F"), gTxtOtherFiles, 4);
}

void KeepMetadataBoxFromLabel() {
    if (!HasMainWindow()) return;
    QLabel* label = MetadataUi().lblKeepMetadata;
    QCheckBox* box = MetadataUi().chkKeepMetadata;
    if (label == nullptr || box == nullptr) return;
    box->setText(label->text());
    // The label sizes itself to its text; the box is as wide, with room for the box itself.
    box->setFixedWidth(label->sizeHint().width() + TwipsToPixels(kCheckBoxRoomTwips, Qt::Horizontal));
}

}  // namespace

void WireTexts() {
    TextsHooks& hooks = textsHooks();
    hooks.MenuItemNamed = MenuItemNamed;
    hooks.ControlNamed = ControlNamed;
    hooks.AddAttachmentTreeRoots = AddAttachmentTreeRoots;
    hooks.KeepMetadataBoxFromLabel = KeepMetadataBoxFromLabel;
}

}  // namespace qb
