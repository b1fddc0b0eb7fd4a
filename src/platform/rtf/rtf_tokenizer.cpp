/*
 * Splits RTF bytes into tokens for a reader that calls Next again and again. NextToken skips line
 * ends, returns braces itself, and hands backslashes to ReadControl and plain runs to ReadText.
 * Double-byte pairing is carried in trailNext_, rawLead_ and leadPos_. ReadText and ReadHexByte
 * set these, and braces and control words clear them, so the byte after a lead is kept as its
 * trail. Whether a raw trail "}" belongs to the text is settled in TakesBrace, either from
 * leadsAlone_ or, after StopAtBraceChoices, by reporting BraceChoice until ChooseBrace is called
 * at that position.
 */
#include "platform/rtf/rtf_tokenizer.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "platform/text/double_byte.h"

namespace qb {

namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool EndsText(char c) { return c == '\\' || c == '{' || c == '}' || c == '\r' || c == '\n'; }

}  // namespace

void RtfTokenizer::SetDoubleByte(const DoubleByteBytes* doubleByte) {
    // Setting the same table again keeps a pending lead byte. Only a change of table drops it.
    if (doubleByte == doubleByte_) return;
    doubleByte_ = doubleByte;
    trailNext_ = false;  // a lead byte pairs only within its own code page
}

RtfToken RtfTokenizer::Next() {
    RtfToken token = NextToken();
    // The end is taken after the token is read, so it includes a control word's delimiting blank.
    token.end = pos_;
    return token;
}

RtfToken RtfTokenizer::NextToken() {
    RtfToken token;
    const size_t n = input_.size();
    while (pos_ < n) {
        const char c = input_[pos_];
        if (c == '\r' || c == '\n') {  // line ends carry no meaning in RTF
            ++pos_;
            continue;
        }
        token.start = pos_;
        // This is checked before braces and backslashes, so a pending raw lead's trail "\", "{" or
        // "}" is read as text and not as RTF.
        if (TakesRawTrail(pos_)) {
            ReadText(token);
            return token;
        }
        // Until ChooseBrace is called at this position, each call returns BraceChoice again
        // without moving.
        if (atChoice_) {
            token.kind = RtfToken::Kind::BraceChoice;
            return token;
        }
        if (c == '{' || c == '}') {
            ++pos_;
            // A real brace ends any pending lead byte.
            trailNext_ = false;
            token.kind = c == '{' ? RtfToken::Kind::GroupOpen : RtfToken::Kind::GroupClose;
            return token;
        }
        if (c == '\\') {
            ++pos_;
            if (ReadControl(token)) return token;
            continue;
        }
        ReadText(token);
        return token;
    }
    token.kind = RtfToken::Kind::End;
    token.start = pos_;
    return token;
}

void RtfTokenizer::ReadText(RtfToken& token) {
    const size_t n = input_.size();
    const size_t start = pos_;
    while (pos_ < n) {
        const auto byte = static_cast<unsigned char>(input_[pos_]);
        if (trailNext_) {
            // After a raw lead, TakesRawTrail decides, and it may take "\", "{" or "}". After a
            // lead written \'hh, any byte that does not end text pairs with it.
            const bool trail = rawLead_ ? TakesRawTrail(pos_) : !EndsText(char(byte)) && doubleByte_->IsTrail(byte);
            if (trail) {
                trailNext_ = false;
                ++pos_;
                continue;
            }
            // The trail may still come after a line end or as an escape; any other byte leaves
            // the lead byte alone.
            if (EndsText(char(byte))) break;
            // Any other byte drops the lead and is then read as a byte of its own, possibly a new
            // lead.
            trailNext_ = false;
        }
        if (EndsText(char(byte))) break;
        // rawLead_ and leadPos_ are updated for every byte but matter only while trailNext_ is
        // set.
        trailNext_ = doubleByte_ != nullptr && doubleByte_->IsLead(byte);
        rawLead_ = true;
        leadPos_ = pos_;
        ++pos_;
    }
    token.kind = RtfToken::Kind::Text;
    token.text = input_.substr(start, pos_ - start);
}

// A "\" or "{" trail is always taken. Only a "}" trail goes on to TakesBrace.
bool RtfTokenizer::TakesRawTrail(size_t pos) {
    if (!trailNext_ || !rawLead_ || !doubleByte_->IsTrail(static_cast<unsigned char>(input_[pos])) || StartsHexEscape(pos))
        return false;
    return input_[pos] != '}' || TakesBrace(pos);
}

// leadsAlone_ is ascending and leads are met in rising order, so nextAlone_ only moves forward.
bool RtfTokenizer::TakesBrace(size_t pos) {
    while (nextAlone_ < leadsAlone_.size() && leadsAlone_[nextAlone_] < leadPos_) ++nextAlone_;
    bool takes = true;
    if (nextAlone_ < leadsAlone_.size() && leadsAlone_[nextAlone_] == leadPos_) {
        takes = false;
    } else if (stopAtChoices_) {
        // On the first visit choiceAt_ differs, so the tokenizer stops to report. After
        // ChooseBrace at this position, the stored answer applies.
        atChoice_ = choiceAt_ != pos;
        if (atChoice_) return false;
        takes = !choiceEndsGroup_;
    }
    // tookBrace_ stays true once any brace has been taken.
    tookBrace_ = tookBrace_ || takes;
    return takes;
}

bool RtfTokenizer::StartsHexEscape(size_t pos) const {
    // Four bytes are needed, so "\'h" at the input's end is not an escape.
    return pos + 3 < input_.size() && input_[pos] == '\\' && input_[pos + 1] == '\'' && HexValue(input_[pos + 2]) >= 0 &&
           HexValue(input_[pos + 3]) >= 0;
}

bool RtfTokenizer::ReadControl(RtfToken& token) {
    const size_t n = input_.size();
    if (pos_ >= n) return false;
    const char c = input_[pos_];
    if (!IsLetter(c)) {
        ++pos_;
        if (c == '\'') {
            bool found = false;
            ReadHexByte(token, found);
            return found;
        }
        trailNext_ = false;  // "\\", "\{" and "\}" end a pair as its trail byte; other symbols end it too
        token.kind = RtfToken::Kind::ControlSymbol;
        token.value = static_cast<unsigned char>(c);
        return true;
    }
    // A control word also ends a pending pair.
    trailNext_ = false;
    const size_t start = pos_;
    while (pos_ < n && IsLetter(input_[pos_])) ++pos_;
    token.kind = RtfToken::Kind::ControlWord;
    token.text = input_.substr(start, pos_ - start);
    ReadParameter(token);
    if (pos_ < n && input_[pos_] == ' ') ++pos_;  // the delimiter belongs to the word
    if (token.text == "bin") {
        // \bin with no parameter, or one that is not positive, skips nothing. A count past the
        // input stops at its end. Returning false makes NextToken move on to the following token.
        const size_t count = token.hasParameter && token.parameter > 0 ? size_t(token.parameter) : 0;
        pos_ += std::min(count, n - pos_);
        return false;
    }
    return true;
}

void RtfTokenizer::ReadParameter(RtfToken& token) {
    const size_t n = input_.size();
    bool negative = false;
    // A "-" counts only when a digit follows it. Otherwise it is left to be read as text.
    if (pos_ + 1 < n && input_[pos_] == '-' && IsDigit(input_[pos_ + 1])) {
        negative = true;
        ++pos_;
    }
    if (pos_ >= n || !IsDigit(input_[pos_])) return;
    // Every digit is consumed, however many, but the value saturates at 32 bits.
    int64_t value = 0;
    // kLimit is one above INT_MAX so that "-2147483648" negates to INT_MIN exactly. A larger
    // positive value such as 99999999999 clamps to 2147483647.
    constexpr int64_t kLimit = int64_t(INT_MAX) + 1;
    while (pos_ < n && IsDigit(input_[pos_])) {
        value = std::min(kLimit, value * 10 + (input_[pos_] - '0'));
        ++pos_;
    }
    if (negative) value = -value;
    token.hasParameter = true;
    token.parameter = int(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

void RtfTokenizer::ReadHexByte(RtfToken& token, bool& found) {
    const size_t n = input_.size();
    int value = 0;
    int digits = 0;
    // At most two hex digits are read. "\'4" followed by a non-hex byte gives the byte 4. "\'"
    // with no digit consumes the quote and reports nothing.
    while (digits < 2 && pos_ < n && HexValue(input_[pos_]) >= 0) {
        value = value * 16 + HexValue(input_[pos_]);
        ++pos_;
        ++digits;
    }
    found = digits > 0;
    token.kind = RtfToken::Kind::HexByte;
    token.value = static_cast<unsigned char>(value);
    if (!found) return;
    // An escaped byte after a lead is its trail, whatever its value. Otherwise the byte may itself
    // start a pair.
    if (trailNext_) {
        trailNext_ = false;
    } else {
        trailNext_ = doubleByte_ != nullptr && doubleByte_->IsLead(token.value);
        rawLead_ = false;
    }
}

}  // namespace qb
