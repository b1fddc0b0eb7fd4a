#include "platform/rtf/rtf_parser.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <utility>

#include "platform/rtf/rtf_char_props.h"
#include "platform/rtf/rtf_fields.h"
#include "platform/rtf/rtf_keywords.h"
#include "platform/rtf/rtf_reading_choice.h"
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
constexpr size_t kMaxJudgedLevels = 8;  // groups out from a "}" whose text judges it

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

class RtfParser : public RtfBraceJudge {
public:
    explicit RtfParser(const QFont& defaultFont)
        : defaultFamily_(defaultFont.family()),
          defaultPoints_(PointSizeOf(defaultFont)) {
        stack_.emplace_back();  // the state outside every group
        StartParagraph();
    }

    // Once Parse has run: whether the document's outermost group closed with more than blanks
    // still to come, which the reading left out.
    bool LeftTextBehind() const { return leftBehind_; }
    // Whether the document's outermost group closed, and at its end: nothing but blanks after.
    bool ClosedAtTheEnd() const { return closed_ && !leftBehind_; }

    RtfContent Parse(RtfTokenizer& tokenizer) {
        input_ = tokenizer.Input();
        for (;;) {
            tokenizer.SetDoubleByte(DoubleByteAtHand(State()));
            const RtfToken token = tokenizer.Next();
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
            case RtfToken::Kind::End: return Finish();
            case RtfToken::Kind::GroupOpen: OpenGroup(); break;
            case RtfToken::Kind::GroupClose:
                if (!CloseGroup()) {
                    closed_ = true;
                    leftBehind_ = input_.find_first_not_of(" \t\r\n", token.end) != std::string_view::npos;
                    return Finish();
                }
                break;
            case RtfToken::Kind::ControlWord:
                if (overflow_ == 0) ControlWord(token, afterStar);
                break;
            case RtfToken::Kind::ControlSymbol:
                if (overflow_ == 0) ControlSymbol(token.value, groupStart);
                break;
            case RtfToken::Kind::HexByte:
                if (overflow_ == 0) HexByte(token.value);
                break;
            case RtfToken::Kind::Text:
                if (overflow_ == 0) Text(token.text);
                break;
            }
        }
    }

    // The text right after a "}" that the tokenizer takes as a trail byte, read with the groups
    // open now, and with the "}" as the end of the innermost, each later "}" then closing the group
    // around the one it closes now. Both readings compare over the text both read before either
    // stops.
    int EvidenceForGroupEnd(size_t bracePosition) override {
        // Read as an end, a "}" of the outermost group would end the document, where a copy cut
        // short just after a character whose trail byte is "}" ends as well: it stays a trail byte.
        if (stack_.size() <= 2) return -1;
        if (overflow_ > 0) return 0;
        const BytesRead pair = ReadBytes(State(), QByteArray(input_.data() + bracePosition - 1, 2));
        const bool pairIsCharacter = pair.clean && pair.text.size() == 1;
        const size_t from = bracePosition + 1;
        const size_t group = stack_.size() - 1;
        // Where the brace's group is not seen, what counts is how much text the other reading
        // shows, whatever the "}" after it are.
        const bool stopAtBrace = Shows(State());
        const size_t end = std::min(TextRunsFrom(input_, from, LevelsFrom(group), FontPairs(group), stopAtBrace).end,
                                    TextRunsFrom(input_, from, LevelsFrom(group - 1), FontPairs(group - 1), stopAtBrace).end);
        const BraceReading asTrail = ReadAfter(group, from, end, stopAtBrace);
        const BraceReading asEnd = ReadAfter(group - 1, from, end, stopAtBrace);
        return qb::EvidenceForGroupEnd(asTrail, asEnd, pairIsCharacter, asTrail.families != asEnd.families);
    }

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
        stack_.push_back(stack_.back());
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
        case Destination::Skip: return;
        case Destination::FontTable: FontTableWord(*keyword, token); return;
        case Destination::ColorTable: ColorTableWord(*keyword, token); return;
        case Destination::FieldInstruction: FieldInstructionWord(*keyword, token); return;
        case Destination::Body: BodyWord(*keyword, token); return;
        }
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

    // The double-byte code pages of the groups from the one at index in stack_ outwards, to the
    // outermost, whose end is the document's, or as many as judge a "}".
    std::vector<const DoubleByteBytes*> LevelsFrom(size_t index) const {
        std::vector<const DoubleByteBytes*> levels;
        for (size_t i = index; i >= 1 && levels.size() < kMaxJudgedLevels; --i) levels.push_back(DoubleByteAtHand(stack_[i]));
        return levels;
    }

    // A group's state with the font a run of text after a "}" sets, if any.
    static GroupState InFont(const GroupState& state, int font) {
        GroupState inFont = state;
        if (font != kLevelFont) inFont.chars.font = font;
        return inFont;
    }

    // The double-byte code page of each font, in the group at index in stack_.
    std::function<const DoubleByteBytes*(int)> FontPairs(size_t index) const {
        return [this, index](int font) { return DoubleByteAtHand(InFont(stack_[index], font)); };
    }

    // What the groups from the one at index in stack_ outwards make of the text from offset up to
    // end, and the fonts it shows in, the groups further out included.
    BraceReading ReadAfter(size_t index, size_t offset, size_t end, bool stopAtBrace) {
        BraceReading reading;
        reading.showsOwnGroup = Shows(stack_[index]);
        for (const TextRun& run : TextRunsFrom(input_, offset, LevelsFrom(index), FontPairs(index), stopAtBrace, end).runs) {
            const GroupState state = InFont(stack_[index - run.level], run.font);
            if (run.bracePair) {  // counts as text a reading may hide, not as text to judge
                if (!Shows(state)) ++reading.cost;
                continue;
            }
            if (Shows(state) && !run.bytes.trimmed().isEmpty()) reading.families << FamilyOf(state.chars.font);
            const QString text = ReadBytes(state, run.bytes).text;
            reading.Add(text, Shows(state));
            // A font of the ANSI character set holds Western text, whatever else the document's
            // code page could read its bytes as.
            if (Shows(state) && ansiFonts_.contains(BodyFont(state)))
                reading.cost += int(std::count_if(text.begin(), text.end(), [](QChar c) { return !IsWindows1252(c); }));
        }
        if (reading.families.isEmpty()) reading.families << FamilyOf(stack_[index].chars.font);
        return reading;
    }

    // Bytes of text as a group's state reads them: in its code page, or where that cannot read
    // them in the body and the font is of the ANSI character set, as Windows-1252 (see FlushBytes).
    struct BytesRead {
        QString text;
        bool clean = true;     // the code page read every byte, or Windows-1252 took over
        bool western = false;  // Windows-1252 took over
    };
    BytesRead ReadBytes(const GroupState& state, const QByteArray& bytes) {
        BytesRead read;
        read.text = decoder_.Decode(CodePage(state), bytes, &read.clean);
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
                const QString pair = decoder_.Decode(codePage, bytes.mid(i, 2), &clean);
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
        if (destination == Destination::Skip) return;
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
        case Destination::ColorTable:
        case Destination::Skip: break;
        }
    }

    // Hidden text goes whole, its line breaks, tabs and special characters with it, as a word
    // processor that does not show hidden text lays it out.
    void BodyCharacter(char16_t c) {
        if (State().chars.hidden && !IsParagraphMark(c)) return;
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
    RtfContent Finish() {
        if (!pendingBreak_) CloseParagraph();
        const size_t count = content_.paragraphs.size();
        for (size_t i = 0; i < count; ++i) {
            content_.paragraphs[i].applyAlignment =
                ownParagraphWords_[i] || (i + 1 < count && paragraphWordsSoFar_[i]);
        }
        return std::move(content_);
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
        if (index < 0 || size_t(index) >= colors_.size()) return std::nullopt;
        return colors_[size_t(index)];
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
        if (colors_.size() < kMaxColors) {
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

    std::vector<GroupState> stack_;
    int overflow_ = 0;     // groups opened beyond kMaxGroupDepth, ignored whole
    int pendingSkip_ = 0;  // fallback characters still to skip after \uN
    bool atGroupStart_ = false;        // the token before was "{"
    bool afterStar_ = false;           // the token before was a "\*" that starts its group
    char16_t pendingHighSurrogate_ = 0;  // from \uN, waiting for its low half
    QByteArray pendingBytes_;          // text bytes not yet decoded
    std::string_view input_;
    bool leftBehind_ = false;
    bool closed_ = false;
    CodePageDecoder decoder_;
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

    std::vector<std::optional<QRgb>> colors_;  // an empty entry is "auto"
    int red_ = 0, green_ = 0, blue_ = 0;
    bool colorGiven_ = false;

    RtfCharProps resolved_;
    QTextCharFormat format_;
    bool formatDirty_ = true;
    int formatSerial_ = -1;
    int runSerial_ = -1;

    std::vector<OpenField> fields_;
    qsizetype bodyCharacters_ = 0;  // characters of text added to the body so far

    RtfContent content_;
    std::vector<bool> ownParagraphWords_;
    std::vector<bool> paragraphWordsSoFar_;
    bool paragraphWordsSinceBreak_ = false;
    bool anyParagraphWords_ = false;
    bool pendingBreak_ = false;
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The sum of `measure` over the text of a reading's runs.
template <typename Measure>
qsizetype OverRuns(const RtfContent& content, Measure measure) {
    qsizetype sum = 0;
    for (const RtfParagraph& paragraph : content.paragraphs) {
        for (const RtfRun& run : paragraph.runs) sum += measure(run.text);
    }
    return sum;
}

// How badly the text of a reading reads (see OddCharacters).
int OddCharactersOf(const RtfContent& content) { return int(OverRuns(content, OddCharacters)); }
int MisreadCharactersOf(const RtfContent& content) { return int(OverRuns(content, CharactersOnlyMisreadTextHas)); }
qsizetype CharactersOf(const RtfContent& content) {
    return OverRuns(content, [](const QString& text) { return text.size(); });
}

// How many other "}" that could each close the document alone are tried, where the one chosen does
// not: two readings more at most, in a damaged document only.
constexpr size_t kMostOtherEnds = 2;

// What a "}" read as an end costs the text at most by itself: its lead byte's U+FFFD and the
// character that stands against that.
constexpr int kOwnCharacterCost = kUndecodableWeight + 1;

// A reading with the "}" after each of the given lead bytes read as a group's end.
struct EndedReading {
    RtfContent content;
    bool closedAtTheEnd = false;
    int ends = 0;  // how many of those "}" it met
};
EndedReading ReadWithEnds(std::string_view input, const QFont& defaultFont, std::vector<size_t> leads) {
    std::sort(leads.begin(), leads.end());
    RtfTokenizer tokenizer(input, std::move(leads));
    RtfParser reader(defaultFont);
    EndedReading reading;
    reading.content = reader.Parse(tokenizer);
    reading.closedAtTheEnd = reader.ClosedAtTheEnd();
    reading.ends = int(tokenizer.RefusedCount());
    return reading;
}

// A document that closes at its end all the same where a stray lead byte took a group's "}" can
// do so because a real character further on, its groups shifted into a single-byte font, reads
// as bytes apart and gives its own "}" back: it shows letters only misread text has. Each of the
// last "}" the text said nothing against is then tried as the end of its group alone, and the
// reading that closes the document and reads better, its own character apart, is kept.
std::optional<RtfContent> ReadingWithoutMisreadText(std::string_view input, const QFont& defaultFont,
                                                    const std::vector<size_t>& untold, int firstOdd) {
    std::optional<RtfContent> best;
    int bestOdd = firstOdd;
    for (auto lead = untold.rbegin(); lead != untold.rend(); ++lead) {
        EndedReading reading = ReadWithEnds(input, defaultFont, {*lead});
        const int odd = OddCharactersOf(reading.content) - reading.ends * kUndecodableWeight;
        if (reading.closedAtTheEnd && odd < bestOdd) {
            best = std::move(reading.content);
            bestOdd = odd;
        }
    }
    return best;
}

// A document read once, the reader judging each "}" after a raw lead byte as it comes (see
// RtfTokenizer). Where a "}" the text says nothing of was taken as a trail byte and the groups
// stay open at the end, it is read again, once, with those "}" as ends of groups that close the
// document there (see RtfBraceTrails), or where that one "}" does not, with a few others that
// could instead: the whole stays linear. A "}" read as an end stands only where the document then
// closes at its end: a reading that closes it before its end would lose text, and one that leaves
// it open is that of a copy cut short, whose "}" after a lead byte are its characters' trail
// bytes. The second reading must also read no worse than the first but for the characters it
// gives up: ends that move text into a code page it does not read in are not those of stray
// bytes. Where no reading with such ends stands, every "}" is read as a trail byte, as its code
// page would.
RtfContent ReadContent(std::string_view input, const QFont& defaultFont) {
    RtfTokenizer tokenizer(input);
    RtfParser parser(defaultFont);
    tokenizer.SetBraceJudge(&parser);
    RtfContent content = parser.Parse(tokenizer);
    const std::vector<size_t>& onSight = tokenizer.RefusedOnSight();
    const RtfBraceTrails::Ends chosen = tokenizer.BraceTrailsToRefuse();
    const std::vector<size_t>& refused = chosen.leads;
    const int firstOdd = OddCharactersOf(content);
    if (refused.empty() && parser.ClosedAtTheEnd()) {
        if (!onSight.empty() || MisreadCharactersOf(content) == 0) return content;
        std::optional<RtfContent> better =
            ReadingWithoutMisreadText(input, defaultFont, tokenizer.LastUntoldBraceTrails(), firstOdd);
        return better ? std::move(*better) : std::move(content);
    }
    if (refused.empty()) return onSight.empty() ? content : ReadWithEnds(input, defaultFont, {}).content;
    const qsizetype firstCharacters = CharactersOf(content);
    // The chosen ends, with those refused on sight, stand only where the document then closes at
    // its end and its text reads no worse but for the characters given up. Several ends that
    // nothing but their number chose stand only where they show text that the pairing hid, too
    // deep in groups to be kept.
    const auto standing = [&](std::vector<size_t> leads) -> std::optional<RtfContent> {
        leads.insert(leads.end(), onSight.begin(), onSight.end());
        EndedReading reading = ReadWithEnds(input, defaultFont, std::move(leads));
        const bool reads = OddCharactersOf(reading.content) <= firstOdd + reading.ends * kOwnCharacterCost;
        const bool shows = !chosen.byCountAlone || CharactersOf(reading.content) > firstCharacters;
        if (reading.closedAtTheEnd && reads && shows) return std::move(reading.content);
        return std::nullopt;
    };
    if (std::optional<RtfContent> second = standing(refused)) return std::move(*second);
    // Where the one "}" chosen does not close the document, a few others that could are tried, the
    // last first.
    if (refused.size() == 1) {
        for (const size_t other : tokenizer.SingleBraceTrailEnds(kMostOtherEnds)) {
            if (other == refused.front()) continue;
            if (std::optional<RtfContent> second = standing({other})) return std::move(*second);
        }
    }
    return onSight.empty() ? content : ReadWithEnds(input, defaultFont, {}).content;
}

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
        result.content = ReadContent(std::string_view(), defaultFont);
        return result;
    }
    if (rtf.at(start) != '{') {
        result.error = QStringLiteral("The text is not RTF: it does not begin with \"{\".");
        return result;
    }
    const std::string_view input(rtf.constData() + start, size_t(rtf.size() - start));
    result.content = ReadContent(input, defaultFont);
    return result;
}

}  // namespace qb
