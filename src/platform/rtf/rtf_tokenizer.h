#pragma once

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/rtf/rtf_brace_trails.h"
#include "platform/rtf/rtf_reading_choice.h"

namespace qb {

class DoubleByteBytes;

struct RtfToken {
    enum class Kind {
        End,            // the input is exhausted
        GroupOpen,      // {
        GroupClose,     // }
        ControlWord,    // \name or \nameN
        ControlSymbol,  // \ followed by one character that is not a letter
        HexByte,        // \'hh
        Text,           // a run of plain bytes (carriage returns and line feeds left out)
    };
    Kind kind = Kind::End;
    std::string_view text;     // ControlWord: the name; Text: the bytes
    bool hasParameter = false;
    int parameter = 0;         // clamped to 32 bits
    unsigned char value = 0;   // ControlSymbol: the character; HexByte: the byte
    size_t start = 0;          // where the token's spelling begins in the input, and ends
    size_t end = 0;
};

// Cuts RTF bytes into tokens in one pass. Binary data (\binN) is stepped over here, so nothing
// after the tokenizer ever sees it. Any byte sequence gives tokens and ends: malformed input is
// never an error at this level.
//
// Under a double-byte code page the byte after a lead byte is its trail byte: writers that put
// such text down as raw bytes leave a trail byte "\", "{" or "}" as it is, and it is text, not
// RTF. A raw lead byte thus keeps the raw byte after it (past line ends, which mean nothing in
// RTF), unless that byte cannot be a trail byte or begins a \'hh escape, which then gives the
// trail. After a lead byte written \'hh, the trail comes as \'hh, as an escaped "\\", "\{" or
// "\}", or as a raw byte, which is then never taken for a lead byte itself. A raw lead byte left
// alone before a group's "}" would take it too and leave the groups open. The reader judges each
// such "}" as it comes by the text after it (see RtfBraceJudge): where the text says plainly that
// it ends the group, the lead byte is left alone there and then, so that each later "}" is judged
// with the groups as they really stand. Where the text says nothing, a reading that ends with
// groups open tells which of those "}" to read as ends of groups (see RtfBraceTrails), and a
// second tokenizer given them leaves those lead bytes alone.
class RtfTokenizer {
public:
    explicit RtfTokenizer(std::string_view input) : input_(input) {}
    // A second reading: the "}" after each lead byte at these positions (ascending) ends a group.
    RtfTokenizer(std::string_view input, std::vector<size_t> refusedBraceTrails)
        : input_(input), braceTrails_(std::move(refusedBraceTrails)) {}

    // Asked about each "}" taken as a trail byte; without one, nothing tells a "}" from another.
    void SetBraceJudge(RtfBraceJudge* judge) { judge_ = judge; }

    // The code page of the text bytes that come next, as the reader of the tokens knows it from
    // what it has read so far; nullptr for single bytes.
    void SetDoubleByte(const DoubleByteBytes* doubleByte);

    RtfToken Next();

    std::string_view Input() const { return input_; }

    // Once Next has given End: the lead bytes whose "}" a second reading must leave as the end of
    // a group, so that the groups this reading left open close at the end; empty when none.
    RtfBraceTrails::Ends BraceTrailsToRefuse() const { return braceTrails_.ToRefuse(); }
    std::vector<size_t> SingleBraceTrailEnds(size_t most) const { return braceTrails_.SingleEnds(most); }
    // The last "}" the text said nothing against (see RtfBraceTrails::LastUntold).
    const std::vector<size_t>& LastUntoldBraceTrails() const { return braceTrails_.LastUntold(); }
    // The lead bytes whose "}" this reading left as the end of a group as soon as it met them,
    // where the judge found the text after it plain enough (see kPlainEvidence); ascending.
    const std::vector<size_t>& RefusedOnSight() const { return refusedOnSight_; }
    // In a second reading: how many of the "}" it was given it met and read as ends of groups.
    size_t RefusedCount() const { return refusedCount_; }

private:
    RtfToken NextToken();  // Next, but for the token's end
    // Reads what follows a backslash; false when it gave nothing to report (\bin, a bad \').
    bool ReadControl(RtfToken& token);
    void ReadParameter(RtfToken& token);
    void ReadHexByte(RtfToken& token, bool& found);
    void ReadText(RtfToken& token);
    bool TakesRawTrail(size_t pos);
    bool RefusesBrace(size_t pos);  // the "}" at pos, after a raw lead byte
    bool StartsHexEscape(size_t pos) const;

    std::string_view input_;
    size_t pos_ = 0;
    const DoubleByteBytes* doubleByte_ = nullptr;
    bool trailNext_ = false;  // the last text byte was a lead byte
    bool rawLead_ = false;    // that lead byte was raw, not \'hh
    size_t leadPos_ = 0;      // where that lead byte stands, when raw
    RtfBraceTrails braceTrails_;
    RtfBraceJudge* judge_ = nullptr;
    size_t judgedAt_ = SIZE_MAX;  // the last "}" judged, and the evidence
    int judged_ = 0;
    std::vector<size_t> refusedOnSight_;
    size_t refusedCount_ = 0;
    size_t lastRefused_ = SIZE_MAX;
};

}  // namespace qb
