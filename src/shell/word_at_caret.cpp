/*
 * Finds the word around a rich text box's selection by widening the selection outward until it
 * meets separators on each side. WordAround does the scanning on plain text, and SelectWordAtCaret
 * applies the span it returns to the box and returns the selected text.
 */
#include "shell/word_at_caret.h"

#include "platform/richtext/rich_text_box.h"

namespace qb {

namespace {

const QString kSeparators = QStringLiteral(" ,;:.?!-_/\"()[]") + QChar(0x00B7) + QChar(u'\n');

}  // namespace

bool IsWordSeparator(QChar c, bool apostropheSeparates) {
    if (c == u'\'')
        return apostropheSeparates;
    // Vertical tab (11) counts as a separator, alongside the Unicode line and paragraph
    // separators.
    return kSeparators.contains(c) || c.isSpace() || c == QChar(11) || c.category() == QChar::Separator_Line ||
           c.category() == QChar::Separator_Paragraph;
}

WordSpan WordAround(const QString& text, int selectionStart, int selectionEnd, bool apostropheLeft) {
    // Both ends are clamped into the text first, so a selection out of range never indexes past
    // it. Example: in "can't stop" with the caret at 2, the word is "can't"; with the caret at 4
    // and apostropheLeft true, the leftward scan stops at the apostrophe and the word is "t".
    WordSpan span{qBound(0, selectionStart, int(text.size())), qBound(0, selectionEnd, int(text.size()))};
    while (span.start > 0 && !IsWordSeparator(text.at(span.start - 1), apostropheLeft))
        --span.start;
    while (span.end < text.size() && !IsWordSeparator(text.at(span.end), false))
        ++span.end;
    return span;
}

QString SelectWordAtCaret(RichTextBox& part, bool apostropheLeft) {
    const QString text = part.Text();
    const WordSpan span = WordAround(text, part.SelStart(), part.SelStart() + part.SelLength(), apostropheLeft);
    part.SetSelStart(span.start);
    part.SetSelLength(span.end - span.start);
    return text.mid(span.start, span.end - span.start);
}

}  // namespace qb
