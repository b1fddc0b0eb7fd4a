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
constexpr int kUtf8CodePage = 65001;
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

class RtfParser {
public:
    explicit RtfParser(const QFont& defaultFont)
        : defaultFamily_(defaultFont.family()),
          defaultPoints_(PointSizeOf(defaultFont)) {
        stack_.emplace_back();  // the state outside every group
        StartParagraph();
    }

    // Once Parse has run: where the text the body shows comes from (see RtfShownText), and
    // whether the text ended with a paragraph break, nothing but formatting after it.
    const RtfShownText& Shown() const { return shown_; }
    bool EndedOnBreak() const { return pendingBreak_; }

    // Notes where the text shown comes from, from offset on; by default from the first "}" that
    // the reading takes as a trail byte, where a second reading may part from it.
    void ShowFrom(size_t offset, size_t inputSize) { shown_.StartAt(offset, inputSize); }

    RtfContent Parse(RtfTokenizer& tokenizer) {
        input_ = tokenizer.Input();
        for (;;) {
            tokenizer.SetDoubleByte(DoubleByteAtHand());
            const RtfToken token = tokenizer.Next();
            if (!shown_.Recording() && tokenizer.FirstBraceTrail() != SIZE_MAX)
                shown_.StartAt(tokenizer.FirstBraceTrail(), input_.size());
            // Bytes gather until something else comes, so that the two bytes of a double-byte
            // character meet; a high surrogate from \u waits for the \u of its low half, past a
            // change of the fallback count (LibreOffice writes one before each half).
            if (!IsTextBytes(token)) {
                FlushBytes();
                if (token.kind != RtfToken::Kind::ControlWord || (token.text != "u" && token.text != "uc"))
                    FlushHighSurrogate();
            }
            token_ = &token;
            const qsizetype marksBefore = bodyMarks_;
            const bool groupStart = atGroupStart_;
            atGroupStart_ = token.kind == RtfToken::Kind::GroupOpen;
            const bool afterStar = std::exchange(afterStar_, false);
            switch (token.kind) {
            case RtfToken::Kind::End: return Finish();
            case RtfToken::Kind::GroupOpen: OpenGroup(); break;
            case RtfToken::Kind::GroupClose:
                if (!CloseGroup()) return Finish();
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
            // A control word or symbol that stands for a character or a break shows its spelling.
            if (bodyMarks_ != marksBefore && shown_.Recording() && !IsTextBytes(token))
                shown_.Show(token.start, token.end - token.start, true);
        }
    }

private:
    GroupState& State() { return stack_.back(); }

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
            if (TakesText()) AppendBytes(std::string_view(&input_[token_->start + 1], 1), token_->start, 2);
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

    bool TakesText() const {
        const Destination destination = stack_.back().destination;
        return destination == Destination::Body || destination == Destination::FontTable ||
               destination == Destination::FieldInstruction;
    }

    // The code page of the bytes at hand: in the font table the font being defined, in the body
    // the current font's, else the document's.
    int CodePage() const {
        int codePage = 0;
        if (stack_.back().destination == Destination::FontTable) {
            codePage = fontOwnCodePage_ != 0 ? fontOwnCodePage_ : fontCharsetCodePage_;
        } else {
            const int font = stack_.back().chars.font;
            codePage = fontCodePages_.value(font < 0 ? defaultFontNumber_ : font, 0);
        }
        return codePage != 0 ? codePage : documentCodePage_;
    }

    // The double-byte code page whose pairs of bytes the tokenizer keeps together. A font of the
    // ANSI character set holds Western text: a raw byte of it before "\", "{" or "}" is no lead
    // byte, even where the document's code page could read the two as a pair (see FlushBytes).
    const DoubleByteBytes* DoubleByteAtHand() const {
        if (stack_.back().destination != Destination::FontTable && !ansiFonts_.isEmpty() && ansiFonts_.contains(BodyFont()))
            return nullptr;
        return DoubleByteBytesOf(CodePage());
    }

    // The font of the body text at hand, by number.
    int BodyFont() const { return stack_.back().chars.font < 0 ? defaultFontNumber_ : stack_.back().chars.font; }

    SymbolFont BodySymbolFont() const {
        if (stack_.back().destination != Destination::Body || symbolFonts_.isEmpty()) return SymbolFont::None;
        return symbolFonts_.value(BodyFont(), SymbolFont::None);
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
        const int codePage = CodePage();
        bool clean = true;
        QString text = decoder_.Decode(codePage, pendingBytes_, &clean);
        const bool western = !clean && stack_.back().destination == Destination::Body && ansiFonts_.contains(BodyFont());
        if (western) text = DecodeWindows1252(pendingBytes_);
        const DoubleByteBytes* pairs = western ? nullptr : DoubleByteBytesOf(codePage);
        if (shown_.Recording() && State().destination == Destination::Body && !State().chars.hidden)
            ShowPendingBytes(codePage, pairs);
        pendingSources_.clear();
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
        if (TakesText()) {
            const char c = char(byte);
            AppendBytes(std::string_view(&c, 1), token_->start, token_->end - token_->start);
        }
    }

    void Text(std::string_view bytes) {
        const Destination destination = State().destination;
        if (destination == Destination::Skip) return;
        const size_t start = size_t(bytes.data() - input_.data());
        const bool tables = destination == Destination::ColorTable || destination == Destination::FontTable;
        for (size_t i = 0; i < bytes.size(); ++i) {
            if (pendingSkip_ > 0) {
                --pendingSkip_;
                continue;
            }
            if (!tables) {  // the rest is text
                AppendBytes(bytes.substr(i), start + i, 1);
                return;
            }
            const char c = bytes[i];
            if (c == ';' && destination == Destination::ColorTable) {
                CommitColor();
            } else if (c == ';' && destination == Destination::FontTable) {
                FlushBytes();
                CommitFont();
            } else if (destination != Destination::ColorTable) {
                AppendBytes(bytes.substr(i, 1), start + i, 1);
            }
        }
    }

    // Bytes of text, and the input bytes that spell them: themselves, or for a single byte a \'hh
    // or an escaped symbol.
    void AppendBytes(std::string_view bytes, size_t start, size_t spelling) {
        pendingBytes_.append(bytes.data(), qsizetype(bytes.size()));
        if (spelling == 1 && !pendingSources_.empty()) {
            ByteSource& last = pendingSources_.back();
            if (last.spelling == 1 && last.start + last.count == start) {
                last.count += bytes.size();
                return;
            }
        }
        pendingSources_.push_back({start, bytes.size(), spelling});
    }

    // Notes the input bytes of the pending text as shown, each character's first one as its start:
    // under a double-byte code page a lead byte with a trail byte after it begins a pair, under
    // UTF-8 every byte but a continuation byte begins a character, else every byte does.
    void ShowPendingBytes(int codePage, const DoubleByteBytes* pairs) {
        const bool utf8 = codePage == kUtf8CodePage;
        size_t source = 0;
        size_t within = 0;
        const auto showNext = [&](bool begins) {
            const ByteSource& s = pendingSources_[source];
            if (s.spelling == 1) {
                shown_.Show(s.start + within, 1, begins);
            } else {
                shown_.Show(s.start, s.spelling, begins);
            }
            if (++within == s.count) {
                ++source;
                within = 0;
            }
        };
        const qsizetype n = pendingBytes_.size();
        for (qsizetype i = 0; i < n; ++i) {
            const auto byte = static_cast<unsigned char>(pendingBytes_.at(i));
            if (pairs != nullptr && pairs->IsLead(byte) && i + 1 < n &&
                pairs->IsTrail(static_cast<unsigned char>(pendingBytes_.at(i + 1)))) {
                showNext(true);
                showNext(false);
                ++i;
            } else {
                showNext(!utf8 || (byte & 0xC0) != 0x80);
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
        ++bodyMarks_;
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
        ++bodyMarks_;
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
    // Where the pending bytes come from: a run of count raw bytes from start, or one byte that
    // spelling input bytes spell.
    struct ByteSource {
        size_t start;
        size_t count;
        size_t spelling;
    };
    std::vector<ByteSource> pendingSources_;
    std::string_view input_;
    const RtfToken* token_ = nullptr;  // the token being read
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
    qsizetype bodyMarks_ = 0;       // and paragraph breaks with them
    RtfShownText shown_;

    RtfContent content_;
    std::vector<bool> ownParagraphWords_;
    std::vector<bool> paragraphWordsSoFar_;
    bool paragraphWordsSinceBreak_ = false;
    bool anyParagraphWords_ = false;
    bool pendingBreak_ = false;
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A document read again with the "}" after some raw lead bytes as ends of groups.
class Rereading {
public:
    Rereading(std::string_view input, std::vector<size_t> refused, const QFont& defaultFont, size_t showFrom)
        : tokenizer_(input, std::move(refused)), parser_(defaultFont) {
        parser_.ShowFrom(showFrom, input.size());
        content_ = parser_.Parse(tokenizer_);
    }

    RtfReading Reading() const {
        return {&parser_.Shown(), tokenizer_.ClosedOnOwnBrace(), parser_.EndedOnBreak()};
    }
    RtfContent TakeContent() { return std::move(content_); }

private:
    RtfTokenizer tokenizer_;
    RtfParser parser_;
    RtfContent content_;
};

// A reading whose raw double-byte text took as trail bytes "}" that its groups needed is done
// again with those "}" as ends of groups, and once more where sparing the "}" after double-byte
// text chooses others: a fixed number of times, so that the whole stays linear. A second reading
// is kept only where it reads the document better (see KeepsSecondReading), the one that spares
// double-byte text where it loses no more than the other (see RtfBraceTrails).
RtfContent ReadContent(std::string_view input, const QFont& defaultFont) {
    RtfTokenizer tokenizer(input);
    RtfParser parser(defaultFont);
    RtfContent content = parser.Parse(tokenizer);
    std::vector<size_t> earliest = tokenizer.BraceTrailsToRefuse(RtfBraceTrails::Choice::Earliest);
    if (earliest.empty()) return content;
    std::vector<size_t> sparing = tokenizer.BraceTrailsToRefuse(RtfBraceTrails::Choice::SparingDoubleByteText);
    const RtfReading first{&parser.Shown(), tokenizer.ClosedOnOwnBrace(), parser.EndedOnBreak()};
    const size_t from = parser.Shown().From();
    const bool differ = sparing != earliest;
    Rereading second(input, std::move(earliest), defaultFont, from);
    const bool keepSecond = KeepsSecondReading(first, second.Reading());
    if (differ) {
        Rereading spared(input, std::move(sparing), defaultFont, from);
        if (KeepsSecondReading(first, spared.Reading()) &&
            (!keepSecond || KeepsSparingReading(second.Reading(), spared.Reading())))
            return spared.TakeContent();
    }
    return keepSecond ? second.TakeContent() : std::move(content);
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
