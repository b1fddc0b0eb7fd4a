/*
 * Routes the keyboard, mouse and drag-and-drop events of the notes tree and the clipboard tree to
 * their handler functions. TreeEvents filters the tree for key presses and its viewport for mouse
 * and drag events, and calls virtual hooks that NoteTreeEvents and ClipboardTreeEvents forward to
 * the treeNotes_ and treeClipboard_ functions. Item clicks and double clicks come through the
 * tree's signals instead. Drops are accepted as copies of text from outside the tree and handled
 * on a later event loop pass; only the clipboard tree starts drags of its own. Each filter object
 * is parented to its tree.
 */
#include "editor/tree_events.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QTreeWidget>

#include "editor/multiple_clipboard.h"
#include "editor/notes.h"
#include "platform/richtext/vb_keys.h"
#include "platform/widgets/vb_mouse.h"
#include "editor/story_controls.h"

namespace qb {

namespace {

// What the two trees have in common: Delete and Enter, mouse presses and moves, text drops.
class TreeEvents : public QObject {
public:
    // The object is parented to the tree and destroyed with it. Keys arrive at the tree but mouse
    // and drag events at its viewport, so both are filtered, and both accept drops.
    explicit TreeEvents(QTreeWidget& tree)
        : QObject(&tree), tree_(tree), treeObject_(&tree), viewport_(tree.viewport()) {
        tree.installEventFilter(this);
        tree.viewport()->installEventFilter(this);
        tree.viewport()->setMouseTracking(true);
        tree.setAcceptDrops(true);
        tree.viewport()->setAcceptDrops(true);
    }

protected:
    virtual void KeyDown(int& keyCode, int shift) = 0;
    virtual void KeyPress(int& keyAscii) = 0;
    virtual void MouseDown(int button, int shift, const QPoint& at) = 0;
    virtual void MouseMove(int button, int shift, const QPoint& at) = 0;
    virtual void Drop(const QString& text) = 0;
    // The return value decides whether the move is consumed. By default no drag starts and the
    // move goes on to the tree.
    virtual bool StartDrag(const QPoint& /*at*/) { return false; }

    // The tree and its viewport are known by their addresses, taken while the tree was whole: they
    // still send events here while the tree is being destroyed, when it is a tree no more.
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only the tree's own key presses are taken here. Any other event from the tree passes
        // through.
        if (watched == treeObject_ && event->type() == QEvent::KeyPress)
            return Key(*static_cast<QKeyEvent*>(event));
        if (watched != viewport_)
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto& mouse = *static_cast<QMouseEvent*>(event);
            // The press position is kept as the origin for the drag distance test.
            pressAt_ = mouse.position().toPoint();
            const VbMouseArguments press = VbMouseArgumentsOf(mouse);
            MouseDown(press.button, press.shift, pressAt_);
            return mouse.button() == Qt::RightButton;  // a right press leaves the selection alone
        }
        case QEvent::MouseMove: {
            const auto& mouse = *static_cast<QMouseEvent*>(event);
            const QPoint at = mouse.position().toPoint();
            const VbMouseArguments move = VbMouseArgumentsOf(mouse);
            MouseMove(move.button, move.shift, at);
            // A drag starts once the left button is held and the move reaches the start distance
            // in Manhattan length. With a start distance of 4, a press at (10,10) and a move to
            // (13,12) give 3+2=5 and start a drag, while (11,11) gives 2 and does not.
            if ((mouse.buttons() & Qt::LeftButton) &&
                (at - pressAt_).manhattanLength() >= QApplication::startDragDistance())
                return StartDrag(at);
            return false;
        }
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDropEvent*>(event);
            // Drags from this tree or its viewport are refused, so the tree never drops onto
            // itself, and only text is accepted. Returning true keeps the tree's own drag handling
            // out.
            if (drag->mimeData()->hasText() && drag->source() != treeObject_ && drag->source() != viewport_) {
                drag->setDropAction(Qt::CopyAction);
                drag->accept();
            } else {
                drag->ignore();
            }
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            // A drop without text is consumed without being accepted.
            if (!drop->mimeData()->hasText())
                return true;
            // Taken as a copy: the source keeps its text. The handler may open a modal window,
            // so it runs once the drag has ended.
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
            const QString text = drop->mimeData()->text();
            // If the filter is destroyed with its tree before the timer fires, the timer's context
            // and the QPointer both stop the handler from running.
            QPointer<TreeEvents> self(this);
            QTimer::singleShot(0, this, [self, text] {
                if (self)
                    self->Drop(text);
            });
            return true;
        }
        default:
            return false;
        }
    }

    // Protected so that a subclass can parent the drags it starts to the tree.
    QTreeWidget& tree_;

private:
    // These are kept only to compare addresses and are never dereferenced.
    const QObject* const treeObject_;
    const QObject* const viewport_;

    // Delete and Enter are consumed: Delete reaches KeyDown as code 46, and both Return and keypad
    // Enter reach KeyPress as 13.
    bool Key(const QKeyEvent& key) {
        const int shift = VbShift(key);
        if (key.key() == Qt::Key_Delete) {
            int code = 46;
            KeyDown(code, shift);
            return true;
        }
        if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
            int ascii = 13;
            KeyPress(ascii);
            return true;
        }
        // Other typed characters reach the handler too; the tree still acts on them.
        if (!key.text().isEmpty()) {
            // Only the first UTF-16 unit of the typed text is passed, and any change the handler
            // makes to it is not used.
            int ascii = key.text().at(0).unicode();
            KeyPress(ascii);
        }
        return false;
    }

    QPoint pressAt_;
};

class NoteTreeEvents : public TreeEvents {
public:
    explicit NoteTreeEvents(QTreeWidget& tree) : TreeEvents(tree) {
        // The node handler runs before the general click handler.
        connect(&tree, &QTreeWidget::itemClicked, this, [](QTreeWidgetItem* node) {
            treeNotes_NodeClick(node);
            treeNotes_Click();
        });
        connect(&tree, &QTreeWidget::itemDoubleClicked, this, [] { treeNotes_DblClick(); });
    }

protected:
    void KeyDown(int& keyCode, int shift) override { treeNotes_KeyDown(keyCode, shift); }
    void KeyPress(int& keyAscii) override { treeNotes_KeyPress(keyAscii); }
    void MouseDown(int button, int shift, const QPoint& at) override { treeNotes_MouseDown(button, shift, at); }
    void MouseMove(int button, int shift, const QPoint& at) override { treeNotes_MouseMove(button, shift, at); }
    void Drop(const QString& text) override { treeNotes_OLEDragDrop(text); }
};

class ClipboardTreeEvents : public TreeEvents {
public:
    explicit ClipboardTreeEvents(QTreeWidget& tree) : TreeEvents(tree) {
        connect(&tree, &QTreeWidget::itemClicked, this, [] { treeClipboard_Click(); });
        connect(&tree, &QTreeWidget::itemDoubleClicked, this, [] { treeClipboard_DblClick(); });
    }

protected:
    void KeyDown(int& keyCode, int shift) override { treeClipboard_KeyDown(keyCode, shift); }
    void KeyPress(int& keyAscii) override { treeClipboard_KeyPress(keyAscii); }
    void MouseDown(int button, int shift, const QPoint& at) override {
        treeClipboard_MouseDown(button, shift, at);
    }
    void MouseMove(int button, int shift, const QPoint& at) override {
        treeClipboard_MouseMove(button, shift, at);
    }
    // The dropped text is not passed on, because the clipboard handler takes none.
    void Drop(const QString& /*text*/) override { treeClipboard_OLEDragDrop(); }

    // The entry's text goes out as plain text; the tree is rebuilt once the drag has ended.
    bool StartDrag(const QPoint& /*at*/) override {
        QString text;
        // When the handler declines, the move is consumed and no drag starts.
        if (!treeClipboard_OLEStartDrag(text))
            return true;
        auto* drag = new QDrag(&tree_);
        auto* data = new QMimeData;
        data->setText(text);
        drag->setMimeData(data);
        // QDrag::exec returns only when the drag has ended, so the completion handler runs after
        // the drop. Empty text offers no action, yet the completion handler still runs.
        drag->exec(text.isEmpty() ? Qt::IgnoreAction : Qt::CopyAction);
        treeClipboard_OLECompleteDrag();
        return true;
    }
};

}  // namespace

// The filter is owned by the tree through its QObject parent.
void ConnectNoteTreeEvents(StoryControls& story) {
    new NoteTreeEvents(*story.treeNotes);
}

void ConnectClipboardTreeEvents(StoryControls& story) {
    new ClipboardTreeEvents(*story.treeClipboard);
}

}  // namespace qb
