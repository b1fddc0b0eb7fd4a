#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qb {

// The "}" bytes that raw double-byte text takes as trail bytes, in one reading of a document.
//
// Under a double-byte code page a raw lead byte takes the byte after it as its trail, "}"
// included: that is how raw Japanese or Chinese text reads right. A lead byte left alone before a
// group's end (a stray byte at the end of a run, of a font's name, of a comment) swallows that
// "}" all the same, and the groups around it never close: the rest of the document lands in a
// font table or a skipped group. A reading that ends with groups still open can therefore be
// done again with some of those "}" read as ends of groups and their lead bytes alone.
//
// Which ones: each "}" read as an end lowers by one every group depth after it, so the document
// must stay open wherever something still follows (else that would be lost), and exactly as many
// as the groups left open are refused, so that the document closes at its end; a document that
// no such choice closes (one cut short) keeps every pairing. Among the choices the earliest "}"
// go first, those of the font table and the skipped groups of the header before the body's text.
// The reading that notes this is linear: a "}" after which the document falls back to its
// outermost group with something still to come can never be refused and is dropped at once.
// The same bytes may also be a document cut short whose real characters have "}" as trail byte:
// the reader keeps the second reading only where it reads better (see KeepsSecondReading).
//
// The "}" after each of which the document falls back to the same lowest depth make a run. Where
// only some of a run may be refused, which ones changes nothing to what closes where after the
// run, only which characters stand: a raw lead byte right after a single-byte character of its
// text ("x\x95}", "Title\x95}") is most often a Western byte of text read as double-byte, where
// one right after a double-byte character ("км}") is most often a real character. A second
// choice refuses the first kind first; the reader weighs the readings of both choices.
class RtfBraceTrails {
public:
    RtfBraceTrails() = default;
    // For a second reading: the positions of the lead bytes, ascending, whose "}" ends a group.
    explicit RtfBraceTrails(std::vector<size_t> refused);

    void GroupOpened() { ++depth_; }
    int Depth() const { return depth_; }
    void GroupClosed() {
        --depth_;
        if (depth_ < lowest_) lowest_ = depth_;
        pending_ = true;
    }
    // Something a document closed before it would lose: a control word or symbol, text that is
    // not blank.
    void Content() {
        if (pending_) Settle();
    }
    void Text(unsigned char byte) {
        if (pending_ && byte != ' ' && byte != '\t' && byte != '\0') Settle();
    }
    // A "}" taken as the trail of the raw lead byte at leadPosition, which came right after a
    // single-byte character of its text or not.
    void Taken(size_t leadPosition, bool afterSingleByte);
    // Where the first "}" taken as a trail byte has its lead byte: a second reading reads as this
    // one up to there. SIZE_MAX when none was.
    size_t FirstTaken() const { return firstTaken_; }

    // Whether this reading must leave the "}" after the lead byte at leadPosition as a group's end.
    // Asked in the order of the input.
    bool Refuses(size_t leadPosition);

    enum class Choice {
        Earliest,               // the earliest "}" of each run
        SparingDoubleByteText,  // those after a single-byte character first, then the earliest
    };
    // Once the reading has met the end of the input: the lead bytes whose "}" a second reading
    // must leave as ends of groups, ascending; empty when the document closed or no choice
    // closes it.
    std::vector<size_t> ToRefuse(Choice choice) const;

private:
    // The lowest depth since the last content, which content follows, becomes the bound of the
    // noted "}" before it.
    void Settle();

    // Noted "}", cut where the lowest depth after them changes: that depth rises from span to span.
    struct Span {
        int lowest;    // the lowest depth after each "}" of the span at which something followed
        size_t first;  // index of its first "}" in leads_
    };

    int depth_ = 0;
    int lowest_ = 0;        // the lowest depth since the last content
    bool pending_ = false;  // lowest_ or a new "}" still to be settled
    struct Lead {
        size_t position;
        bool afterSingleByte;
    };
    std::vector<Lead> leads_;
    std::vector<Span> spans_;
    size_t firstTaken_ = SIZE_MAX;

    std::vector<size_t> refused_;
    size_t nextRefused_ = 0;
};

}  // namespace qb
