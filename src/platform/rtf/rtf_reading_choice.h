#pragma once

#include <QtGlobal>
#include <cstddef>

namespace qb {

struct RtfContent;

// One reading of a document, as the choice between two readings weighs it.
struct RtfReading {
    const RtfContent* content = nullptr;
    // Bytes of the input's text that the body shows, each \uN counting as one: text that a
    // reading leaves in a font table, in a skipped group or after the document's end is missing.
    qsizetype shownTextBytes = 0;
    // The reading ended the document's outermost group on a "}" that it read as a brace of the
    // input, not on one it refused to a lead byte.
    bool closedOnOwnBrace = false;
    // Its text ended with a paragraph break, as word processors end every paragraph.
    bool endedOnBreak = false;
};

// Whether to keep the second reading of a document, whose raw double-byte text left some "}"
// as ends of groups where the first took them as trail bytes (see RtfBraceTrails).
//
// The same bytes read either way. A finished document with a stray lead byte before a group's
// end wants the second reading; a document cut short whose real characters have "}" as trail
// byte (マ, м, many kanji) wants the first, which the second loses characters to: a refused
// brace ends its group's font, the bytes after it read in another code page, and a "}" among
// them may end the document before its text. So the second reading is kept only where it loses
// fewer characters than the first. What the second loses: the characters of the first's body it
// lacks, a refused pair standing as U+FFFD in place of the character the first read there. What
// the first loses: the bytes of text the second shows beyond it, which the first left in a font
// table or a skipped group. Where neither loses any, only the ending tells them apart: a finished
// document ends its last paragraph with a break and then its outermost group with its own "}";
// a document cut short is closed by one of the refused "}" or, where it was cut just after the
// end of an inner group, by that group's own "}" after text that has no break.
bool KeepsSecondReading(const RtfReading& first, const RtfReading& second, size_t refusedPairs);

}  // namespace qb
