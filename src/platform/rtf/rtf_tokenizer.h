#pragma once

#include <string_view>

namespace qb {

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
};

// Cuts RTF bytes into tokens in one pass. Binary data (\binN) is stepped over here, so nothing
// after the tokenizer ever sees it. Any byte sequence gives tokens and ends: malformed input is
// never an error at this level.
class RtfTokenizer {
public:
    explicit RtfTokenizer(std::string_view input) : input_(input) {}

    RtfToken Next();

private:
    // Reads what follows a backslash; false when it gave nothing to report (\bin, a bad \').
    bool ReadControl(RtfToken& token);
    void ReadParameter(RtfToken& token);
    void ReadHexByte(RtfToken& token, bool& found);

    std::string_view input_;
    size_t pos_ = 0;
};

}  // namespace qb
