#pragma once

#include <QtGlobal>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qb {

// Where the text that a reading's body shows comes from in its input, from some offset on: the
// input bytes it shows (a text byte, a \'hh, a \uN, a control word that stands for a character)
// and those that begin one of its characters, a pair of double-byte text beginning at its lead
// byte. Two readings of the same input are weighed by it in characters of that input, whatever
// code page each read them in: U+FFFD counts as shown, hidden text and text left in a font table,
// a skipped group or after the document's end as not.
class RtfShownText {
public:
    // Records from offset on, in an input of inputSize bytes; before it, the readings weighed agree.
    void StartAt(size_t offset, size_t inputSize);
    bool Recording() const { return recording_; }
    size_t From() const { return from_; }

    // The input bytes [offset, offset + length) show; beginsCharacter: one of the characters shown
    // begins at offset.
    void Show(size_t offset, size_t length, bool beginsCharacter);

    // The characters shown here whose first byte the other reading does not show at all: the text
    // it loses that this one has. Both record from the same offset.
    qsizetype CharactersMissingFrom(const RtfShownText& other) const;

private:
    bool recording_ = false;
    size_t from_ = 0;
    size_t size_ = 0;
    std::vector<uint64_t> shown_;  // one bit for each input byte from from_ on
    std::vector<uint64_t> begins_;
};

// One reading of a document, as the choice between two readings weighs it.
struct RtfReading {
    const RtfShownText* shown = nullptr;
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
// fewer characters than the first. What a reading loses: the characters the other shows whose
// bytes it does not show at all. Bytes both show, whatever each makes of them, are no loss to
// either: a stray lead byte costs its own character, a U+FFFD in place of the pair the first read
// there, and the text after it reads in its enclosing group's font, which only the text says is
// right. Where neither loses any, only the ending tells them apart: a finished document ends its
// last paragraph with a break and then its outermost group with its own "}"; a document cut short
// is closed by one of the refused "}" or, where it was cut just after the end of an inner group,
// by that group's own "}" after text that has no break.
bool KeepsSecondReading(const RtfReading& first, const RtfReading& second);

// Between two second readings that both read better than the first, which differ only in which
// "}" of some runs they refused (see RtfBraceTrails): whether to keep the one that spares raw
// double-byte text, which loses no more characters than the other.
bool KeepsSparingReading(const RtfReading& earliest, const RtfReading& sparing);

}  // namespace qb
