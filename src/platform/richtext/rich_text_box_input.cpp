#include "platform/richtext/box_positions.h"
#include "platform/richtext/char_formats.h"
#include "platform/richtext/edit_scope.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/richtext/vb_keys.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextDocument>

#include <algorithm>

namespace qb {

namespace {

constexpr double kTwipsPerInch = 1440.0;

int VbButton(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

// The box's own focus changes, not those of a pop-up menu or of switching windows.
bool CountsAsFocusChange(const QFocusEvent& event) {
    return event.reason() != Qt::PopupFocusReason && event.reason() != Qt::ActiveWindowFocusReason;
}

bool IsTextCode(int keyAscii) {
    return keyAscii == kVbKeyReturn || keyAscii == kVbKeyTab || (keyAscii >= 32 && keyAscii != 127);
}

// The text a key stands for when a KeyDown handler turned one key into another.
QString TextOfKey(int qtKey, Qt::KeyboardModifiers modifiers) {
    switch (qtKey) {
    case Qt::Key_Return:
        return QStringLiteral("\r");
    case Qt::Key_Tab:
        return QStringLiteral("\t");
    case Qt::Key_Space:
        return QStringLiteral(" ");
    default:
        break;
    }
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)) {
        const QChar c(qtKey);
        return modifiers.testFlag(Qt::ShiftModifier) ? QString(c) : QString(c.toLower());
    }
    return {};
}

// The cursor movement by which a deleting key reaches the characters it removes when
// nothing is selected.
std::optional<QTextCursor::MoveOperation> DeletionReach(const QKeyEvent& event) {
    if (event.matches(QKeySequence::DeleteStartOfWord))
        return QTextCursor::PreviousWord;
    if (event.matches(QKeySequence::DeleteEndOfWord))
        return QTextCursor::NextWord;
    if (event.matches(QKeySequence::DeleteEndOfLine))
        return QTextCursor::EndOfBlock;
    if (event.matches(QKeySequence::DeleteCompleteLine))
        return QTextCursor::EndOfBlock;
    if (event.key() == Qt::Key_Backspace)
        return QTextCursor::PreviousCharacter;
    if (event.key() == Qt::Key_Delete || event.matches(QKeySequence::Delete))
        return QTextCursor::NextCharacter;
    return std::nullopt;
}

// Whether an item of the window's menus that the user can choose now has the key as its shortcut.
// A key that types a character is never a menu's: the search is spared on each of them.
bool WindowItemTakesKey(const QWidget& box, const QKeyEvent& event) {
    constexpr Qt::KeyboardModifiers kCommandModifiers = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if (!(event.modifiers() & kCommandModifiers) && event.key() < Qt::Key_Escape)
        return false;
    const QKeySequence key(event.keyCombination());
    const QList<QAction*> items = box.window()->findChildren<QAction*>();
    return std::any_of(items.begin(), items.end(), [&key](const QAction* item) {
        return item->isEnabled() && item->isVisible() && item->shortcuts().contains(key);
    });
}

}  // namespace

// ---- Keys ----

// The shortcut of a menu item comes before the box's own binding of the same key, as it does on
// the platform the menus were designed for: Ctrl+Z reaches the program's undo (the box keeps no
// undo of its own), Ctrl+X, Ctrl+C and Ctrl+V the program's clipboard commands, Ctrl+K its
// upper-casing rather than deleting to the end of the line.
bool RichTextBox::event(QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride)
        return QTextEdit::event(event);
    const bool handled = QTextEdit::event(event);
    if (event->isAccepted() && WindowItemTakesKey(*this, *static_cast<QKeyEvent*>(event)))
        event->ignore();
    return handled;
}

void RichTextBox::keyPressEvent(QKeyEvent* event) {
    int keyCode = VbKeyCode(*event);
    const int original = keyCode;
    emit KeyDown(keyCode, VbShift(*event));
    event->accept();
    if (keyCode == 0)
        return;
    if (keyCode == original) {
        ProcessKey(event);
        return;
    }
    const int qtKey = QtKeyOf(keyCode);
    if (qtKey == 0)
        return;
    QKeyEvent replacement(QEvent::KeyPress, qtKey, event->modifiers(),
                          TextOfKey(qtKey, event->modifiers()));
    ProcessKey(&replacement);
}

// What follows KeyDown: KeyPress for each typed character, then the key's own effect.
void RichTextBox::ProcessKey(QKeyEvent* event) {
    const QList<int> codes = TypedCharacterCodes(*event);
    if (codes.isEmpty()) {
        ApplyKeyGuarded(event);
        return;
    }
    for (const int code : codes) {
        int keyAscii = code;
        emit KeyPress(keyAscii);
        if (keyAscii == 0)
            continue;
        if (keyAscii != code || IsTextCode(keyAscii))
            TypeCode(keyAscii, event);
        else
            ApplyKeyGuarded(event);  // Backspace, Escape, Ctrl with a letter
    }
}

void RichTextBox::TypeCode(int keyAscii, QKeyEvent* event) {
    if (keyAscii == kVbKeyReturn) {
        TypeText(QStringLiteral("\n"));
    } else if (keyAscii == kVbKeyTab) {
        TypeText(QStringLiteral("\t"));
    } else if (keyAscii == kVbKeyBack) {
        QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace,
                            event ? event->modifiers() : Qt::NoModifier);
        ApplyKeyGuarded(&backspace);
    } else if (IsTextCode(keyAscii)) {
        TypeText(CharacterOfCode(keyAscii));
    }
}

void RichTextBox::keyReleaseEvent(QKeyEvent* event) {
    if (event->isAutoRepeat()) {
        QTextEdit::keyReleaseEvent(event);
        return;
    }
    int keyCode = VbKeyCode(*event);
    emit KeyUp(keyCode, VbShift(*event));
    if (keyCode == 0) {
        event->accept();
        return;
    }
    QTextEdit::keyReleaseEvent(event);
}

// ---- Typing and protection ----

bool RichTextBox::UserMayReplaceSelection() const {
    const QTextCursor cursor = Cursor();
    if (cursor.hasSelection())
        return !HasProtected(*document(), cursor.selectionStart(), cursor.selectionEnd());
    return !InsideProtectedRun(*document(), cursor.position());
}

void RichTextBox::Refuse() {
    QApplication::beep();
    emit EditRefused();
}

// Text the user types, pastes or drops: it replaces the selection and takes the format of its
// first character, or the insertion format at a caret.
void RichTextBox::TypeText(const QString& boxText) {
    if (isReadOnly())
        return;
    if (!UserMayReplaceSelection()) {
        Refuse();
        return;
    }
    const QTextCursor cursor = Cursor();
    const QTextCharFormat format = cursor.hasSelection()
                                       ? ReplacementFormat(cursor.selectionStart())
                                       : InsertionFormat();
    ReplaceRange(cursor.selectionStart(), cursor.selectionEnd(), DocumentTextOf(boxText), format);
    ensureCursorVisible();
}

bool RichTextBox::KeyTouchesProtected(const QKeyEvent& event) const {
    const QTextCursor cursor = Cursor();
    if (event.matches(QKeySequence::Cut))
        return cursor.hasSelection() &&
               HasProtected(*document(), cursor.selectionStart(), cursor.selectionEnd());
    const std::optional<QTextCursor::MoveOperation> reach = DeletionReach(event);
    if (!reach)
        return false;
    QTextCursor range = cursor;
    if (!range.hasSelection()) {
        if (event.matches(QKeySequence::DeleteCompleteLine))
            range.movePosition(QTextCursor::StartOfBlock);
        range.movePosition(*reach, QTextCursor::KeepAnchor);
        if (!range.hasSelection() && *reach == QTextCursor::EndOfBlock)
            range.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    }
    return HasProtected(*document(), range.selectionStart(), range.selectionEnd());
}

// Keys that reach QTextEdit's own handling: moving, selecting, deleting, the clipboard keys.
void RichTextBox::ApplyKeyGuarded(QKeyEvent* event) {
    if (!isReadOnly() && KeyTouchesProtected(*event)) {
        Refuse();
        return;
    }
    EditScope scope(*this);
    if (!mHidden) {
        QTextEdit::keyPressEvent(event);
        return;
    }
    // A hidden box keeps its selection apart from the editor's cursor: the key acts on it.
    setTextCursor(mHiddenCursor);
    QTextEdit::keyPressEvent(event);
    mHiddenCursor = textCursor();
}

void RichTextBox::inputMethodEvent(QInputMethodEvent* event) {
    if (event->commitString().isEmpty() || !event->preeditString().isEmpty() ||
        event->replacementLength() != 0) {
        EditScope scope(*this);
        QTextEdit::inputMethodEvent(event);
        return;
    }
    // A composed character is typed like any other: through KeyPress.
    for (const char32_t character : event->commitString().toUcs4()) {
        int keyAscii = CharacterCode(character);
        emit KeyPress(keyAscii);
        if (keyAscii != 0)
            TypeCode(keyAscii, nullptr);
    }
    event->accept();
}

// ---- Clipboard and dropping ----

bool RichTextBox::canInsertFromMimeData(const QMimeData* source) const {
    return source->hasText();
}

// Pasting and dropping insert plain text, which takes the format at the insertion point.
void RichTextBox::insertFromMimeData(const QMimeData* source) {
    if (source->hasText())
        TypeText(source->text());
}

void RichTextBox::dragMoveEvent(QDragMoveEvent* event) {
    QTextEdit::dragMoveEvent(event);
    const int target = cursorForPosition(event->position().toPoint()).position();
    if (mDropMode != kDropAutomatic || InsideProtectedRun(*document(), target))
        event->ignore();
}

void RichTextBox::dropEvent(QDropEvent* event) {
    const int target = cursorForPosition(event->position().toPoint()).position();
    if (mDropMode != kDropAutomatic || isReadOnly() ||
        InsideProtectedRun(*document(), target)) {
        event->ignore();
        return;
    }
    EditScope scope(*this);
    QTextEdit::dropEvent(event);
}

// ---- Mouse and focus ----

void RichTextBox::mousePressEvent(QMouseEvent* event) {
    mDoubleClicked = false;
    // A press on a selection would start dragging it away; a selection holding protected
    // text is not dragged, so the press only places the caret.
    const QTextCursor cursor = textCursor();
    if (event->button() == Qt::LeftButton && cursor.hasSelection() &&
        HasProtected(*document(), cursor.selectionStart(), cursor.selectionEnd())) {
        setTextCursor(cursorForPosition(event->position().toPoint()));
    }
    {
        EditScope scope(*this);
        // A right press outside the selection places the caret where it falls, as a left press
        // would, so that the context menu that follows acts there; inside, the selection stays.
        if (event->button() == Qt::RightButton) {
            const QTextCursor at = cursorForPosition(event->position().toPoint());
            if (at.position() < cursor.selectionStart() || at.position() > cursor.selectionEnd() ||
                !cursor.hasSelection())
                setTextCursor(at);
        }
        QTextEdit::mousePressEvent(event);
    }
    const double twipsPerPixelX = kTwipsPerInch / logicalDpiX();
    const double twipsPerPixelY = kTwipsPerInch / logicalDpiY();
    emit MouseDown(VbButton(event->button()), VbShift(event->modifiers()),
                   static_cast<float>(event->position().x() * twipsPerPixelX),
                   static_cast<float>(event->position().y() * twipsPerPixelY));
}

void RichTextBox::mouseReleaseEvent(QMouseEvent* event) {
    {
        EditScope scope(*this);
        QTextEdit::mouseReleaseEvent(event);
    }
    if (event->button() == Qt::LeftButton && !mDoubleClicked)
        emit Click();
    mDoubleClicked = false;
}

void RichTextBox::mouseDoubleClickEvent(QMouseEvent* event) {
    {
        EditScope scope(*this);
        QTextEdit::mouseDoubleClickEvent(event);
    }
    mDoubleClicked = true;
    emit DblClick();
}

void RichTextBox::focusInEvent(QFocusEvent* event) {
    QTextEdit::focusInEvent(event);
    if (CountsAsFocusChange(*event))
        emit GotFocus();
}

void RichTextBox::focusOutEvent(QFocusEvent* event) {
    QTextEdit::focusOutEvent(event);
    if (CountsAsFocusChange(*event))
        emit LostFocus();
}

}  // namespace qb
