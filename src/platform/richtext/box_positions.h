#pragma once

#include <QString>
#include <QTextBlock>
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

// The paragraph where a position was last found, with its number and document position: a
// walk through a paragraph then maps each position without a look-up. Whoever keeps one
// must drop it (valid = false) whenever the text changes.
struct BlockMemo {
    QTextBlock block;
    int number = 0;
    int position = 0;
    bool valid = false;
};

// Document place of a box position, clamped to 0 … BoxLength.
DocumentPlace PlaceOf(const QTextDocument& document, int boxPosition, BlockMemo* memo = nullptr);

// The document ranges of the box range [from, to):
// - text: the characters it holds as text. Half of a break is left out, so a range holding
//   only the CR or only the LF is empty; an empty range on an LF is the start of the next
//   paragraph.
// - format: the characters whose formatting it reports. Half of a break stands for the whole
//   separator, which carries the break's own character format.
struct BoxRanges {
    DocumentRange text;
    DocumentRange format;
};
BoxRanges RangesOf(const QTextDocument& document, int from, int to, BlockMemo* memo = nullptr);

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
