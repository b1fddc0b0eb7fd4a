#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qb {

// Judges a "}" after a raw lead byte, before the tokenizer takes it as a trail byte: above zero
// where it is rather the end of the lead byte's group, below zero where it is rather a trail byte,
// zero where nothing tells (see EvidenceForGroupEnd).
class RtfBraceJudge {
public:
    virtual ~RtfBraceJudge() = default;
    virtual int EvidenceForGroupEnd(size_t bracePosition) = 0;
};

// The "}" bytes that raw double-byte text takes as trail bytes, in one reading of a document.
//
// Under a double-byte code page a raw lead byte takes the byte after it as its trail, "}"
// included: that is how raw Japanese or Chinese text reads right. A lead byte left alone before a
// group's end (a stray byte at the end of a run, of a font's name, of a comment) swallows that
// "}" all the same, and the groups around it never close: the rest of the document lands in
// another font, a font table or a skipped group. Where the text after such a "}" says plainly
// that it ends its group, the reader leaves it so as it comes (see RtfTokenizer). Where the text
// says nothing, and the reading ends with groups still open, it can be done again with some of
// those "}" read as ends of groups and their lead bytes alone.
//
// Which ones: each "}" read as an end lowers by one every group depth after it, so the document
// must stay open wherever something still follows (else that would be lost), and exactly as many
// as the groups left open are refused, so that the document closes at its end; a document that
// no such choice closes (one cut short) keeps every pairing. The reading that notes this is
// linear: a "}" after which the document falls back to its outermost group with something still
// to come can never be refused and is dropped at once.
//
// Those refused are "}" that nothing in the text says are trail bytes and that, read as trail
// bytes, would leave the text after them in another font or hide it (see EvidenceForGroupEnd),
// the last first: a stray byte ends the group it stands in, and refusing the last moves the least
// text out of its group. Where those are too few, a "}" the text says nothing of at all is refused
// only where there are exactly as many as the groups left open, each in a group of its own, so
// that nothing is chosen: a real character whose trail byte is "}" keeps it wherever a stray
// byte's "}" could be the one.
class RtfBraceTrails {
public:
    RtfBraceTrails() = default;
    // For a second reading: the positions of the lead bytes, ascending, whose "}" ends a group.
    explicit RtfBraceTrails(std::vector<size_t> refused);

    void GroupOpened() {
        ++depth_;
        groups_.push_back(nextGroup_++);
    }
    int Depth() const { return depth_; }
    void GroupClosed() {
        --depth_;
        if (!groups_.empty()) groups_.pop_back();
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
    // A "}" taken as the trail of the raw lead byte at leadPosition, with the evidence that it
    // ends that byte's group instead.
    void Taken(size_t leadPosition, int evidence);

    // Whether this reading must leave the "}" after the lead byte at leadPosition as a group's end.
    // Asked in the order of the input.
    bool Refuses(size_t leadPosition);

    // Once the reading has met the end of the input: the lead bytes whose "}" a second reading
    // must leave as ends of groups, ascending; empty when the document closed or no choice
    // closes it.
    struct Ends {
        std::vector<size_t> leads;
        // Several chosen only for being as many as the groups left open: a copy cut short just after
        // as many real characters would give the same.
        bool byCountAlone = false;
    };
    Ends ToRefuse() const;
    // Where one group is left open: the lead bytes, at most `most`, the last first, whose "}" could
    // each close it alone, but for those the text says are trail bytes.
    std::vector<size_t> SingleEnds(size_t most) const;
    // The last lead bytes, ascending, whose "}" the text said nothing against (see RtfBraceJudge):
    // a few, each of which a damaged document may be read again for.
    static constexpr size_t kUntoldKept = 3;
    const std::vector<size_t>& LastUntold() const { return untold_; }

private:
    // Going from the last, the lead bytes (at most `most`, ascending) whose "}" may be refused
    // with at least leastEvidence (see RtfBraceJudge), and how many have that evidence.
    std::vector<size_t> LastThatFit(size_t most, int leastEvidence, size_t* eligible) const;
    // Whether the lead bytes with at least leastEvidence stand each in a group of its own.
    bool EachInItsOwnGroup(int leastEvidence) const;

    // The lowest depth since the last content, which content follows, becomes the bound of the
    // noted "}" before it.
    void Settle();

    // Noted "}", cut where the lowest depth after them changes: that depth rises from span to span.
    struct Span {
        int lowest;    // the lowest depth after each "}" of the span at which something followed
        size_t first;  // index of its first "}" in leads_
    };

    int depth_ = 0;
    std::vector<uint64_t> groups_;  // the groups open, by number
    uint64_t nextGroup_ = 0;
    int lowest_ = 0;        // the lowest depth since the last content
    bool pending_ = false;  // lowest_ or a new "}" still to be settled
    struct Lead {
        size_t position;
        int evidence;
        uint64_t group;  // which group it stands in, numbered as they open
    };
    std::vector<Lead> leads_;
    std::vector<Span> spans_;

    std::vector<size_t> untold_;
    std::vector<size_t> refused_;
    size_t nextRefused_ = 0;
};

}  // namespace qb
