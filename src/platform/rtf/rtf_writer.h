#pragma once

#include <QByteArray>

class QTextDocument;

namespace qb {

// Writes the characters between two positions of the document (Qt's own positions; to = -1
// means the end) as a complete RTF document. The same document always gives the same bytes.
//
// The output is ASCII. Fonts are numbered in order of first use (\f0 is the first), colours
// likewise from entry 1 (entry 0 is "auto"); a text colour and a highlight are separate entries
// even when their colour is the same. Each run starts from \plain and lists its properties in a
// fixed order, \protect first and \fsN last, followed by a blank. Each paragraph starts with
// \pard and its alignment (left unless \qc, \qr or \qj) and ends with \par; a paragraph whose
// end lies outside the range is written without \pard, so its text can be inserted into another
// paragraph without changing that paragraph's layout.
QByteArray WriteRtf(const QTextDocument& document, int from = 0, int to = -1);

}  // namespace qb
