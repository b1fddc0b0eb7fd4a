#pragma once

#include <QString>
#include <QTextCursor>

class QTextDocument;

namespace qb {

// The rich-text box counts a paragraph break as two characters, CR then LF, where the document
// holds one separator. Block i starts i characters later in the box than in the document, so
// every mapping below costs a few block look-ups (O(log n) each) and never reads the text.
//
// A box position on the LF of a break (between CR and LF) has no document position of its
// own: it lies "inside" the separator at `position`.
struct DocumentPlace {
    int position = 0;         // document position; the separator's when onLineFeed
    bool onLineFeed = false;  // the box position is the LF half of a break
};

// A range of document positions, from <= to.
struct DocumentRange {
    int from = 0;
    int to = 0;
};

// Length of the document's text as the box counts it (no break after the last paragraph).
int BoxLength(const QTextDocument& document);

// Box position of a document position.
int BoxPosition(const QTextDocument& document, int documentPosition);

// Document place of a box position, clamped to 0 … BoxLength.
DocumentPlace PlaceOf(const QTextDocument& document, int boxPosition);

// The document characters of the box range [from, to) as text: half of a break is left out,
// so a range holding only the CR or only the LF is empty. An empty box range on an LF gives
// the start of the next paragraph.
DocumentRange TextRangeOf(const QTextDocument& document, int from, int to);

// The document characters whose formatting the box range [from, to) reports: half of a break
// stands for the whole separator, which carries the break's own character format.
DocumentRange FormatRangeOf(const QTextDocument& document, int from, int to);

// A cursor selecting the document range (anchor at from).
QTextCursor CursorOver(QTextDocument& document, DocumentRange range);

// The same over a document that is only read (QTextCursor wants a mutable one all the same).
QTextCursor ReadingCursor(const QTextDocument& document, DocumentRange range);

// The box text of [from, to): paragraph breaks as CR LF, a half break as its own character;
// the result has exactly to - from characters. Costs O(to - from + log n).
QString BoxTextBetween(const QTextDocument& document, int from, int to);

// Document text (separators U+2029, line separators U+2028) as the box shows it: CR LF and
// the vertical tab, character 11.
QString BoxTextOf(QString documentText);

// Text given to the box as document text: CR LF, a lone CR and a lone LF each make one
// paragraph break; character 11 becomes a line separator.
QString DocumentTextOf(QString boxText);

}  // namespace qb
