#include "platform/rtf/rtf_parser.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <algorithm>
#include <memory>
#include <utility>

#include "platform/rtf/rtf_char_props.h"
#include "platform/rtf/rtf_fields.h"
#include "platform/rtf/rtf_keywords.h"
#include "platform/rtf/rtf_odd_text.h"
#include "platform/rtf/rtf_reading.h"
#include "platform/rtf/rtf_side_by_side.h"
#include "platform/rtf/rtf_symbol_fonts.h"
#include "platform/rtf/rtf_text.h"
#include "platform/rtf/rtf_tokenizer.h"
#include "platform/text/code_pages.h"
#include "platform/text/double_byte.h"
#include "platform/text/text_codec.h"

namespace qb {

namespace {

// Bounds that keep hostile input cheap: deeper groups are ignored, tables and names stay small.
constexpr size_t kMaxGroupDepth = 1000;
constexpr qsizetype kMaxRtfBytes = qsizetype(512) * 1024 * 1024;
constexpr size_t kMaxColors = 4096;
constexpr int kMaxFontNameLength = 256;
constexpr int kMaxUnicodeSkip = 32;
constexpr int kMaxHalfPoints = 3276;        // 1,638 points, a word processor's largest size
constexpr int kMaxOffsetHalfPoints = 3276;
constexpr int kDefaultOffsetHalfPoints = 6;  // \up and \dn without a number, \super and \sub
constexpr int kDefaultCodePage = 1252;
constexpr char16_t kReplacementCharacter = 0xFFFD;
constexpr char16_t kSoftHyphen = 0x00AD;
constexpr size_t kMaxOpenFields = 64;
constexpr qsizetype kMaxInstructionLength = 4096;
constexpr int kAnsiCharset = 0;

enum class Destination { Body, FontTable, ColorTable, FieldInstruction, Skip };

// A \field group being read: where it opened, its instruction, and how much body text there was
// when it opened, which tells whether its result gave any.
struct OpenField {
    size_t depth = 0;
    QString instruction;
    qsizetype bodyCharactersBefore = 0;
};

struct CharState {
    bool bold = false;
    bool italic = false;
    bool strike = false;
    bool protect = false;
    bool hidden = false;
    RtfUnderline underline = RtfUnderline::None;
    int color = -1;      // colour-table entry; -1 never set
    int highlight = 0;   // colour-table entry; 0 none
    int font = -1;       // font number; -1 the default font (\deff)
    int halfPoints = 0;  // 0 the document's default size
    int offsetHalfPoints = 0;
};

struct GroupState {
    Destination destination = Destination::Body;
    CharState chars;
    Qt::Alignment alignment = Qt::AlignLeft;
    int unicodeSkip = 1;
};

bool IsBreakCharacter(char16_t c) {
    // Character 11 is the rich-text box's line break; a trailing one thus ends up dropped with
    // the document's final break.
    return c == 0x0B || c == u'\n' || c == u'\r' || c == 0x2028 || c == 0x2029;
}

// A paragraph's own end, as opposed to a line break inside it.
bool IsParagraphMark(char16_t c) {
    return c == u'\n' || c == u'\r' || c == 0x2029;
}

bool IsDroppedCharacter(char16_t c) {
    return (c < 0x20 && c != u'\t') || c == 0xFFFC || c == 0xFDD0 || c == 0xFDD1;
}

// The groups open, innermost last. A reading that is carried on side by side with another copies
// it in constant time: the groups below the innermost are shared and never change.
class GroupStack {
public:
    GroupStack() = default;
    GroupState& back() { return top_; }
    const GroupState& back() const { return top_; }
    size_t size() const { return size_; }
    void push_back() {
        below_ = std::make_shared<const Frame>(Frame{top_, std::move(below_)});
        ++size_;
    }
    void pop_back() {
        top_ = below_->state;
        below_ = below_->below;
        --size_;
    }

private:
    struct Frame {
        GroupState state;
        std::shared_ptr<const Frame> below;
    };
    GroupState top_;
    std::shared_ptr<const Frame> below_;
    size_t size_ = 1;
};

}  // namespace

// One reading of a document, token by token. A reading that only weighs how its text reads
// (RtfReading::Mode::Weigh) builds no content: it is cheap to copy and to carry beside others.
class RtfParser {
public:
    RtfParser(const QFont& defaultFont, bool weighOnly)
        : defaultFamily_(defaultFont.family()),
          defaultPoints_(PointSizeOf(defaultFont)),
          weighOnly_(weighOnly),
          decoder_(std::make_shared<CodePageDecoder>()) {
        if (!weighOnly_) StartParagraph();
    }

    // Once the reading has ended: whether the document's outermost group closed, and where.
    bool Closed() const { return closed_; }
    size_t ClosedAt() const { return closedAt_; }
    size_t GroupEndBeforeClose() const { return closedBefore_; }
    // The groups still open, the outermost included, those beyond the depth limit too.
    size_t OpenGroups() const { return closed_ ? 0 : stack_.size() - 1 + size_t(overflow_); }
    // Whether a "}" now would end the document.
    bool InOutermostGroup() const { return overflow_ == 0 && stack_.size() <= 2; }
    // How badly the text read so far reads, and what it hid (see RtfReading::Cost).
    int Cost() const { return cost_; }
    int Hid() const { return hid_; }  // see RtfReading::Hid

    RtfReading::Step Step(RtfTokenizer& tokenizer) {
        input_ = tokenizer.Input();
        tokenizer.SetDoubleByte(DoubleByteAtHand(State()));
        const RtfToken token = tokenizer.Next();
        if (token.kind == RtfToken::Kind::BraceChoice) {
            // The text before the lead byte is weighed now, as the text it goes on with will be,
            // so that a copy of this reading made at the choice neither copies it nor weighs it
            // again.
            if (pendingBytes_.size() > 1) {
                const char lead = pendingBytes_.back();
                pendingBytes_.chop(1);
                FlushBytes();
                pendingBytes_.append(lead);
                goesOnFromWeighed_ = true;
            }
            return RtfReading::Step::Choice;
        }
        // Bytes gather until something else comes, so that the two bytes of a double-byte
        // character meet; a high surrogate from \u waits for the \u of its low half, past a
        // change of the fallback count (LibreOffice writes one before each half).
        if (!IsTextBytes(token)) {
            FlushBytes();
            if (token.kind != RtfToken::Kind::ControlWord || (token.text != "u" && token.text != "uc"))
                FlushHighSurrogate();
        }
        const bool groupStart = atGroupStart_;
        atGroupStart_ = token.kind == RtfToken::Kind::GroupOpen;
        const bool afterStar = std::exchange(afterStar_, false);
        switch (token.kind) {
        case RtfToken::Kind::End: Finish(); return RtfReading::Step::Ended;
        case RtfToken::Kind::BraceChoice: break;
        case RtfToken::Kind::GroupOpen: OpenGroup(); break;
        case RtfToken::Kind::GroupClose:
            if (CloseGroup()) {
                lastGroupEnd_ = token.start;
            } else {
                closed_ = true;
                closedAt_ = token.start;
                closedBefore_ = lastGroupEnd_;
                Finish();
                return RtfReading::Step::Closed;
            }
            break;
        case RtfToken::Kind::ControlWord:
            if (overflow_ == 0) ControlWord(token, afterStar);
            break;
        case RtfToken::Kind::ControlSymbol:
            // No writer puts a backslash before a byte of the upper half: it is a trail byte "\"
            // read apart from its lead byte.
            if (weighOnly_ && token.value >= 0x80) cost_ += kUndecodableWeight;
            if (overflow_ == 0) ControlSymbol(token.value, groupStart);
            break;
        case RtfToken::Kind::HexByte:
            if (overflow_ == 0) HexByte(token.value);
            break;
        case RtfToken::Kind::Text:
            if (overflow_ == 0)
                Text(token.text);
            else
                Hidden(token.text);
            break;
        }
        return RtfReading::Step::Going;
    }

    RtfContent TakeContent() { return std::move(content_); }

private:
    GroupState& State() { return stack_.back(); }
    const GroupState& State() const { return stack_.back(); }

    // Tokens that carry bytes of text. "\\", "\{" and "\}" are among them: a double-byte code
    // page's trail byte may be one of the three, and a writer escapes it as such.
    static bool IsTextBytes(const RtfToken& token) {
        switch (token.kind) {
        case RtfToken::Kind::HexByte:
        case RtfToken::Kind::Text: return true;
        case RtfToken::Kind::ControlSymbol: return token.value == '\\' || token.value == '{' || token.value == '}';
        default: return false;
        }
    }

    // --- Groups ---

    void OpenGroup() {
        pendingSkip_ = 0;
        if (overflow_ > 0 || stack_.size() >= kMaxGroupDepth) {
            ++overflow_;
            return;
        }
        stack_.push_back();
    }

    // False when the group closed is the outermost one: the RTF ends there.
    bool CloseGroup() {
        pendingSkip_ = 0;
        if (overflow_ > 0) {
            --overflow_;
            return true;
        }
        if (stack_.size() <= 2) return false;
        if (State().destination == Destination::FontTable) CommitFont();
        if (!fields_.empty() && fields_.back().depth == stack_.size()) CloseField();
        stack_.pop_back();
        formatDirty_ = true;
        return true;
    }

    // --- Control words and symbols ---

    // A starred group is skipped unless it is one we read: a field's instruction.
    void ControlWord(const RtfToken& token, bool afterStar) {
        pendingSkip_ = 0;  // a control word ends the fallback text of \uN
        const RtfKeyword* keyword = FindRtfKeyword(token.text);
        if (!keyword) return;
        if (afterStar) {
            if (keyword->action == RtfAction::FieldInstruction) StartFieldInstruction();
            return;
        }
        switch (State().destination) {
        case Destination::Skip: SkippedWord(*keyword, token); return;
        case Destination::FontTable: FontTableWord(*keyword, token); return;
        case Destination::ColorTable: ColorTableWord(*keyword, token); return;
        case Destination::FieldInstruction: FieldInstructionWord(*keyword, token); return;
        case Destination::Body: BodyWord(*keyword, token); return;
        }
    }

    // A skipped group's text is still raw bytes in its fonts' code pages: a double-byte font's
    // trail bytes "{" and "}" are no braces there either.
    void SkippedWord(const RtfKeyword& keyword, const RtfToken& token) {
        if (keyword.action == RtfAction::Font) State().chars.font = token.hasParameter ? token.parameter : 0;
        if (keyword.action == RtfAction::Plain) State().chars.font = -1;
        // A comment or a title holds no paragraphs: a reading whose skipped group takes them in
        // has swallowed the body.
        if (weighOnly_ && (keyword.action == RtfAction::ParagraphDefault || keyword.action == RtfAction::ParagraphBreak))
            ++cost_;
    }

    void FontTableWord(const RtfKeyword& keyword, const RtfToken& token) {
        switch (keyword.action) {
        case RtfAction::SkipGroup: State().destination = Destination::Skip; break;
        case RtfAction::Font:
            CommitFont();
            fontNumber_ = token.parameter;
            fontCharsetCodePage_ = fontOwnCodePage_ = 0;
            fontCharset_ = -1;
            break;
        case RtfAction::Unicode: Unicode(token); break;
        case RtfAction::Character: AppendFontCharacter(keyword.character); break;
        case RtfAction::FontCharset:
            fontCharset_ = token.parameter;
            fontCharsetCodePage_ = CodePageOfCharset(token.parameter);
            break;
        case RtfAction::FontCodePage: fontOwnCodePage_ = std::max(0, token.parameter); break;
        default: break;
        }
    }

    void ColorTableWord(const RtfKeyword& keyword, const RtfToken& token) {
        const int value = std::clamp(token.parameter, 0, 255);
        switch (keyword.action) {
        case RtfAction::SkipGroup: State().destination = Destination::Skip; break;
        case RtfAction::Red: red_ = value, colorGiven_ = true; break;
        case RtfAction::Green: green_ = value, colorGiven_ = true; break;
        case RtfAction::Blue: blue_ = value, colorGiven_ = true; break;
        default: break;
        }
    }

    // An instruction is read for its text only; the font matters for the code page of its bytes.
    void FieldInstructionWord(const RtfKeyword& keyword, const RtfToken& token) {
        switch (keyword.action) {
        case RtfAction::SkipGroup: State().destination = Destination::Skip; break;
        case RtfAction::Font: State().chars.font = token.hasParameter ? token.parameter : 0; break;
        case RtfAction::Unicode: Unicode(token); break;
        case RtfAction::UnicodeSkipCount: State().unicodeSkip = std::clamp(token.parameter, 0, kMaxUnicodeSkip); break;
        case RtfAction::Character: Character(keyword.character); break;
        default: break;
        }
    }

    void BodyWord(const RtfKeyword& keyword, const RtfToken& token) {
        CharState& chars = State().chars;
        const bool on = !token.hasParameter || token.parameter != 0;
        const int value = token.hasParameter ? token.parameter : 0;
        formatDirty_ = true;
        switch (keyword.action) {
        case RtfAction::SkipGroup: State().destination = Destination::Skip; break;
        case RtfAction::FontTable:
            State().destination = Destination::FontTable;
            fonts_.clear();
            fontCodePages_.clear();
            symbolFonts_.clear();
            ansiFonts_.clear();
            fontName_.clear();
            fontNumber_ = 0;
            fontCharsetCodePage_ = fontOwnCodePage_ = 0;
            fontCharset_ = -1;
            break;
        case RtfAction::ColorTable:
            State().destination = Destination::ColorTable;
            colors_.clear();
            ResetColorEntry();
            break;
        case RtfAction::Field:
            if (fields_.size() < kMaxOpenFields) fields_.push_back({stack_.size(), QString(), bodyCharacters_});
            break;
        case RtfAction::FieldInstruction: StartFieldInstruction(); break;
        case RtfAction::Plain: chars = CharState(); break;
        case RtfAction::Bold: chars.bold = on; break;
        case RtfAction::Italic: chars.italic = on; break;
        case RtfAction::Strike: chars.strike = on; break;
        case RtfAction::Protect: chars.protect = on; break;
        case RtfAction::Hidden: chars.hidden = on; break;
        case RtfAction::Underline: chars.underline = on ? RtfUnderline::Single : RtfUnderline::None; break;
        case RtfAction::UnderlineWave: chars.underline = on ? RtfUnderline::Wave : RtfUnderline::None; break;
        case RtfAction::UnderlineNone: chars.underline = RtfUnderline::None; break;
        case RtfAction::ForeColor: chars.color = std::max(0, value); break;
        case RtfAction::Highlight: chars.highlight = std::max(0, value); break;
        case RtfAction::Font: chars.font = value; break;
        case RtfAction::FontSize:
            if (value > 0) chars.halfPoints = std::min(value, kMaxHalfPoints);
            break;
        case RtfAction::Up: chars.offsetHalfPoints = OffsetOf(token); break;
        case RtfAction::Down: chars.offsetHalfPoints = -OffsetOf(token); break;
        case RtfAction::Superscript: chars.offsetHalfPoints = kDefaultOffsetHalfPoints; break;
        case RtfAction::Subscript: chars.offsetHalfPoints = -kDefaultOffsetHalfPoints; break;
        case RtfAction::NoSuperSub: chars.offsetHalfPoints = 0; break;
        case RtfAction::ParagraphDefault: SetAlignment(Qt::AlignLeft); break;
        case RtfAction::AlignLeft: SetAlignment(Qt::AlignLeft); break;
        case RtfAction::AlignCenter: SetAlignment(Qt::AlignHCenter); break;
        case RtfAction::AlignRight: SetAlignment(Qt::AlignRight); break;
        case RtfAction::AlignJustify: SetAlignment(Qt::AlignJustify); break;
        case RtfAction::ParagraphBreak: Break(); break;
        case RtfAction::Character: BodyCharacter(keyword.character); break;
        case RtfAction::Unicode: Unicode(token); break;
        case RtfAction::UnicodeSkipCount: State().unicodeSkip = std::clamp(value, 0, kMaxUnicodeSkip); break;
        case RtfAction::DefaultFont: defaultFontNumber_ = value; break;
        case RtfAction::CharacterSet: documentCodePage_ = keyword.codePage; break;
        case RtfAction::AnsiCodePage: documentCodePage_ = value > 0 ? value : kDefaultCodePage; break;
        case RtfAction::FontCharset:
        case RtfAction::FontCodePage:
        case RtfAction::Red:
        case RtfAction::Green:
        case RtfAction::Blue: break;
        }
    }

    static int OffsetOf(const RtfToken& token) {
        const int value = token.hasParameter ? token.parameter : kDefaultOffsetHalfPoints;
        return std::clamp(value, 0, kMaxOffsetHalfPoints);
    }

    void SetAlignment(Qt::Alignment alignment) {
        State().alignment = alignment;
        paragraphWordsSinceBreak_ = true;
        anyParagraphWords_ = true;
    }

    // "\*" marks an ignorable destination only as the first thing in its group; anywhere else it
    // means nothing, and the word after it is read (or ignored) as it stands.
    void ControlSymbol(unsigned char symbol, bool groupStart) {
        pendingSkip_ = 0;
        if (State().destination == Destination::Skip) return;
        switch (symbol) {
        case '\\':
        case '{':
        case '}':
            if (TakesText()) pendingBytes_.append(char(symbol));
            break;
        case '~': Character(0x00A0); break;
        case '_': Character(0x2011); break;
        case '-': Character(kSoftHyphen); break;
        case '*':
            if (groupStart) {
                State().destination = Destination::Skip;
                afterStar_ = true;
            }
            break;
        case '\r':
        case '\n':
            if (State().destination == Destination::Body) Break();
            break;
        default: break;  // \| and \: carry nothing for us
        }
    }

    // A character outside the Basic Multilingual Plane comes as two \uN, its surrogates; a half
    // without the other is U+FFFD.
    void Unicode(const RtfToken& token) {
        if (token.hasParameter) {
            const char16_t c = char16_t(token.parameter & 0xFFFF);
            if (QChar::isLowSurrogate(c) && pendingHighSurrogate_ != 0) {
                const char16_t high = pendingHighSurrogate_;
                pendingHighSurrogate_ = 0;
                Character(high);
                Character(c);
            } else {
                FlushHighSurrogate();
                if (QChar::isHighSurrogate(c))
                    pendingHighSurrogate_ = c;
                else if (QChar::isLowSurrogate(c))
                    Character(kReplacementCharacter);
                else
                    Character(DrawnCharacter(BodySymbolFont(), c, c));
            }
        }
        pendingSkip_ = State().unicodeSkip;
    }

    void FlushHighSurrogate() {
        if (pendingHighSurrogate_ == 0) return;
        pendingHighSurrogate_ = 0;
        Character(kReplacementCharacter);
    }

    // --- Code pages ---

    static bool Shows(const GroupState& state) { return state.destination == Destination::Body && !state.chars.hidden; }

    // Bytes of text as a group's state reads them: in its code page, or where that cannot read
    // them in the body and the font is of the ANSI character set, as Windows-1252 (see FlushBytes).
    struct BytesRead {
        QString text;
        bool clean = true;     // the code page read every byte, or Windows-1252 took over
        bool western = false;  // Windows-1252 took over
    };
    BytesRead ReadBytes(const GroupState& state, const QByteArray& bytes) {
        BytesRead read;
        read.text = decoder_->Decode(CodePage(state), bytes, &read.clean);
        if (!read.clean && state.destination == Destination::Body && ansiFonts_.contains(BodyFont(state))) {
            read.text = DecodeWindows1252(bytes);
            read.clean = true;
            read.western = true;
        }
        return read;
    }

    bool TakesText() const {
        const Destination destination = stack_.back().destination;
        return destination == Destination::Body || destination == Destination::FontTable ||
               destination == Destination::FieldInstruction;
    }

    // The code page of the bytes at hand: in the font table the font being defined, in the body
    // the current font's, else the document's.
    int CodePage(const GroupState& state) const {
        int codePage = 0;
        if (state.destination == Destination::FontTable) {
            codePage = fontOwnCodePage_ != 0 ? fontOwnCodePage_ : fontCharsetCodePage_;
        } else {
            codePage = fontCodePages_.value(BodyFont(state), 0);
        }
        return codePage != 0 ? codePage : documentCodePage_;
    }

    // The double-byte code page whose pairs of bytes the tokenizer keeps together. A font of the
    // ANSI character set holds Western text: a raw byte of it before "\", "{" or "}" is no lead
    // byte, even where the document's code page could read the two as a pair (see FlushBytes).
    const DoubleByteBytes* DoubleByteAtHand(const GroupState& state) const {
        if (state.destination != Destination::FontTable && !ansiFonts_.isEmpty() && ansiFonts_.contains(BodyFont(state)))
            return nullptr;
        return DoubleByteBytesOf(CodePage(state));
    }

    // The font of a state's body text, by number.
    int BodyFont(const GroupState& state) const { return state.chars.font < 0 ? defaultFontNumber_ : state.chars.font; }

    SymbolFont BodySymbolFont() const {
        if (stack_.back().destination != Destination::Body || symbolFonts_.isEmpty()) return SymbolFont::None;
        return symbolFonts_.value(BodyFont(State()), SymbolFont::None);
    }

    // A code of a symbol font in the body as the character the font draws there.
    char16_t DrawnCharacter(SymbolFont font, char16_t code, char16_t otherwise) const {
        const char16_t drawn = font == SymbolFont::None ? char16_t(0) : SymbolFontCharacter(font, code);
        return drawn != 0 ? drawn : otherwise;
    }

    // A font of the ANSI character set in a document of another code page holds Western text:
    // bytes that the document's code page cannot read are read as Windows-1252.
    void FlushBytes() {
        if (pendingBytes_.isEmpty()) return;
        const int codePage = CodePage(State());
        const auto [text, clean, western] = ReadBytes(State(), pendingBytes_);
        const DoubleByteBytes* pairs = western ? nullptr : DoubleByteBytesOf(codePage);
        const QByteArray bytes = std::exchange(pendingBytes_, QByteArray());
        if (weighOnly_) Weigh(text);
        const SymbolFont symbols = BodySymbolFont();
        if (symbols != SymbolFont::None && pairs != nullptr) {
            SymbolFontBytes(symbols, codePage, *pairs, bytes);
        } else if (symbols != SymbolFont::None && text.size() == bytes.size()) {  // a symbol font's codes are its bytes
            for (qsizetype i = 0; i < text.size(); ++i)
                Character(DrawnCharacter(symbols, static_cast<unsigned char>(bytes.at(i)), text.at(i).unicode()));
        } else {
            for (const QChar c : text) Character(c.unicode());
        }
    }

    // Bytes of a symbol font declared with a double-byte character set, as word processors
    // declare a symbol font with the document's own. A pair the code page reads as one character
    // stays that character. Any other byte is the font's own code, whatever comes before or after
    // it: the character the font's table gives or, without one, the byte as a font of the symbol
    // character set reads it (Windows-1252), never a single-byte character of the code page.
    void SymbolFontBytes(SymbolFont symbols, int codePage, const DoubleByteBytes& pairs, const QByteArray& bytes) {
        const QString symbolReading = DecodeWindows1252(bytes);
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            const unsigned char byte = static_cast<unsigned char>(bytes.at(i));
            if (pairs.IsLead(byte) && i + 1 < bytes.size()) {
                bool clean = true;
                const QString pair = decoder_->Decode(codePage, bytes.mid(i, 2), &clean);
                if (clean && pair.size() == 1) {
                    Character(pair.at(0).unicode());
                    ++i;
                    continue;
                }
            }
            Character(DrawnCharacter(symbols, byte, symbolReading.at(i).unicode()));
        }
    }

    // --- Text ---

    void HexByte(unsigned char byte) {
        if (State().destination == Destination::Skip) return;
        if (pendingSkip_ > 0) {
            --pendingSkip_;
            return;
        }
        if (TakesText()) pendingBytes_.append(char(byte));
    }

    void Text(std::string_view bytes) {
        const Destination destination = State().destination;
        if (destination == Destination::Skip) {
            // Weighed as text all the same: a reading that skips what another shows reads it in
            // the code page of the group it skips.
            if (weighOnly_ && pendingSkip_ == 0) pendingBytes_.append(bytes.data(), qsizetype(bytes.size()));
            return;
        }
        const bool tables = destination == Destination::ColorTable || destination == Destination::FontTable;
        for (size_t i = 0; i < bytes.size(); ++i) {
            if (pendingSkip_ > 0) {
                --pendingSkip_;
                continue;
            }
            if (!tables) {  // the rest is text
                pendingBytes_.append(bytes.data() + i, qsizetype(bytes.size() - i));
                return;
            }
            const char c = bytes[i];
            if (c == ';' && destination == Destination::ColorTable) {
                CommitColor();
            } else if (c == ';' && destination == Destination::FontTable) {
                FlushBytes();
                CommitFont();
            } else if (destination != Destination::ColorTable) {
                pendingBytes_.append(c);
            }
        }
    }

    // One character of text, whatever its spelling in the RTF.
    void Character(char16_t c) {
        FlushHighSurrogate();
        switch (State().destination) {
        case Destination::Body: BodyCharacter(c); break;
        case Destination::FontTable: AppendFontCharacter(c); break;
        case Destination::FieldInstruction:
            if (!fields_.empty() && fields_.back().instruction.size() < kMaxInstructionLength)
                fields_.back().instruction.append(QChar(c));
            break;
        case Destination::ColorTable: break;
        case Destination::Skip:
            // A reading that skips text another shows hides it; which of two readings that read
            // alike shows more then tells.
            if (weighOnly_ && !QChar::isSpace(c)) ++hid_;
            break;
        }
    }

    // Hidden text goes whole, its line breaks, tabs and special characters with it, as a word
    // processor that does not show hidden text lays it out.
    void BodyCharacter(char16_t c) {
        if (State().chars.hidden && !IsParagraphMark(c)) return;
        if (weighOnly_) {
            ++bodyCharacters_;
            return;
        }
        if (IsBreakCharacter(c)) {
            Break();
            return;
        }
        if (IsDroppedCharacter(c)) return;
        if (pendingBreak_) StartParagraph();
        CurrentRun().text.append(QChar(c));
        ++bodyCharacters_;
    }

    // --- Fields ---

    // Only the instruction group right inside a field's own group is read.
    void StartFieldInstruction() {
        const bool ownInstruction = !fields_.empty() && fields_.back().depth + 1 == stack_.size();
        State().destination = ownInstruction ? Destination::FieldInstruction : Destination::Skip;
    }

    // A field whose result gave no text shows what its instruction stands for, if anything.
    void CloseField() {
        const OpenField field = std::move(fields_.back());
        fields_.pop_back();
        if (bodyCharacters_ != field.bodyCharactersBefore || State().destination != Destination::Body) return;
        if (const std::optional<QString> text = TextOfFieldWithoutResult(field.instruction)) {
            for (const QChar c : *text) BodyCharacter(c.unicode());
        }
    }

    RtfRun& CurrentRun() {
        const QTextCharFormat& format = Format();
        RtfParagraph& paragraph = content_.paragraphs.back();
        if (paragraph.runs.empty() || runSerial_ != formatSerial_) {
            paragraph.runs.push_back({QString(), format});
            runSerial_ = formatSerial_;
        }
        return paragraph.runs.back();
    }

    // --- Paragraphs ---

    // A break is held back until text follows it, so the RTF's final \par is the document's end.
    void Break() {
        if (weighOnly_) return;
        if (pendingBreak_) StartParagraph();
        CloseParagraph();
        pendingBreak_ = true;
    }

    void StartParagraph() {
        content_.paragraphs.emplace_back();
        ownParagraphWords_.push_back(false);
        paragraphWordsSoFar_.push_back(false);
        pendingBreak_ = false;
        runSerial_ = -1;
    }

    void CloseParagraph() {
        RtfParagraph& paragraph = content_.paragraphs.back();
        paragraph.alignment = State().alignment;
        paragraph.markFormat = Format();
        ownParagraphWords_.back() = paragraphWordsSinceBreak_;
        paragraphWordsSoFar_.back() = anyParagraphWords_;
        paragraphWordsSinceBreak_ = false;
    }

    // Paragraphs that the RTF ends with a break follow its paragraph state, which carries on
    // from paragraph to paragraph; the last one is laid out only when it says so itself.
    void Finish() {
        if (weighOnly_) return;
        if (!pendingBreak_) CloseParagraph();
        const size_t count = content_.paragraphs.size();
        for (size_t i = 0; i < count; ++i) {
            content_.paragraphs[i].applyAlignment =
                ownParagraphWords_[i] || (i + 1 < count && paragraphWordsSoFar_[i]);
        }
    }

    // --- Weighing a reading ---

    // Text as it reads: characters that only text read in the wrong code page has, and in a font
    // of the ANSI character set, which holds Western text, any character Windows-1252 lacks.
    void Weigh(const QString& text) {
        cost_ += OddCharacters(text, std::exchange(goesOnFromWeighed_, false) ? lastWeighed_ : char16_t(0));
        if (!text.isEmpty()) lastWeighed_ = text.back().unicode();
        if (Shows(State()) && ansiFonts_.contains(BodyFont(State())))
            cost_ += int(std::count_if(text.begin(), text.end(), [](QChar c) { return !IsWindows1252(c); }));
    }

    // Text beyond the depth limit is lost: it costs a reading what it hides.
    void Hidden(std::string_view bytes) {
        if (weighOnly_)
            cost_ += int(std::count_if(bytes.begin(), bytes.end(), [](char c) { return c != ' ' && c != '\0'; }));
    }

    // --- Formats ---

    const QTextCharFormat& Format() {
        if (formatDirty_) {
            const RtfCharProps resolved = Resolve(State().chars);
            if (formatSerial_ < 0 || !(resolved == resolved_)) {
                resolved_ = resolved;
                format_ = ToCharFormat(resolved);
                ++formatSerial_;
            }
            formatDirty_ = false;
        }
        return format_;
    }

    // The run's properties once its font and colours are looked up.
    RtfCharProps Resolve(const CharState& chars) const {
        RtfCharProps r;
        r.bold = chars.bold;
        r.italic = chars.italic;
        r.strike = chars.strike;
        r.protect = chars.protect;
        r.underline = chars.underline;
        r.color = ColorAt(chars.color);
        if (chars.highlight > 0) r.highlight = ColorAt(chars.highlight);
        r.family = FamilyOf(chars.font);
        r.points = chars.halfPoints > 0 ? chars.halfPoints / 2.0 : defaultPoints_;
        r.offsetTwips = chars.offsetHalfPoints * 10;
        return r;
    }

    std::optional<QRgb> ColorAt(int index) const {
        if (index < 0 || index >= colors_.size()) return std::nullopt;
        return colors_[index];
    }

    QString FamilyOf(int number) const {
        const int font = number < 0 ? defaultFontNumber_ : number;
        // A symbol font's codes are read as the characters it draws, which a text font shows: its
        // runs take the document's own font, so that they read the same when written and read again.
        if (symbolFonts_.contains(font)) return defaultFamily_;
        const auto it = fonts_.constFind(font);
        return it == fonts_.constEnd() ? defaultFamily_ : it.value();
    }

    // --- Font and colour tables ---

    void AppendFontCharacter(char16_t c) {
        if (fontName_.size() < kMaxFontNameLength && !IsDroppedCharacter(c)) fontName_.append(QChar(c));
    }

    void CommitFont() {
        const QString name = fontName_.trimmed();
        if (!name.isEmpty()) {
            fonts_.insert(fontNumber_, name);
            fontCodePages_.insert(fontNumber_, fontOwnCodePage_ != 0 ? fontOwnCodePage_ : fontCharsetCodePage_);
            if (const SymbolFont symbols = SymbolFontOf(name); symbols != SymbolFont::None)
                symbolFonts_.insert(fontNumber_, symbols);
            else
                symbolFonts_.remove(fontNumber_);
            if (fontCharset_ == kAnsiCharset && fontOwnCodePage_ == 0)
                ansiFonts_.insert(fontNumber_);
            else
                ansiFonts_.remove(fontNumber_);
        }
        fontName_.clear();
        formatDirty_ = true;
    }

    void CommitColor() {
        if (size_t(colors_.size()) < kMaxColors) {
            colors_.push_back(colorGiven_ ? std::optional<QRgb>(qRgb(red_, green_, blue_)) : std::nullopt);
        }
        ResetColorEntry();
        formatDirty_ = true;
    }

    void ResetColorEntry() {
        red_ = green_ = blue_ = 0;
        colorGiven_ = false;
    }

    const QString defaultFamily_;
    const qreal defaultPoints_;

    GroupStack stack_;
    int overflow_ = 0;     // groups opened beyond kMaxGroupDepth, ignored whole
    int pendingSkip_ = 0;  // fallback characters still to skip after \uN
    bool atGroupStart_ = false;        // the token before was "{"
    bool afterStar_ = false;           // the token before was a "\*" that starts its group
    char16_t pendingHighSurrogate_ = 0;  // from \uN, waiting for its low half
    QByteArray pendingBytes_;          // text bytes not yet decoded
    char16_t lastWeighed_ = 0;         // the last character of the text weighed so far
    bool goesOnFromWeighed_ = false;   // the text to weigh next goes on from it
    std::string_view input_;
    bool closed_ = false;
    size_t closedAt_ = 0;
    size_t lastGroupEnd_ = 0;  // where the last group within the outermost ended
    size_t closedBefore_ = 0;  // where it had, once the outermost closed
    const bool weighOnly_;
    int cost_ = 0;
    std::shared_ptr<CodePageDecoder> decoder_;  // shared by the readings carried side by side
    int documentCodePage_ = kDefaultCodePage;

    QHash<int, QString> fonts_;
    QHash<int, int> fontCodePages_;  // 0: the document's code page
    QHash<int, SymbolFont> symbolFonts_;
    QSet<int> ansiFonts_;  // fonts of the ANSI character set (\fcharset0)
    int defaultFontNumber_ = 0;
    int fontNumber_ = 0;
    QString fontName_;
    int fontCharsetCodePage_ = 0;  // of the font being defined
    int fontOwnCodePage_ = 0;
    int fontCharset_ = -1;  // -1: none given

    QList<std::optional<QRgb>> colors_;  // an empty entry is "auto"; shared until changed
    int red_ = 0, green_ = 0, blue_ = 0;
    bool colorGiven_ = false;

    RtfCharProps resolved_;
    QTextCharFormat format_;
    bool formatDirty_ = true;
    int formatSerial_ = -1;
    int runSerial_ = -1;

    std::vector<OpenField> fields_;
    int hid_ = 0;
    qsizetype bodyCharacters_ = 0;  // characters of text added to the body so far

    RtfContent content_;
    std::vector<bool> ownParagraphWords_;
    std::vector<bool> paragraphWordsSoFar_;
    bool paragraphWordsSinceBreak_ = false;
    bool anyParagraphWords_ = false;
    bool pendingBreak_ = false;
};

RtfReading::RtfReading(const QFont& defaultFont, Mode mode)
    : parser_(std::make_unique<RtfParser>(defaultFont, mode == Mode::Weigh)) {}
RtfReading::RtfReading(const RtfReading& other) : parser_(std::make_unique<RtfParser>(*other.parser_)) {}
RtfReading& RtfReading::operator=(const RtfReading& other) {
    if (this != &other) parser_ = std::make_unique<RtfParser>(*other.parser_);
    return *this;
}
RtfReading::RtfReading(RtfReading&&) noexcept = default;
RtfReading& RtfReading::operator=(RtfReading&&) noexcept = default;
RtfReading::~RtfReading() = default;

RtfReading::Step RtfReading::Next(RtfTokenizer& tokenizer) { return parser_->Step(tokenizer); }
void RtfReading::ReadAll(RtfTokenizer& tokenizer) {
    Step step = Step::Going;
    while (step == Step::Going) step = parser_->Step(tokenizer);
}
int RtfReading::Cost() const { return parser_->Cost(); }
int RtfReading::Hid() const { return parser_->Hid(); }
bool RtfReading::Closed() const { return parser_->Closed(); }
size_t RtfReading::ClosedAt() const { return parser_->ClosedAt(); }
size_t RtfReading::GroupEndBeforeClose() const { return parser_->GroupEndBeforeClose(); }
size_t RtfReading::OpenGroups() const { return parser_->OpenGroups(); }
bool RtfReading::InOutermostGroup() const { return parser_->InOutermostGroup(); }
RtfContent RtfReading::TakeContent() { return parser_->TakeContent(); }

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
}  // namespace

RtfParseResult ParseRtf(const QByteArray& rtf, const QFont& defaultFont) {
    RtfParseResult result;
    if (rtf.size() > kMaxRtfBytes) {
        result.error = QStringLiteral("The RTF text is too large.");
        return result;
    }
    qsizetype start = 0;
    while (start < rtf.size() && IsBlank(rtf.at(start))) ++start;
    if (start == rtf.size()) {
        result.content = ReadRtfContent(std::string_view(), defaultFont);
        return result;
    }
    if (rtf.at(start) != '{') {
        result.error = QStringLiteral("The text is not RTF: it does not begin with \"{\".");
        return result;
    }
    const std::string_view input(rtf.constData() + start, size_t(rtf.size() - start));
    result.content = ReadRtfContent(input, defaultFont);
    return result;
}

}  // namespace qb
