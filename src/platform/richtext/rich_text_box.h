#pragma once

#include <QColor>
#include <QTextCharFormat>
#include <QTextEdit>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/richtext/box_positions.h"

class QMimeData;
class QTextBlock;

namespace qb {

struct RtfContent;

// The rich-text box control: a QTextEdit that speaks the members of the Windows control the
// editor was written against, usable shown (the story parts) and hidden (scratch space).
//
// Positions. A paragraph break counts as two characters, CR then LF, as Text() shows it. A
// selection may hold one half of a break: that half reads as "" and is left alone when the
// selection is replaced, but its formatting is the break's own. A caret put on the LF of a
// break stands at the start of the next paragraph. Values out of range are clamped, never an
// error. Mapping a position costs O(log n).
//
// Text given to the box (SetText, SetSelText, LoadFile, typing) may break paragraphs with
// CR LF, a lone CR or a lone LF, each one break; character 11 is a line break inside the
// paragraph (Text() gives it back as character 11).
//
// Selection formatting. A getter reports the one value every selected character has, or
// nothing when they differ; a colour never set reads as black. With an empty selection it
// reports the insertion format: the character before the caret, or the first character of
// the paragraph at its start. A setter formats the whole selection, protected characters
// included; with an empty selection it sets the format of the text inserted next at the caret.
//
// Protection. The user cannot change protected characters: typing, Enter, Backspace and
// Delete, cutting, pasting and dropping over them or inside a protected run are refused with
// a beep (and EditRefused), and a protected selection cannot be dragged. A caret at either
// edge of a run is outside it: SelProtected reads False there and text typed or inserted
// there takes the neighbouring format without the run's protection, highlight and wave
// underline. Code is not restricted (SetSelProtected(false) then SetSelText("") deletes).
//
// While the box is hidden its selection lives apart from QTextEdit's cursor (a walk over a
// hidden scratch box then costs no layout): use the members above, not textCursor() or
// setTextCursor(), to read or move it.
//
// Wrapping. Lines break at word boundaries, unless the text holds a run too long to wrap at words
// (HoldsRunTooLongToWrapAtWords): then the box wraps every line anywhere, Qt having one mode for a
// whole document, and lays such a run out in a time linear in its length. The box chooses after
// every change of its text, before laying it out: a text given whole (SetText, SetTextRTF,
// SetTextContent, LoadFile) is looked over before it goes in; a change to part of it (typing,
// pasting, SelText, SelRTF) looks over the stretch around it, not its whole paragraph, and the box
// goes back to word boundaries once no paragraph holds such a run. A box never shown lays nothing
// out and chooses nothing: it chooses for its text when it is first shown.
//
// Pasting (the keys or paste()) and dropping insert plain text in the format at the insertion
// point. The box keeps no undo history (the editor records whole parts) and shows no menu of
// its own (the editor opens its own on MouseDown).
//
// Events are Qt signals. KeyDown, KeyPress and KeyUp pass their codes by reference so that a
// handler can change them: connect them with direct connections only (the default for a
// receiver in the same thread); a queued connection cannot pass a reference.
// - KeyDown(keyCode, shift): 0 cancels the key; another code makes the box act on that key
//   as if it had been pressed (US layout; a code the key table does not know, such as 1, is
//   ignored), without a further KeyDown.
// - KeyPress(keyAscii): raised for each character a key types (see TypedCharacterCodes): 0
//   cancels it, another code types that character instead (13 a paragraph break, 9 a tab, 8
//   a Backspace; other control codes type nothing).
// - KeyUp(keyCode, shift): 0 keeps the release from the box. Not raised for auto-repeat.
// - Change: after every change of the text or its formatting, typed or made by code; one
//   signal per member call. SelChange: after the selection or caret moved.
// - MouseDown(button 1 left / 2 right / 4 middle, shift, x, y in twips), Click (left button
//   released), DblClick, GotFocus, LostFocus (not for pop-up menus or window switches).
class RichTextBox : public QTextEdit {
    Q_OBJECT

public:
    // SelAlignment values; 3 reports a justified paragraph.
    static constexpr int kAlignLeft = 0;
    static constexpr int kAlignRight = 1;
    static constexpr int kAlignCenter = 2;
    static constexpr int kAlignJustify = 3;

    // Find options.
    static constexpr int kFindWholeWord = 2;
    static constexpr int kFindMatchCase = 4;
    static constexpr int kFindNoHighlight = 8;  // the match is not selected

    // OLEDropMode values.
    static constexpr int kDropNone = 0;
    static constexpr int kDropManual = 1;
    static constexpr int kDropAutomatic = 2;

    // LoadFile types.
    static constexpr int kFileRtf = 0;
    static constexpr int kFileText = 1;

    explicit RichTextBox(QWidget* parent = nullptr);

    // Whole text.
    QString Text() const;
    void SetText(const QString& text);
    int TextLength() const;  // length of Text(), without building it
    int ParagraphBreakCount() const;  // CR LF pairs in Text(), without building it
    QString TextRTF() const;
    void SetTextRTF(const QString& rtf);
    // As SetTextRTF of an RTF text that reads as `content`, without the text between.
    void SetTextContent(const RtfContent& content);

    // Selection.
    int SelStart() const;
    void SetSelStart(int start);
    int SelLength() const;
    void SetSelLength(int length);
    QString SelText() const;
    void SetSelText(const QString& text);
    QString SelRTF() const;
    void SetSelRTF(const QString& rtf);

    // Selection formatting.
    std::optional<bool> SelBold() const;
    void SetSelBold(bool bold);
    std::optional<bool> SelItalic() const;
    void SetSelItalic(bool italic);
    std::optional<bool> SelUnderline() const;
    void SetSelUnderline(bool underline);
    std::optional<qint32> SelColor() const;  // a colour value 0x00BBGGRR (platform/colors)
    std::optional<QColor> SelQColor() const;
    void SetSelColor(qint32 colorValue);  // system colour values resolved against the palette
    void SetSelColor(const QColor& color);
    std::optional<QString> SelFontName() const;
    void SetSelFontName(const QString& name);
    std::optional<double> SelFontSize() const;  // points
    void SetSelFontSize(double points);
    std::optional<int> SelCharOffset() const;  // twips, > 0 raised
    void SetSelCharOffset(int twips);
    std::optional<bool> SelProtected() const;
    void SetSelProtected(bool protect);
    std::optional<int> SelAlignment() const;  // of the paragraphs the selection touches
    void SetSelAlignment(int alignment);

    // Control state.
    bool HideSelection() const;
    void SetHideSelection(bool hide);
    bool Locked() const;  // read-only for the user; code still changes the text
    void SetLocked(bool locked);
    bool Enabled() const;  // the box's own setting, whatever its parent's
    void SetEnabled(bool enabled);
    int OLEDropMode() const;  // only automatic mode accepts drops: no drop events are raised
    void SetOLEDropMode(int mode);
    QString ToolTipText() const;
    void SetToolTipText(const QString& text);

    // Methods.
    int Find(const QString& text, int start = 0, int end = -1, int options = 0);
    // Every position where Find would stop when run from the start, then again from one
    // character after each match it found, to the end of the text: one pass over the text,
    // nothing selected.
    QList<int> FindAll(const QString& text, int options = 0) const;
    void Span(const QString& characters, bool forward = true, bool negate = false);
    void UpTo(const QString& characters, bool forward = true, bool negate = false);
    bool LoadFile(const QString& path, int type = kFileRtf);

    // Runs `change` on the document and ends as writing the same text back with that
    // formatting (SetTextRTF) would: one Change signal, the caret at the start. Only the
    // characters whose formatting changed are laid out again. `change` must not add or remove
    // text.
    void RewriteFormatting(const std::function<void(QTextDocument&)>& change);

signals:
    void Change();
    void SelChange();
    void KeyDown(int& keyCode, int shift);
    void KeyPress(int& keyAscii);
    void KeyUp(int& keyCode, int shift);
    void MouseDown(int button, int shift, float x, float y);
    void Click();
    void DblClick();
    void GotFocus();
    void LostFocus();
    void EditRefused();  // a user's edit touched protected text; the box beeped

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    friend class EditScope;
    friend class GroupedEdit;

    // A selection in box positions, from <= to.
    struct BoxSelection {
        int from = 0;
        int to = 0;
    };

    // The box selection last set by code, kept while the document cursor and the text stay as
    // they were: it tells the two halves of a break apart where the cursor cannot.
    struct RememberedSelection {
        BoxSelection box;
        BoxRanges ranges;
        int anchor = 0;
        int position = 0;
        quint64 textRevision = 0;
    };

    // Protection asked for at an empty selection, kept while the caret and the text stay.
    struct CaretProtection {
        bool value = false;
        int position = 0;
        quint64 textRevision = 0;
    };

    // The selection's cursor: the editor's own while the box is shown; a cursor of the box's
    // while it is hidden, where moving the editor's cursor would lay out and scroll for nothing.
    QTextCursor Cursor() const;
    void SetCursor(const QTextCursor& cursor);

    BoxSelection Selection() const;
    BoxRanges SelectionRanges() const;
    BlockMemo* Memo() const;
    QTextCharFormat CharacterFormat(int documentPosition) const;
    bool RememberedIsCurrent() const;
    void Select(int from, int to);
    void NoteSelection();
    void OnContentsChange(int position, int removed, int added);

    QTextCharFormat InsertionFormat() const;
    QTextCharFormat ReplacementFormat(int documentPosition) const;
    bool CaretProtected() const;
    void ReplaceRange(int from, int to, const QString& documentText, const QTextCharFormat& format);
    void DetachCaret();
    void PutCaretAtStart();
    bool ReplaceDocumentWithRtf(const QByteArray& rtf);

    // Wrapping (rich_text_box_wrap.cpp).
    struct LongRun {  // document positions [from, to)
        int from = 0;
        int to = 0;
    };
    bool LaysOut() const;
    void ReplaceWhole(const std::function<bool()>& holdsLongRun, const std::function<void()>& replace);
    void WrapBeforeInserting(const QString& documentText);
    void FollowLongRuns(int position, int removed, int added);
    void FollowLongRunsAround(int position, int removed, int added);
    void ChooseWrapMode();
    void AddLongRun(LongRun run);
    void WrapAnywhere(bool anywhere);

    template <class T, class Read>
    std::optional<T> ReadSelectionFormat(Read read) const;
    void MergeSelectionFormat(const QTextCharFormat& modifier);

    // User input.
    void ProcessKey(QKeyEvent* event);
    void TypeCode(int keyAscii, QKeyEvent* event);
    void TypeText(const QString& boxText);
    void ApplyKeyGuarded(QKeyEvent* event);
    bool KeyTouchesProtected(const QKeyEvent& event) const;
    bool UserMayReplaceSelection() const;
    void Refuse();

    QTextCursor mHiddenCursor;
    bool mHidden = true;
    int mEditDepth = 0;
    bool mChangePending = false;
    bool mFormattingOnly = false;  // the change under way moves no text
    int mGroupedEdits = 0;         // open GroupedEdit scopes: the document reports changes only at their end
    quint64 mTextRevision = 0;     // counts changes of the text
    quint64 mContentRevision = 0;  // counts changes of the text or its formatting
    // Look-ups a character-by-character walk repeats, kept while the text stays as it was.
    mutable BlockMemo mBlockMemo;
    mutable quint64 mBlockMemoRevision = 0;
    struct CharacterFormatMemo {
        int position = -1;
        quint64 contentRevision = 0;
        QTextCharFormat format;
    };
    mutable CharacterFormatMemo mCharacterFormatMemo;
    BoxSelection mReportedSelection;
    std::optional<RememberedSelection> mRemembered;
    std::optional<CaretProtection> mCaretProtection;
    bool mHideSelection = true;
    int mDropMode = kDropNone;
    bool mDoubleClicked = false;
    // Stretches of the runs too long to wrap at words, in order, none overlapping: at least one of
    // each run while mLongRunsKnown (false after a text given whole held such a run, until the
    // next edit looks for them).
    std::vector<LongRun> mLongRuns;
    bool mLongRunsKnown = true;
    bool mWrapChosen = true;  // false while the text changed since the mode was last chosen for it
    bool mReplacingWhole = false;
};

}  // namespace qb
