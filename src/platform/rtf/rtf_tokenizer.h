#pragma once

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include <cstdint>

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
        BraceChoice,    // a "}" after a raw lead byte, to be chosen (see StopAtBraceChoices)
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
// "\}", or as a raw byte, which is then never taken for a lead byte itself.
//
// A raw lead byte left alone before a group's "}" (a stray byte at the end of a run) would take
// that "}" all the same, and the groups around it would never close. Which of those "}" end their
// group is not the tokenizer's to decide: by default each is a trail byte, as the code page reads
// it; a reading may name the lead bytes whose "}" ends a group instead, or ask to be stopped at
// each such "}" and told (see BraceChoice).
class RtfTokenizer {
public:
    explicit RtfTokenizer(std::string_view input) : input_(input) {}
    // The "}" after each raw lead byte at these positions (ascending) ends a group.
    RtfTokenizer(std::string_view input, std::vector<size_t> leadsAlone)
        : input_(input), leadsAlone_(std::move(leadsAlone)) {}

    // Each "}" after a raw lead byte then gives a BraceChoice token and waits for ChooseBrace.
    void StopAtBraceChoices() { stopAtChoices_ = true; }
    // At a BraceChoice: whether that "}" ends the lead byte's group (else it is its trail byte).
    void ChooseBrace(bool endsGroup) {
        choiceAt_ = pos_;
        choiceEndsGroup_ = endsGroup;
    }
    // Where the lead byte of the "}" waiting to be chosen stands.
    size_t ChoiceLead() const { return leadPos_; }
    size_t Position() const { return pos_; }

    // Whether a "}" after a raw lead byte was taken as its trail byte so far.
    bool TookBrace() const { return tookBrace_; }

    // The code page of the text bytes that come next, as the reader of the tokens knows it from
    // what it has read so far; nullptr for single bytes.
    void SetDoubleByte(const DoubleByteBytes* doubleByte);

    RtfToken Next();

    std::string_view Input() const { return input_; }

private:
    RtfToken NextToken();  // Next, but for the token's end
    // Reads what follows a backslash; false when it gave nothing to report (\bin, a bad \').
    bool ReadControl(RtfToken& token);
    void ReadParameter(RtfToken& token);
    void ReadHexByte(RtfToken& token, bool& found);
    void ReadText(RtfToken& token);
    bool TakesRawTrail(size_t pos);
    bool TakesBrace(size_t pos);  // the "}" at pos, after a raw lead byte
    bool StartsHexEscape(size_t pos) const;

    std::string_view input_;
    size_t pos_ = 0;
    const DoubleByteBytes* doubleByte_ = nullptr;
    bool trailNext_ = false;  // the last text byte was a lead byte
    bool rawLead_ = false;    // that lead byte was raw, not \'hh
    size_t leadPos_ = 0;      // where that lead byte stands, when raw
    std::vector<size_t> leadsAlone_;
    size_t nextAlone_ = 0;
    bool stopAtChoices_ = false;
    bool atChoice_ = false;  // a "}" waits to be chosen
    size_t choiceAt_ = SIZE_MAX;
    bool choiceEndsGroup_ = false;
    bool tookBrace_ = false;
};

}  // namespace qb
