#pragma once

#include <QString>

namespace qb {

class RichTextBox;

// The word around the caret of a story part, as the next-occurrence and synonyms commands take it.
// Words are separated by blank , ; : . ? ! - _ / " ( ) [ ] and the middle dot, and by every
// white-space character and paragraph or line break; the apostrophe separates only when asked.
bool IsWordSeparator(QChar c, bool apostropheSeparates);

// The span of the word: from the selection start back over non-separators (the apostrophe
// separating on that side when apostropheLeft), and from the selection end forward over
// non-separators (the apostrophe never separating there).
struct WordSpan {
    int start = 0;
    int end = 0;
};
WordSpan WordAround(const QString& text, int selectionStart, int selectionEnd, bool apostropheLeft);

// Selects that word in the part and returns it ("" when the caret stands between separators).
QString SelectWordAtCaret(RichTextBox& part, bool apostropheLeft);

}  // namespace qb
