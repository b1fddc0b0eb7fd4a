#include "platform/richtext/rich_text_box.h"

#include "platform/richtext/box_positions.h"
#include "platform/richtext/char_formats.h"
#include "platform/richtext/char_props.h"
#include "platform/richtext/edit_scope.h"
#include "platform/text/unbreakable_runs.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

namespace qb {

RichTextBox::RichTextBox(QWidget* parent) : QTextEdit(parent) {
    // The editor keeps its own undo ring of whole parts; the document's own history would
    // only cost memory and could bring protected text back or take it away behind the box.
    setUndoRedoEnabled(false);
    // The Windows control has no menu of its own; the editor opens its own on MouseDown.
    setContextMenuPolicy(Qt::PreventContextMenu);
    SetOLEDropMode(kDropNone);
    mHiddenCursor = QTextCursor(document());
    connect(document(), &QTextDocument::contentsChange, this, &RichTextBox::OnContentsChange);
    const auto selectionMoved = [this] {
        if (mEditDepth == 0)
            NoteSelection();
    };
    connect(this, &QTextEdit::cursorPositionChanged, this, selectionMoved);
    connect(this, &QTextEdit::selectionChanged, this, selectionMoved);
}

// ---- Whole text ----

QString RichTextBox::Text() const {
    return BoxTextOf(document()->toRawText());
}

void RichTextBox::SetText(const QString& text) {
    EditScope scope(*this);
    DetachCaret();
    const QString documentText = DocumentTextOf(text);
    ReplaceWhole([&] { return HoldsRunTooLongToWrapAtWords(documentText); },
                 [&] { document()->setPlainText(documentText); });
    PutCaretAtStart();
}

// A document filled anew from nothing is laid out a screenful first and the rest later, unless
// something asks where a late character stands. The editor's caret would: left in the document,
// it stretches over all the new text as it goes in, and moving it afterwards repaints that old
// selection. Taken out of the document meanwhile, it asks for nothing when it comes back.
void RichTextBox::DetachCaret() {
    setTextCursor(QTextCursor());
}

void RichTextBox::PutCaretAtStart() {
    SetCursor(QTextCursor(document()));
    mRemembered.reset();
    mCaretProtection.reset();
}

int RichTextBox::TextLength() const {
    return BoxLength(*document());
}

int RichTextBox::ParagraphBreakCount() const {
    return document()->blockCount() - 1;
}

// ---- Selection ----

QTextCursor RichTextBox::Cursor() const {
    return mHidden ? mHiddenCursor : textCursor();
}

void RichTextBox::SetCursor(const QTextCursor& cursor) {
    if (mHidden)
        mHiddenCursor = cursor;
    else
        setTextCursor(cursor);
}

void RichTextBox::showEvent(QShowEvent* event) {
    if (mHidden) {
        mHidden = false;
        setTextCursor(mHiddenCursor);
    }
    QTextEdit::showEvent(event);
}

void RichTextBox::hideEvent(QHideEvent* event) {
    QTextEdit::hideEvent(event);
    if (!mHidden) {
        mHiddenCursor = textCursor();
        mHidden = true;
    }
}

bool RichTextBox::RememberedIsCurrent() const {
    if (!mRemembered || mRemembered->textRevision != mTextRevision)
        return false;
    const QTextCursor cursor = Cursor();
    return mRemembered->anchor == cursor.anchor() && mRemembered->position == cursor.position();
}

RichTextBox::BoxSelection RichTextBox::Selection() const {
    if (RememberedIsCurrent())
        return mRemembered->box;
    const QTextCursor cursor = Cursor();
    return {BoxPosition(*document(), cursor.selectionStart()),
            BoxPosition(*document(), cursor.selectionEnd())};
}

BoxRanges RichTextBox::SelectionRanges() const {
    if (RememberedIsCurrent())
        return mRemembered->ranges;
    const BoxSelection selection = Selection();
    return RangesOf(*document(), selection.from, selection.to, Memo());
}

void RichTextBox::Select(int from, int to) {
    EditScope scope(*this);
    const int length = BoxLength(*document());
    from = std::clamp(from, 0, length);
    to = std::clamp(to, from, length);
    const BoxRanges ranges = RangesOf(*document(), from, to, Memo());
    const QTextCursor cursor = CursorOver(*document(), ranges.text);
    SetCursor(cursor);
    mRemembered = RememberedSelection{{from, to}, ranges, cursor.anchor(), cursor.position(),
                                      mTextRevision};
}

int RichTextBox::SelStart() const {
    return Selection().from;
}

void RichTextBox::SetSelStart(int start) {
    Select(start, start);
}

int RichTextBox::SelLength() const {
    const BoxSelection selection = Selection();
    return selection.to - selection.from;
}

void RichTextBox::SetSelLength(int length) {
    const int from = Selection().from;
    Select(from, from + std::max(0, length));
}

QString RichTextBox::SelText() const {
    const DocumentRange range = SelectionRanges().text;
    if (range.from == range.to)
        return {};
    return BoxTextOf(CursorOver(*document(), range).selectedText());
}

void RichTextBox::SetSelText(const QString& text) {
    const DocumentRange range = SelectionRanges().text;
    const QTextCharFormat format =
        range.from < range.to ? ReplacementFormat(range.from) : InsertionFormat();
    ReplaceRange(range.from, range.to, DocumentTextOf(text), format);
}

void RichTextBox::ReplaceRange(int from, int to, const QString& documentText,
                               const QTextCharFormat& format) {
    EditScope scope(*this);
    QTextCursor cursor = CursorOver(*document(), {from, to});
    if (from != to)
        cursor.removeSelectedText();
    if (!documentText.isEmpty()) {
        WrapBeforeInserting(documentText);
        cursor.insertText(documentText, format);
    }
    if (mGroupedEdits > 0)
        ++mTextRevision, ++mContentRevision;  // the document tells only when the group ends
    SetCursor(cursor);
    mRemembered.reset();
    mCaretProtection.reset();
}

void RichTextBox::NoteSelection() {
    const BoxSelection selection = Selection();
    if (selection.from == mReportedSelection.from && selection.to == mReportedSelection.to)
        return;
    mReportedSelection = selection;
    emit SelChange();
}

void RichTextBox::OnContentsChange(int position, int removed, int added) {
    if (removed == 0 && added == 0)
        return;
    // A change of formatting moves no position: a remembered selection stays valid.
    ++mContentRevision;
    if (!mFormattingOnly) {
        ++mTextRevision;
        if (!mReplacingWhole)
            FollowLongRuns(position, removed, added);
    }
    if (mEditDepth > 0)
        mChangePending = true;
    else
        emit Change();
}

BlockMemo* RichTextBox::Memo() const {
    if (mBlockMemoRevision != mTextRevision) {
        mBlockMemo.valid = false;
        mBlockMemoRevision = mTextRevision;
    }
    return &mBlockMemo;
}

QTextCharFormat RichTextBox::CharacterFormat(int documentPosition) const {
    CharacterFormatMemo& memo = mCharacterFormatMemo;
    if (memo.position != documentPosition || memo.contentRevision != mContentRevision)
        memo = {documentPosition, mContentRevision, FormatOfCharacter(*document(), documentPosition)};
    return memo.format;
}

// ---- Insertion format ----

bool RichTextBox::CaretProtected() const {
    const QTextCursor cursor = Cursor();
    if (mCaretProtection && !cursor.hasSelection() &&
        mCaretProtection->position == cursor.position() &&
        mCaretProtection->textRevision == mTextRevision)
        return mCaretProtection->value;
    return InsideProtectedRun(*document(), cursor.selectionStart());
}

QTextCharFormat RichTextBox::InsertionFormat() const {
    // Formats set at the caret live in the editor's cursor (clearing a selection drops them).
    QTextCursor cursor = Cursor();
    if (cursor.hasSelection())
        cursor.setPosition(cursor.selectionStart());
    QTextCharFormat format = cursor.charFormat();
    const bool protect = CaretProtected();
    if (IsProtected(format) && !protect) {
        format = OrdinaryTextFormat(format);  // borrowed from the edge of a protected run (a note)
    } else if (protect) {
        format.setProperty(kProtectedProperty, true);
    }
    return format;
}

QTextCharFormat RichTextBox::ReplacementFormat(int documentPosition) const {
    return CharacterFormat(documentPosition);
}

// ---- Control state ----

bool RichTextBox::HideSelection() const {
    return mHideSelection;
}

void RichTextBox::SetHideSelection(bool hide) {
    mHideSelection = hide;
    viewport()->update();
}

bool RichTextBox::Locked() const {
    return isReadOnly();
}

void RichTextBox::SetLocked(bool locked) {
    setReadOnly(locked);
    // A locked box still lets the user move the caret and select with the keys.
    if (locked)
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

bool RichTextBox::Enabled() const {
    return !testAttribute(Qt::WA_ForceDisabled);
}

void RichTextBox::SetEnabled(bool enabled) {
    setEnabled(enabled);
}

int RichTextBox::OLEDropMode() const {
    return mDropMode;
}

void RichTextBox::SetOLEDropMode(int mode) {
    mDropMode = std::clamp(mode, static_cast<int>(kDropNone), static_cast<int>(kDropAutomatic));
    setAcceptDrops(mDropMode == kDropAutomatic);
    viewport()->setAcceptDrops(mDropMode == kDropAutomatic);
}

QString RichTextBox::ToolTipText() const {
    return toolTip();
}

void RichTextBox::SetToolTipText(const QString& text) {
    setToolTip(text);
}

void RichTextBox::paintEvent(QPaintEvent* event) {
    if (!mHideSelection || hasFocus() || !textCursor().hasSelection()) {
        QTextEdit::paintEvent(event);
        return;
    }
    // Without the focus a hidden selection is not drawn: paint the text alone.
    QPainter painter(viewport());
    const QPoint offset(horizontalScrollBar()->value(), verticalScrollBar()->value());
    painter.translate(-offset);
    const QRect area = event->rect().translated(offset);
    painter.setClipRect(area);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette();
    context.clip = area;
    context.cursorPosition = -1;
    document()->documentLayout()->draw(&painter, context);
}

}  // namespace qb
