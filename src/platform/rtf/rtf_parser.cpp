#include "platform/rtf/rtf_parser.h"

#include <QHash>
#include <algorithm>

#include "platform/rtf/rtf_char_props.h"
#include "platform/rtf/rtf_keywords.h"
#include "platform/rtf/rtf_text.h"
#include "platform/rtf/rtf_tokenizer.h"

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

enum class Destination { Body, FontTable, ColorTable, Skip };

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

    RtfContent Parse(std::string_view rtf) {
        RtfTokenizer tokenizer(rtf);
        for (;;) {
            const RtfToken token = tokenizer.Next();
            switch (token.kind) {
            case RtfToken::Kind::End: return Finish();
            case RtfToken::Kind::GroupOpen: OpenGroup(); break;
            case RtfToken::Kind::GroupClose:
                if (!CloseGroup()) return Finish();
                break;
            case RtfToken::Kind::ControlWord:
                if (overflow_ == 0) ControlWord(token);
                break;
            case RtfToken::Kind::ControlSymbol:
                if (overflow_ == 0) ControlSymbol(token.value);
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

private:
    GroupState& State() { return stack_.back(); }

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
        stack_.pop_back();
        formatDirty_ = true;
        return true;
    }

    // --- Control words and symbols ---

    void ControlWord(const RtfToken& token) {
        pendingSkip_ = 0;  // a control word ends the fallback text of \uN
        const RtfKeyword* keyword = FindRtfKeyword(token.text);
        if (!keyword) return;
        switch (State().destination) {
        case Destination::Skip: return;
        case Destination::FontTable: FontTableWord(*keyword, token); return;
        case Destination::ColorTable: ColorTableWord(*keyword, token); return;
        case Destination::Body: BodyWord(*keyword, token); return;
        }
    }

    void FontTableWord(const RtfKeyword& keyword, const RtfToken& token) {
        switch (keyword.action) {
        case RtfAction::SkipGroup: State().destination = Destination::Skip; break;
        case RtfAction::Font:
            CommitFont();
            fontNumber_ = token.parameter;
            break;
        case RtfAction::Unicode: Unicode(token); break;
        case RtfAction::Character: AppendFontCharacter(keyword.character); break;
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
            fontName_.clear();
            fontNumber_ = 0;
            break;
        case RtfAction::ColorTable:
            State().destination = Destination::ColorTable;
            colors_.clear();
            ResetColorEntry();
            break;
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

    void ControlSymbol(unsigned char symbol) {
        pendingSkip_ = 0;
        if (State().destination == Destination::Skip) return;
        switch (symbol) {
        case '\\':
        case '{':
        case '}': Character(symbol); break;
        case '~': Character(0x00A0); break;
        case '_': Character(0x2011); break;
        case '*': State().destination = Destination::Skip; break;
        case '\r':
        case '\n':
            if (State().destination == Destination::Body) Break();
            break;
        default: break;  // \- (optional hyphen), \| and \: carry nothing for us
        }
    }

    void Unicode(const RtfToken& token) {
        if (token.hasParameter) Character(char16_t(token.parameter & 0xFFFF));
        pendingSkip_ = State().unicodeSkip;
    }

    // --- Text ---

    void HexByte(unsigned char byte) {
        if (State().destination == Destination::Skip) return;
        if (pendingSkip_ > 0) {
            --pendingSkip_;
            return;
        }
        Character(RtfDecodeByte(byte));
    }

    void Text(std::string_view bytes) {
        const Destination destination = State().destination;
        if (destination == Destination::Skip) return;
        for (const char c : bytes) {
            if (pendingSkip_ > 0) {
                --pendingSkip_;
                continue;
            }
            if (c == ';' && destination == Destination::ColorTable) {
                CommitColor();
            } else if (c == ';' && destination == Destination::FontTable) {
                CommitFont();
            } else {
                Character(RtfDecodeByte(static_cast<unsigned char>(c)));
            }
        }
    }

    // One character of text, whatever its spelling in the RTF.
    void Character(char16_t c) {
        switch (State().destination) {
        case Destination::Body: BodyCharacter(c); break;
        case Destination::FontTable: AppendFontCharacter(c); break;
        case Destination::ColorTable:
        case Destination::Skip: break;
        }
    }

    void BodyCharacter(char16_t c) {
        if (IsBreakCharacter(c)) {
            Break();
            return;
        }
        if (IsDroppedCharacter(c) || State().chars.hidden) return;
        if (pendingBreak_) StartParagraph();
        CurrentRun().text.append(QChar(c));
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
        const auto it = fonts_.constFind(number < 0 ? defaultFontNumber_ : number);
        return it == fonts_.constEnd() ? defaultFamily_ : it.value();
    }

    // --- Font and colour tables ---

    void AppendFontCharacter(char16_t c) {
        if (fontName_.size() < kMaxFontNameLength && !IsDroppedCharacter(c)) fontName_.append(QChar(c));
    }

    void CommitFont() {
        const QString name = fontName_.trimmed();
        if (!name.isEmpty()) fonts_.insert(fontNumber_, name);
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

    QHash<int, QString> fonts_;
    int defaultFontNumber_ = 0;
    int fontNumber_ = 0;
    QString fontName_;

    std::vector<std::optional<QRgb>> colors_;  // an empty entry is "auto"
    int red_ = 0, green_ = 0, blue_ = 0;
    bool colorGiven_ = false;

    RtfCharProps resolved_;
    QTextCharFormat format_;
    bool formatDirty_ = true;
    int formatSerial_ = -1;
    int runSerial_ = -1;

    RtfContent content_;
    std::vector<bool> ownParagraphWords_;
    std::vector<bool> paragraphWordsSoFar_;
    bool paragraphWordsSinceBreak_ = false;
    bool anyParagraphWords_ = false;
    bool pendingBreak_ = false;
};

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
        result.content = RtfParser(defaultFont).Parse(std::string_view());
        return result;
    }
    if (rtf.at(start) != '{') {
        result.error = QStringLiteral("The text is not RTF: it does not begin with \"{\".");
        return result;
    }
    const std::string_view input(rtf.constData() + start, size_t(rtf.size() - start));
    result.content = RtfParser(defaultFont).Parse(input);
    return result;
}

}  // namespace qb
