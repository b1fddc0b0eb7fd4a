#include "metadata/keywords.h"

#include <QApplication>
#include <QCursor>
#include <QDropEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "editor/editor_services.h"
#include "metadata/field_focus.h"
#include "core/shared_helpers.h"
#include "metadata/metadata_services.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/widgets/tree_nodes.h"
#include "core/window_controls.h"
#include "core/window_menus.h"
#include "editor/story_controls.h"
#include "metadata/metadata_controls.h"
#include "metadata/publication_choice.h"
#include "core/status_messages.h"
#include "texts/interface_texts.h"

namespace qb {

namespace {

const QString kRootKey = QStringLiteral("K");

QTreeWidget* Tree() {
    return MetadataUi().treeKeywords;
}

bool IsKeyword(const QTreeWidgetItem* node) {
    return NodeKey(node).isEmpty();
}

bool IsPlaceholder(const QTreeWidgetItem* node) {
    return IsKeyword(node) && node->text(0) == gMsgNewKeyword;
}

// Opens the node's label for editing once the current event is over: an edit that just ended
// must close before the same node can be edited again. The editor takes the focus of its own
// accord, so the control it takes it from checks nothing.
void StartLabelEdit(QTreeWidgetItem* node) {
    QTreeWidget* tree = Tree();
    tree->setCurrentItem(node);
    node->setFlags(node->flags() | Qt::ItemIsEditable);
    tree->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    const QPersistentModelIndex index(tree->indexFromItem(node));
    QTimer::singleShot(0, tree, [tree, index] {
        if (index.isValid()) TakeFocus([&] { tree->edit(index); });
    });
}

QTreeWidgetItem* CategoryOf(QTreeWidgetItem* node) {
    return IsKeyword(node) ? node->parent() : node;
}

// The first placeholder in the tree's node order, the first node aside.
QTreeWidgetItem* FirstPlaceholder() {
    QTreeWidgetItemIterator it(Tree());
    if (*it) ++it;
    for (; *it; ++it) {
        if (IsPlaceholder(*it)) return *it;
    }
    return nullptr;
}

// A refused label: said in the status bar, and the node open for editing again.
void Refuse(QTreeWidgetItem* node, const QString& message) {
    ShowStatusWarningOf(Tree(), message);
    StartLabelEdit(node);
}

void ReportInvalid(QTreeWidgetItem* node) {
    Refuse(node, gMsgInvalidKeyword + QStringLiteral(": ") + node->text(0));
}

// The keywords are right again: what was said against them goes.
void PutRight() {
    ForgetRefusal(Tree());
    ClearStatusMessageOf(Tree());
}

// The user gives up a label edit (Escape, or leaving again after a refusal): a keyword keeps
// the text it had, and one still to be named goes once the edit has closed.
void GiveUpLabelEdit(const QPersistentModelIndex& index) {
    PutRight();
    QTreeWidget* tree = Tree();
    QTimer::singleShot(0, tree, [tree, index] {
        QTreeWidgetItem* node = index.isValid() ? tree->itemFromIndex(index) : nullptr;
        if (node == nullptr || !IsPlaceholder(node)) return;
        delete node;
        UpdateMetadataSummary();
    });
}

bool CategoryHolds(const QTreeWidgetItem* category, const QString& text, const QTreeWidgetItem* except) {
    for (int i = 0; i < category->childCount(); ++i) {
        const QTreeWidgetItem* child = category->child(i);
        if (child != except && child->text(0) == text) return true;
    }
    return false;
}

void Changed() {
    UpdateMetadataSummary();
    gStoryModified = true;
}

// How a label edit ends: confirmed (Return, or from code), or left for another control.
enum class EditEnd { Confirmed, Left };

void EndLabelEdit(QTreeWidgetItem* node, bool& cancel, const QString& newString, EditEnd end);

// The label edit of a keyword goes through the handler instead of straight into the node.
class KeywordDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        editing_ = index;
        return QStyledItemDelegate::createEditor(parent, option, index);
    }

    // The edit may end because another node was clicked, which is then the current one: the
    // text goes to the node that was being edited.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
        if (!HasWindowControls()) return;  // the window is being taken down
        bool cancel = false;
        EndLabelEdit(Tree()->itemFromIndex(index), cancel, editor->property("text").toString(), end_);
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* editor = qobject_cast<QWidget*>(object);
        if (editor == nullptr || !HasWindowControls()) return QStyledItemDelegate::eventFilter(object, event);
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // The typed text is checked and kept now. The key goes no further: in the tree
                // it would add another keyword.
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::SubmitModelCache);
                return true;
            }
            if (key == Qt::Key_Escape) {
                const QPersistentModelIndex index = editing_;
                emit closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
                GiveUpLabelEdit(index);
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            // Leaving the window or opening a menu is no leaving of the label, nor is a focus
            // that another control takes of its own accord: the edit stays open, unchecked.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || HoldingFocus())
                return false;
            end_ = EditEnd::Left;
            const bool handled = QStyledItemDelegate::eventFilter(object, event);
            end_ = EditEnd::Confirmed;
            return handled;
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    mutable QPersistentModelIndex editing_;
    EditEnd end_ = EditEnd::Confirmed;
};

class KeywordEvents : public QObject {
public:
    explicit KeywordEvents(QObject* parent) : QObject(parent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!HasWindowControls()) return false;  // the window is being taken down
        QTreeWidget* tree = Tree();
        if (watched == tree && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                AddKeyword();
                return true;
            }
            if (key == Qt::Key_Delete) {
                RemoveKeyword();
                return true;
            }
        } else if (watched == tree && event->type() == QEvent::FocusOut) {
            LeaveTree(*static_cast<QFocusEvent*>(event));
        } else if (watched == tree->viewport()) {
            return ViewportEvent(event);
        }
        return false;
    }

private:
    static void LeaveTree(const QFocusEvent& event) {
        QTreeWidget* tree = Tree();
        const QWidget* now = QApplication::focusWidget();
        // The label editor and the popup menus belong to the tree.
        if (event.reason() == Qt::PopupFocusReason || event.reason() == Qt::ActiveWindowFocusReason ||
            (now && tree->isAncestorOf(now)))
            return;
        if (HoldingFocus()) return;
        bool cancel = false;
        treeKeywords_Validate(cancel);
        if (cancel) HoldFocus(tree);
    }

    static bool ViewportEvent(QEvent* event) {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDropEvent*>(event);
            if (drag->mimeData()->hasText()) drag->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            if (drop->mimeData()->hasText())
                treeKeywords_OLEDragDrop(drop->mimeData()->text(), drop->position().toPoint());
            drop->acceptProposedAction();
            return true;
        }
        default:
            return false;
        }
    }
};

}  // namespace

QTreeWidgetItem* AddKeywordNode(QTreeWidgetItem* category, const QString& text) {
    QTreeWidgetItem* node = NewNode(QString(), text);
    SetNodeImage(node, kPictureKeyword);
    node->setIcon(0, MetadataUi().ImageListTrees.Image(kPictureKeyword));
    category->addChild(node);
    SetNodeBold(node, true);
    HighlightChosenNode(node);
    return node;
}

void AddKeyword() {
    QTreeWidgetItem* node = Tree()->currentItem();
    if (node == nullptr) return;
    if (node->text(0) == gMsgNewKeyword || node->text(0).isEmpty()) {
        ReportInvalid(node);
        return;
    }
    if (NodeKey(node) == kRootKey) return;
    QTreeWidgetItem* category = CategoryOf(node);
    if (category == nullptr) return;
    ForgetRefusal(Tree());  // a new keyword to name: nothing said against it yet
    QTreeWidgetItem* keyword = AddKeywordNode(category, gMsgNewKeyword);
    category->setExpanded(true);
    StartLabelEdit(keyword);
}

void RemoveKeyword() {
    QTreeWidgetItem* node = Tree()->currentItem();
    if (node == nullptr || !IsKeyword(node)) return;
    delete node;
    Changed();
}

void treeKeywords_AfterLabelEdit(bool& cancel, const QString& newString) {
    EndLabelEdit(Tree()->currentItem(), cancel, newString, EditEnd::Confirmed);
}

namespace {

void EndLabelEdit(QTreeWidgetItem* node, bool& cancel, const QString& newString, EditEnd end) {
    if (node == nullptr || !IsKeyword(node) || node->parent() == nullptr) return;
    QTreeWidgetItem* category = node->parent();
    QTreeWidgetItem* refused = node;
    QString message;
    if (CategoryHolds(category, newString, node) && newString != node->text(0)) {
        message = gMsgKeywordAlreadyPresent + QStringLiteral(": ") + category->text(0);
    } else if (TrimBlanks(newString).isEmpty()) {
        // A keyword without text would be saved as an empty element: the label stays open instead.
        message = gMsgInvalidKeyword + QStringLiteral(": ") + newString;
    } else {
        node->setText(0, newString);
        SetNodeTag(node, NodeTag(category));
        refused = FirstPlaceholder();
        if (refused != nullptr) message = gMsgInvalidKeyword + QStringLiteral(": ") + refused->text(0);
    }
    if (message.isEmpty()) {
        PutRight();
        Changed();
        return;
    }
    cancel = true;
    // Left again with a text the user has been told about: the click elsewhere wins.
    if (end == EditEnd::Left && !FirstRefusal(Tree(), newString)) {
        GiveUpLabelEdit(QPersistentModelIndex(Tree()->indexFromItem(refused)));
        if (refused != node) Changed();  // the edited keyword took its text; another was unnamed
        return;
    }
    Refuse(refused, message);
}

}  // namespace

void treeKeywords_NodeClick(QTreeWidgetItem* node) {
    if (node == nullptr) return;
    QTreeWidget* tree = Tree();
    if (IsKeyword(node)) {
        node->setFlags(node->flags() | Qt::ItemIsEditable);
        tree->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    } else {
        tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
}

void treeKeywords_MouseDown(int button) {
    if (button != 2) return;
    MenuControls& w = MenusUi();
    const QTreeWidgetItem* node = Tree()->currentItem();
    if (node == nullptr) return;
    const QTreeWidgetItem* root = node;
    while (root->parent() != nullptr) root = root->parent();
    if (node->text(0) != root->text(0)) {
        const bool keyword = IsKeyword(node);
        w.mnuPopupKeywordRemove->setEnabled(keyword);
        w.mnuPopupKeywordModify->setEnabled(keyword);
        w.mnuPopupKeyword->popup(QCursor::pos());
    } else {
        w.mnuPopupResizeTrees->popup(QCursor::pos());
    }
}

void treeKeywords_OLEDragDrop(const QString& text, const QPoint& point) {
    if (text.isEmpty()) return;
    ClearStatusMessage();
    StoryControls& w = StoryUi();
    // The drag may have come from a story part: whatever the drop does, the part stays as it was.
    RichTextBox* part = gCurrentTextBox >= 0 && gCurrentTextBox < kStoryPartCount ? w.TextBox[gCurrentTextBox] : nullptr;
    const QString saved = part != nullptr ? part->TextRTF() : QString();
    struct Restore {
        RichTextBox* part;
        const QString& rtf;
        ~Restore() {
            if (part != nullptr && part->TextRTF() != rtf) part->SetTextRTF(rtf);
        }
    } restore{part, saved};

    QTreeWidgetItem* node = Tree()->itemAt(point);
    if (node == nullptr) return;
    if (NodeTag(node).isEmpty()) {
        ShowStatusWarningOf(Tree(), gMsgInvalidKeyword);
        return;
    }
    QTreeWidgetItem* category = CategoryOf(node);
    if (category == nullptr) return;
    if (CategoryHolds(category, text, nullptr)) {
        ShowStatusWarningOf(Tree(), gMsgKeywordAlreadyPresent + QStringLiteral(": ") + text);
        return;
    }
    QTreeWidgetItem* keyword = AddKeywordNode(category, text);
    SetNodeTag(keyword, NodeTag(category));
    Tree()->setCurrentItem(keyword);
    Changed();
}

void treeKeywords_Validate(bool& cancel) {
    QTreeWidgetItem* placeholder = FirstPlaceholder();
    if (placeholder == nullptr) return;
    // Told once already, the user leaves anyway: the keyword still to be named goes.
    if (!FirstRefusal(Tree(), placeholder->text(0))) {
        GiveUpLabelEdit(QPersistentModelIndex(Tree()->indexFromItem(placeholder)));
        return;
    }
    ReportInvalid(placeholder);
    cancel = true;
}

void ConnectKeywordsTree(MetadataControls& w) {
    QTreeWidget* tree = w.treeKeywords;
    tree->setItemDelegate(new KeywordDelegate(tree));
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setAcceptDrops(true);
    tree->viewport()->setAcceptDrops(true);
    tree->setDragEnabled(true);
    tree->setDefaultDropAction(Qt::CopyAction);
    auto* events = new KeywordEvents(tree);
    tree->installEventFilter(events);
    tree->viewport()->installEventFilter(events);
    tree->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(tree, &QTreeWidget::customContextMenuRequested, tree, [] { treeKeywords_MouseDown(2); });
    QObject::connect(tree, &QTreeWidget::itemClicked, tree, [](QTreeWidgetItem* node) { treeKeywords_NodeClick(node); });
}

}  // namespace qb
