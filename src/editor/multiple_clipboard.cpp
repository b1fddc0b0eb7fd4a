/*
 * Keeps treeClipboard in step with the clipboard file. LoadMultipleClipboard rebuilds the whole
 * tree from the file's lines, and the copy, removal and drop paths change the file and then reload
 * the tree rather than editing nodes. loadedPath keeps the canonical path read last, so a removal
 * writes only while the configuration still names that file. The handlers share gNode, set by
 * mouse moves, presses and key presses, as the node the next command acts on. Entry numbers stored
 * under kEntryNumberRole keep file order whatever sorting the tree shows.
 */
#include "editor/multiple_clipboard.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QTreeWidget>

#include "core/globals.h"
#include "core/window_menus.h"
#include "editor/clipboard_file.h"
#include "editor/editor_services.h"
#include "editor/story_controls.h"
#include "platform/files/paths.h"
#include "platform/prompts/prompts.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/widgets/control_props.h"
#include "platform/widgets/tree_nodes.h"
#include "texts/interface_texts.h"
#include "core/shared_helpers.h"

namespace qb {

namespace {

// The number is stored in item data, so sorting the tree reorders the children without renumbering
// them.
constexpr int kEntryNumberRole = Qt::UserRole + 8;  // the entry's number in the file, from 1
constexpr int kShortcutEntries = 6;
constexpr int kShownLength = 50;
const QColor kGrey(128, 128, 128);

// The canonical path of the file read last; empty when no file is configured.
QString loadedPath;

QTreeWidget& Tree() {
    return *StoryUi().treeClipboard;
}

QTreeWidgetItem* Root() {
    return Tree().topLevelItem(0);
}

QString RootText(int count) {
    return gTxtEditionMultipleClipboard + QStringLiteral(" [") + QString::number(count) + QLatin1Char(']');
}

// The root carries no number, so it yields 0, as a null node does, and since entries count from 1,
// 0 matches none.
int EntryNumber(const QTreeWidgetItem* node) {
    return node != nullptr ? node->data(0, kEntryNumberRole).toInt() : 0;
}

RichTextBox* CurrentPart() {
    if (gCurrentTextBox < 0 || gCurrentTextBox >= kStoryPartCount)
        return nullptr;
    return StoryUi().TextBox[gCurrentTextBox];
}

bool StoryLocked() {
    // The lock of the last part, the main text, stands for the whole story.
    return StoryUi().TextBox[kStoryPartCount - 1]->Locked();
}

// The file may still be changed by removals: the configured path names the file whose entries
// the tree shows, not another one named by a configuration loaded since.
bool ShownFileIsConfigured() {
    return !loadedPath.isEmpty() && CanonicalPath(gEditionMultipleClipboardFile) == loadedPath;
}

}  // namespace

QTreeWidgetItem* ClipboardEntryNode(int k) {
    QTreeWidgetItem* root = Root();
    if (root == nullptr)
        return nullptr;
    for (int i = 0; i < root->childCount(); ++i)
        if (EntryNumber(root->child(i)) == k)
            return root->child(i);
    return nullptr;
}

QString LoadedClipboardPath() {
    return loadedPath;
}

void LoadMultipleClipboard() {
    QTreeWidget& tree = Tree();
    // The sorting is read before clear() deletes the root and is restored on the new root.
    const bool sorted = NodeSorted(Root());
    tree.clear();
    QTreeWidgetItem* root = AddNode(&tree, nullptr, QStringLiteral("T"), RootText(0));
    root->setExpanded(true);
    root->setForeground(0, kGrey);
    // gNode is repointed at the new root because clear() deleted whatever node it pointed to.
    gNode = root;
    loadedPath.clear();
    int count = 0;
    if (!gEditionMultipleClipboardFile.isEmpty()) {
        loadedPath = CanonicalPath(gEditionMultipleClipboardFile);
        for (const QString& line : ReadClipboardLines(gEditionMultipleClipboardFile)) {
            ++count;
            QString text = ShortenForDisplay(line, kShownLength);
            // Only entries 1 to 6 get a shortcut suffix, from " [Ctrl+F1]" to " [Ctrl+F6]"; entry
            // 7 and later show their text alone.
            if (count <= kShortcutEntries)
                text += QStringLiteral(" [Ctrl+F") + QString::number(count) + QLatin1Char(']');
            QTreeWidgetItem* entry = AddNode(&tree, root, QString(), text);
            // The tag holds the full line, while the shown text is cut to kShownLength characters.
            SetNodeTag(entry, line);
            entry->setData(0, kEntryNumberRole, count);
            entry->setForeground(0, kGrey);
        }
    }
    SetNodeSorted(root, sorted);
    root->setText(0, RootText(count));
    root->setSelected(false);
}

// Errors past the first step are ignored: the tree shows what the file holds afterwards.
void CopyToMultipleClipboard(bool& restoreSelection) {
    RichTextBox* part = CurrentPart();
    if (part == nullptr || part->SelText().isEmpty())
        return;
    const QString rtf = part->SelRTF();
    // With no file configured nothing is stored, yet the selection is still rewritten from rtf
    // when restoreSelection asks for it.
    if (!gEditionMultipleClipboardFile.isEmpty())
        AppendClipboardLine(gEditionMultipleClipboardFile, ClipboardLine(part->SelText()));
    if (restoreSelection)
        part->SetSelRTF(rtf);
}

void RemoveMultipleClipboardEntry() {
    QTreeWidgetItem* root = Root();
    // With no file, no pointed node or no root there is nothing to remove, so the tree is only
    // rebuilt.
    if (gEditionMultipleClipboardFile.isEmpty() || gNode == nullptr || root == nullptr) {
        LoadMultipleClipboard();
        return;
    }
    if (gNode != root) {
        const QString text = gMsgClipboardTextRemove + QStringLiteral("\r\n") + gNode->text(0);
        if (AppPrompts().Message(text, MessageIcon::Question, MessageButtons::YesNo, DefaultButton::Second,
                                 gTxtEditionMultipleClipboard) != PromptAnswer::Yes)
            return;
        const int removed = EntryNumber(gNode);
        QStringList lines;
        // Lines are gathered by entry number, not child index, so file order survives a sorted
        // tree. Example: removing entry 2 of 4 writes the lines of entries 1, 3 and 4 in that
        // order.
        for (int k = 1; k <= root->childCount(); ++k)
            if (k != removed)
                if (const QTreeWidgetItem* entry = ClipboardEntryNode(k))
                    lines.append(NodeTag(entry));
        // When the configured file is no longer the one shown, nothing is written, and the reload
        // then shows the configured file.
        if (ShownFileIsConfigured())
            WriteClipboardLines(gEditionMultipleClipboardFile, lines);
    } else {
        if (AppPrompts().Message(gMsgClipboardTextRemoveAll, MessageIcon::Question, MessageButtons::YesNo,
                                 DefaultButton::Second, gTxtEditionMultipleClipboard) != PromptAnswer::Yes)
            return;
        if (ShownFileIsConfigured())
            DeleteClipboardFile(gEditionMultipleClipboardFile);
    }
    LoadMultipleClipboard();
}

// ---- Handlers -----------------------------------------------------------------------------------

void treeClipboard_Click() {
    gNoteEditing = false;
}

void treeClipboard_DblClick() {
    RichTextBox* part = CurrentPart();
    // Nothing is inserted into a locked story, with no current part, or from the root, which holds
    // no line.
    if (StoryLocked() || part == nullptr || gNode == nullptr || gNode == Root())
        return;
    // A protected selection (within a note) refuses the insertion with a beep.
    if (part->SelProtected() == true) {
        AppPrompts().Beep();
        return;
    }
    part->SetSelText(ClipboardText(NodeTag(gNode)));
    part->setFocus();
}

void treeClipboard_KeyDown(int& keyCode, int /*shift*/) {
    // Removal goes through the confirmation in RemoveMultipleClipboardEntry, which empties the
    // whole file when the root is pointed.
    if (keyCode == 46)
        RemoveMultipleClipboardEntry();
}

void treeClipboard_KeyPress(int& keyAscii) {
    // Any key press repoints gNode at the root and expands it.
    gNode = Root();
    if (gNode != nullptr)
        gNode->setExpanded(true);
    if (keyAscii != 13)
        return;
    gEditingNote = false;
    ShowNoteWindow();
}

void treeClipboard_MouseDown(int button, int /*shift*/, const QPoint& at) {
    gNode = StoryUi().treeClipboard->itemAt(at);
    // Any press sets gNode, but only button 2 opens the popup menu.
    if (gNode == nullptr || button != 2)
        return;
    gEditingNote = false;
    SetShown(MenusUi().mnuPopupNoteModify, false);
    MenusUi().mnuPopupNoteRemove->setEnabled(true);
    // The popup menu is shared with the notes tree, so its items are set for the clipboard here:
    // no Modify, and Remove worded for all entries on the root.
    SetCaption(MenusUi().mnuPopupNoteRemove, gNode == Root() ? gTxtRemoveAllLabel : gTxtRemoveLabel);
    SetShown(MenusUi().mnuPopupNoteSorted, true);
    MenusUi().mnuPopupNoteSorted->setCheckable(true);
    MenusUi().mnuPopupNoteSorted->setChecked(NodeSorted(Root()));
    MenusUi().mnuPopupNote->popup(QCursor::pos());
}

void treeClipboard_MouseMove(int /*button*/, int /*shift*/, const QPoint& at) {
    QTreeWidget& tree = Tree();
    gNode = tree.itemAt(at);
    if (gNode == nullptr)
        return;
    // The tooltip shows only over the root, and it is cleared only when set, so the mouse moves
    // between entries leave the tree alone.
    if (gNode == Root())
        tree.setToolTip(gTxtEditionMultipleClipboardToolTipText);
    else if (!tree.toolTip().isEmpty())
        tree.setToolTip(QString());
}

bool treeClipboard_OLEStartDrag(QString& text) {
    text.clear();
    // No drag without a pointed node or with an empty tag, as on the root. A locked story still
    // starts the drag, carrying empty text.
    if (gNode == nullptr || NodeTag(gNode).isEmpty())
        return false;
    gNoteEditing = false;
    if (!StoryLocked())
        text = ClipboardText(NodeTag(gNode));
    return true;
}

void treeClipboard_OLEDragDrop() {
    bool restoreSelection = true;
    // A drop copies the current part's selection into the file, puts the selection back from its
    // RTF, then shows the new entry by reloading.
    CopyToMultipleClipboard(restoreSelection);
    LoadMultipleClipboard();
}

void treeClipboard_OLECompleteDrag() {
    LoadMultipleClipboard();
}

}  // namespace qb
