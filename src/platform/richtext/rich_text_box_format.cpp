/*
 * Reads and sets the character and paragraph formatting of the box's selection. Each character
 * getter hands a reader of one property to ReadSelectionFormat. That reads the insertion format,
 * one memoised character format, or a value shared over the selection's format range. Each
 * character setter builds a modifier holding only the property it changes and passes it to
 * MergeSelectionFormat, which gives it to the caret or merges it over the range. Alignment works
 * on whole paragraphs instead.
 */
#include "platform/colors/system_colors.h"
#include "platform/richtext/box_positions.h"
#include "platform/richtext/char_formats.h"
#include "platform/richtext/char_props.h"
#include "platform/richtext/edit_scope.h"
#include "platform/richtext/rich_text_box.h"

#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

namespace qb {

namespace {

constexpr double kTwipsPerPoint = 20.0;

// Only the horizontal bits count, tested justify, centre, then right; anything else, no horizontal
// flag included, reads as left.
int AlignmentValue(Qt::Alignment alignment) {
    const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
    if (horizontal & Qt::AlignJustify)
        return RichTextBox::kAlignJustify;
    if (horizontal & Qt::AlignHCenter)
        return RichTextBox::kAlignCenter;
    if (horizontal & Qt::AlignRight)
        return RichTextBox::kAlignRight;
    return RichTextBox::kAlignLeft;
}

// Any value but 1, 2 or 3, such as -1 or 7, gives left alignment rather than an error.
Qt::Alignment QtAlignment(int value) {
    switch (value) {
    case RichTextBox::kAlignRight:
        return Qt::AlignRight;
    case RichTextBox::kAlignCenter:
        return Qt::AlignHCenter;
    case RichTextBox::kAlignJustify:
        return Qt::AlignJustify;
    default:
        return Qt::AlignLeft;
    }
}

}  // namespace

// A one-position format range, as one character or one half of a break gives, reads the memoised
// CharacterFormat. A walk reading several properties of the same character therefore looks it up
// once.
template <class T, class Read>
std::optional<T> RichTextBox::ReadSelectionFormat(Read read) const {
    const BoxSelection selection = Selection();
    if (selection.from == selection.to)
        return read(InsertionFormat());
    const DocumentRange range = SelectionRanges().format;
    if (range.to - range.from == 1)
        return read(CharacterFormat(range.from));
    return UniformValue<T>(*document(), range.from, range.to, read);
}

// At a caret, the modifier goes into the cursor's format and the cursor is written back, to the
// hidden cursor while the box is hidden; the document itself does not change.
void RichTextBox::MergeSelectionFormat(const QTextCharFormat& modifier) {
    EditScope scope(*this);
    const BoxSelection selection = Selection();
    if (selection.from == selection.to) {
        QTextCursor cursor = Cursor();
        cursor.mergeCharFormat(modifier);
        SetCursor(cursor);
        return;
    }
    const DocumentRange range = SelectionRanges().format;
    QTextCursor cursor = CursorOver(*document(), range);
    // With mFormattingOnly set, OnContentsChange counts a content change but leaves mTextRevision
    // alone, so the remembered selection and the block memo stay valid.
    mFormattingOnly = true;
    cursor.mergeCharFormat(modifier);
    mFormattingOnly = false;
    if (mGroupedEdits > 0)
        ++mContentRevision;  // the document tells only when the group ends
}

void RichTextBox::RewriteFormatting(const std::function<void(QTextDocument&)>& change) {
    EditScope scope(*this);
    DetachCaret();
    // Without a page size the document lays nothing out while it changes; given back its size,
    // it is laid out afresh as a document filled anew is, a screenful first.
    QTextDocument& changed = *document();
    const QSizeF pageSize = changed.pageSize();
    changed.setPageSize(QSizeF(0, 0));
    // One edit block makes the document report the whole change at its end, so one Change follows
    // however many characters the caller reformats.
    QTextCursor block(&changed);
    mFormattingOnly = true;
    block.beginEditBlock();
    change(changed);
    block.endEditBlock();
    mFormattingOnly = false;
    changed.setPageSize(pageSize);
    PutCaretAtStart();
}

std::optional<bool> RichTextBox::SelBold() const {
    return ReadSelectionFormat<bool>(IsBold);
}

void RichTextBox::SetSelBold(bool bold) {
    QTextCharFormat modifier;
    modifier.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    MergeSelectionFormat(modifier);
}

std::optional<bool> RichTextBox::SelItalic() const {
    return ReadSelectionFormat<bool>([](const QTextCharFormat& f) { return f.fontItalic(); });
}

void RichTextBox::SetSelItalic(bool italic) {
    QTextCharFormat modifier;
    modifier.setFontItalic(italic);
    MergeSelectionFormat(modifier);
}

std::optional<bool> RichTextBox::SelUnderline() const {
    return ReadSelectionFormat<bool>(IsUnderlined);
}

void RichTextBox::SetSelUnderline(bool underline) {
    QTextCharFormat modifier;
    modifier.setUnderlineStyle(underline ? QTextCharFormat::SingleUnderline
                                         : QTextCharFormat::NoUnderline);
    MergeSelectionFormat(modifier);
}

std::optional<QColor> RichTextBox::SelQColor() const {
    // QColor compares its colour model too; compare the RGB values the box reports.
    const std::optional<QRgb> rgb =
        ReadSelectionFormat<QRgb>([](const QTextCharFormat& f) { return ColorOf(f).rgb(); });
    if (!rgb)
        return std::nullopt;
    return QColor::fromRgb(*rgb);
}

std::optional<qint32> RichTextBox::SelColor() const {
    const std::optional<QColor> color = SelQColor();
    if (!color)
        return std::nullopt;
    return ValueFromColor(*color);
}

void RichTextBox::SetSelColor(qint32 colorValue) {
    SetSelColor(ColorFromValue(colorValue));
}

void RichTextBox::SetSelColor(const QColor& color) {
    QTextCharFormat modifier;
    modifier.setForeground(color);
    MergeSelectionFormat(modifier);
}

std::optional<QString> RichTextBox::SelFontName() const {
    // Characters with no family or size of their own read the document's default font, taken once
    // for the whole walk.
    const QFont fallback = document()->defaultFont();
    return ReadSelectionFormat<QString>([&fallback](const QTextCharFormat& f) { return FontNameOf(f, fallback); });
}

void RichTextBox::SetSelFontName(const QString& name) {
    QTextCharFormat modifier;
    modifier.setFontFamilies({name});
    MergeSelectionFormat(modifier);
}

std::optional<double> RichTextBox::SelFontSize() const {
    const QFont fallback = document()->defaultFont();
    return ReadSelectionFormat<double>([&fallback](const QTextCharFormat& f) { return FontPointSizeOf(f, fallback); });
}

void RichTextBox::SetSelFontSize(double points) {
    QTextCharFormat modifier;
    modifier.setFontPointSize(points);
    MergeSelectionFormat(modifier);
}

std::optional<int> RichTextBox::SelCharOffset() const {
    return ReadSelectionFormat<int>(CharOffsetOf);
}

void RichTextBox::SetSelCharOffset(int twips) {
    QTextCharFormat modifier;
    modifier.setProperty(kCharOffsetProperty, twips);
    // The display raises the text by a share of its font height; the size of the selection
    // (its first character's when mixed) stands for all of it.
    const double points = SelFontSize().value_or(document()->defaultFont().pointSizeF());
    // For example, 60 twips in 12-point text gives 60 / 20 = 3 points and 100 × 3 / 12 = a 25
    // percent offset. A size of zero or less gives no offset, while kCharOffsetProperty still
    // keeps the twips for SelCharOffset.
    modifier.setBaselineOffset(points > 0 ? 100.0 * twips / kTwipsPerPoint / points : 0.0);
    MergeSelectionFormat(modifier);
}

std::optional<bool> RichTextBox::SelProtected() const {
    return ReadSelectionFormat<bool>(IsProtected);
}

void RichTextBox::SetSelProtected(bool protect) {
    QTextCursor cursor = Cursor();
    // A selection of only half a break leaves the document cursor empty while SelLength is 1, so
    // the second test sends it on to the merge below.
    if (!cursor.hasSelection() && SelLength() == 0) {
        // CaretProtected answers from this until the caret moves or the text changes, and
        // InsertionFormat gives its value to text inserted here.
        mCaretProtection = CaretProtection{protect, cursor.position(), mTextRevision};
        if (!protect && IsProtected(cursor.charFormat())) {
            // At the edge of a note's run the caret has the run's look: unprotected, what is
            // written there is ordinary text, as typing there gives.
            cursor.setCharFormat(OrdinaryTextFormat(cursor.charFormat()));
            SetCursor(cursor);
            return;
        }
    }
    QTextCharFormat modifier;
    modifier.setProperty(kProtectedProperty, protect);
    MergeSelectionFormat(modifier);
}

std::optional<int> RichTextBox::SelAlignment() const {
    const BoxSelection selection = Selection();
    if (selection.from == selection.to)
        return AlignmentValue(Cursor().blockFormat().alignment());
    const DocumentRange range = SelectionRanges().format;
    // range.to is exclusive, so the last paragraph holds range.to - 1; the max keeps it at
    // range.from for an empty range.
    const QTextBlock last = document()->findBlock(std::max(range.from, range.to - 1));
    std::optional<int> value;
    for (QTextBlock block = document()->findBlock(range.from); block.isValid();
         block = block.next()) {
        const int next = AlignmentValue(block.blockFormat().alignment());
        if (value && *value != next)
            return std::nullopt;
        value = next;
        if (block == last)
            break;
    }
    return value;
}

void RichTextBox::SetSelAlignment(int alignment) {
    EditScope scope(*this);
    // With an empty selection the range is a caret, and the merge still sets the alignment of the
    // paragraph holding it.
    QTextCursor cursor = CursorOver(*document(), SelectionRanges().format);
    QTextBlockFormat modifier;
    modifier.setAlignment(QtAlignment(alignment));
    mFormattingOnly = true;
    cursor.mergeBlockFormat(modifier);
    mFormattingOnly = false;
}

}  // namespace qb
