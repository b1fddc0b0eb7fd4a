#include <gtest/gtest.h>

#include <QFile>
#include <QSet>

#include <QFont>
#include <QHash>
#include <QStringList>
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <map>
#include <cstdlib>
#include <optional>
#include <random>
#include <vector>

#include "platform/rtf/rtf_parser.h"
#include "platform/text/code_pages.h"
#include "support/test_support.h"

namespace qb {
namespace {

// Made documents judge how raw double-byte text is read where a "}", "{" or "\" may be a trail
// byte. A generator builds documents of a small grammar — nested groups changing font, bold,
// italic, hidden and header groups, text of six code pages, paragraphs — and computes from its own
// model what each must read as, character by character with font, bold and italic: sound, with
// stray lead bytes right before a group's "}" (each shows as one U+FFFD in its group's format),
// and cut short (what comes before the cut). Where the same bytes are also another document of the
// grammar, a small decoder of that grammar, which knows nothing of the reader, tells which
// readings those other documents have; each of them is right too.

// --- Code pages and fonts of the made documents ---

bool IsDoubleByte(int codePage) { return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950; }

bool IsLeadByte(int codePage, unsigned char b) {
    if (codePage == 932) return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    return IsDoubleByte(codePage) && b >= 0x81 && b <= 0xFE;
}

bool IsPrivateUse(QChar c) { return c.unicode() >= 0xE000 && c.unicode() <= 0xF8FF; }

// One character of a code page from its bytes, or nothing where they make none.
std::optional<QChar> DecodeOne(int codePage, const QByteArray& bytes) {
    static CodePageDecoder decoder;
    bool clean = true;
    const QString text = decoder.Decode(codePage, bytes, &clean);
    if (!clean || text.size() != 1 || text.at(0) == QChar(0xFFFD) || IsPrivateUse(text.at(0))) return std::nullopt;
    return text.at(0);
}

// The bytes of each character of a code page, and its letters whose trail byte is "}", "{" or "\",
// found by decoding the code page itself.
class CodePageTable {
public:
    explicit CodePageTable(int codePage) {
        if (!IsDoubleByte(codePage)) {
            for (int b = 0x80; b <= 0xFF; ++b) Add(codePage, QByteArray(1, char(b)));
            return;
        }
        for (int lead = 0x81; lead <= 0xFE; ++lead) {
            if (!IsLeadByte(codePage, lead)) continue;
            for (int trail = 0x40; trail <= 0xFE; ++trail) Add(codePage, QByteArray(1, char(lead)) + char(trail));
        }
    }
    QByteArray Encode(QChar c) const { return c.unicode() < 0x80 ? QByteArray(1, char(c.unicode())) : encode_.value(c); }
    const QString& BraceTrails() const { return braceTrails_; }

private:
    void Add(int codePage, const QByteArray& bytes) {
        const std::optional<QChar> c = DecodeOne(codePage, bytes);
        if (!c || encode_.contains(*c)) return;
        encode_.insert(*c, bytes);
        const char trail = bytes.size() == 2 ? bytes.at(1) : 0;
        if ((trail == '}' || trail == '{' || trail == '\\') && c->isLetter()) braceTrails_.append(*c);
    }
    QHash<QChar, QByteArray> encode_;
    QString braceTrails_;
};

const CodePageTable& TableOf(int codePage) {
    static std::map<int, CodePageTable> tables;
    auto it = tables.find(codePage);
    if (it == tables.end()) it = tables.emplace(codePage, CodePageTable(codePage)).first;
    return it->second;
}

struct FontEntry {
    int number;
    const char* declaration;
    const char* family;
    int codePage;  // 0: the document's own (\ansicpg)
};
constexpr FontEntry kFonts[] = {
    {0, "\\froman\\fcharset0 Times New Roman", "Times New Roman", 0},
    {5, "\\fnil\\fcharset128 MS Mincho", "MS Mincho", 932},
    {6, "\\fnil\\fcharset134 SimSun", "SimSun", 936},
    {7, "\\fnil\\fcharset136 MingLiU", "MingLiU", 950},
    {8, "\\fnil\\fcharset129 Batang", "Batang", 949},
    {9, "\\fswiss\\fcharset204 Arial Cyr", "Arial Cyr", 1251},
};

const FontEntry* FontNumbered(int number) {
    for (const FontEntry& font : kFonts)
        if (font.number == number) return &font;
    return nullptr;
}

// What opens every made document up to its body.
struct Header {
    int ansiCodePage = 1252;
    int defaultFont = 0;

    QByteArray Rtf() const {
        QByteArray rtf = "{\\rtf1\\ansi\\ansicpg" + QByteArray::number(ansiCodePage) + "\\deff" +
                         QByteArray::number(defaultFont) + "{\\fonttbl";
        for (const FontEntry& font : kFonts)
            rtf += "{\\f" + QByteArray::number(font.number) + font.declaration + ";}";
        return rtf + "}\\pard\\plain ";
    }
    // A font of the ANSI character set holds Western text whatever the document's code page.
    int CodePageOf(int font) const {
        const int own = FontNumbered(font)->codePage;
        return own != 0 ? own : 1252;
    }
    // Where the document's code page is a double-byte one, a writer may put its text in a font of
    // the ANSI character set all the same: Western text there is plain ASCII, which reads the same
    // either way.
    bool AsciiOnly(int font) const { return FontNumbered(font)->codePage == 0 && IsDoubleByte(ansiCodePage); }
};

// What follows a document's closing "}": nothing of the document.
const QByteArray kTrailers[] = {QByteArray(), QByteArray("\r\n\0", 3), QByteArray(1, '\0'), "}", "more text"};
const char* const kTrailerNames[] = {"", "+crlfnul", "+nul", "+brace", "+text"};

// How a document ends: "\par}", "\par }", "\par Next}", "}".
enum Ending { kBreakAndBrace, kBreakSpaceAndBrace, kBreakAndNext, kNoBreak, kEndings };

// --- Readings ---

// A shown character's look; a paragraph break has none.
struct Look {
    QString family;
    bool bold = false;
    bool italic = false;
    bool operator==(const Look&) const = default;
};

struct Reading {
    QString text;  // paragraphs apart by '\n'
    std::vector<Look> looks;
    bool operator==(const Reading&) const = default;
    void Add(QChar c, const Look& look) {
        text.append(c);
        looks.push_back(c == u'\n' ? Look() : look);
    }
};

Reading ReadingOf(const RtfContent& content) {
    Reading reading;
    for (size_t p = 0; p < content.paragraphs.size(); ++p) {
        if (p > 0) reading.Add(u'\n', {});
        for (const RtfRun& run : content.paragraphs[p].runs) {
            const Look look{run.format.fontFamilies().toStringList().value(0), run.format.fontWeight() > QFont::Medium,
                            run.format.fontItalic()};
            for (const QChar c : run.text) reading.Add(c, look);
        }
    }
    return reading;
}

Reading Read(const QByteArray& rtf) {
    const RtfParseResult result = ParseRtf(rtf, QFont(QStringLiteral("Arial"), 10));
    return result.content ? ReadingOf(*result.content) : Reading{QStringLiteral("<not RTF>"), {}};
}

// --- The generator ---

struct Style {
    int font = 0;
    bool bold = false;
    bool italic = false;
    bool hidden = false;
    bool header = false;  // a destination whose text is no part of the body
    bool Shows() const { return !hidden && !header; }
};

// A made document's tree: text, paragraph breaks, bold and italic turned on or off within a
// group, and groups, each perhaps with a stray lead byte before its "}".
struct Node {
    enum Kind { Text, Par, Bold, Italic, Group } kind = Text;
    QString text;
    bool escaped = false;  // a single-byte code page's letters written as \'hh
    bool on = true;        // Bold and Italic
    // A group's own words:
    int font = -1;
    int bold = -1;  // -1 unsaid, else \b0 or \b
    int italic = -1;
    bool hidden = false;
    bool header = false;
    std::vector<Node> children;
    unsigned char stray = 0;
};

Node TextNode(const QString& text, bool escaped = false) { return Node{Node::Text, text, escaped}; }
Node GroupNode(int font, std::vector<Node> children, unsigned char stray = 0) {
    Node group{Node::Group};
    group.font = font;
    group.children = std::move(children);
    group.stray = stray;
    return group;
}

// A document written out, with what the generator's model says it reads as.
struct Made {
    QByteArray rtf;
    int bodyStart = 0;
    Reading reading;                   // its trailing paragraph break dropped
    std::vector<int> begins, ends;     // where each character of the reading (breaks included) is spelt
    std::vector<int> braceTrailEnds;   // just after each character whose trail byte is "}"
};

class Writer {
public:
    Writer(const Header& header, bool withStrays) : header_(header), withStrays_(withStrays) {
        made_.rtf = header.Rtf();
        made_.bodyStart = int(made_.rtf.size());
        styles_.push_back({header.defaultFont});
    }

    // Ends the document as a writer does: with or without a last paragraph break, perhaps a
    // paragraph after it; then what follows the closing "}".
    Made Finish(int ending, const QByteArray& trailer) {
        if (ending != kNoBreak) Shown(u'\n', ending == kBreakAndBrace ? "\\par" : "\\par ");
        if (ending == kBreakAndNext) WriteText(TextNode(QStringLiteral("Next")));
        made_.rtf += "}" + trailer;
        if (made_.reading.text.endsWith(u'\n')) {
            made_.reading.text.chop(1);
            made_.reading.looks.pop_back();
            made_.begins.pop_back();
            made_.ends.pop_back();
        }
        return std::move(made_);
    }

    void Write(const std::vector<Node>& nodes) {
        for (const Node& node : nodes) Write(node);
    }

    void Write(const Node& node) {
        Style& style = styles_.back();
        switch (node.kind) {
        case Node::Text: WriteText(node); break;
        case Node::Par:
            Shown(u'\n', "\\par ");
            break;
        case Node::Bold:
            style.bold = node.on;
            made_.rtf += node.on ? "\\b " : "\\b0 ";
            break;
        case Node::Italic:
            style.italic = node.on;
            made_.rtf += node.on ? "\\i " : "\\i0 ";
            break;
        case Node::Group: {
            Style inner = style;
            QByteArray words = node.header ? "\\header" : "";
            inner.header = inner.header || node.header;
            if (node.hidden) {
                words += "\\v";
                inner.hidden = true;
            }
            if (node.font >= 0) {
                words += "\\f" + QByteArray::number(node.font);
                inner.font = node.font;
            }
            if (node.bold >= 0) {
                words += node.bold ? "\\b" : "\\b0";
                inner.bold = node.bold != 0;
            }
            if (node.italic >= 0) {
                words += node.italic ? "\\i" : "\\i0";
                inner.italic = node.italic != 0;
            }
            made_.rtf += "{" + words + (words.isEmpty() ? "" : " ");
            styles_.push_back(inner);
            Write(node.children);
            if (node.stray && withStrays_) Shown(QChar(0xFFFD), QByteArray(1, char(node.stray)));
            styles_.pop_back();
            made_.rtf += "}";
            break;
        }
        }
    }

private:
    void Shown(QChar c, const QByteArray& bytes) {
        const Style& style = styles_.back();
        const int begin = int(made_.rtf.size());
        made_.rtf += bytes;
        if (!style.Shows()) return;
        made_.reading.Add(c, {QString::fromLatin1(FontNumbered(style.font)->family), style.bold, style.italic});
        made_.begins.push_back(begin);
        made_.ends.push_back(int(made_.rtf.size()));
    }

    void WriteText(const Node& node) {
        const int codePage = header_.CodePageOf(styles_.back().font);
        for (const QChar c : node.text) {
            QByteArray bytes = TableOf(codePage).Encode(c);
            if (node.escaped && bytes.size() == 1 && uchar(bytes.at(0)) >= 0x80)
                bytes = "\\'" + bytes.toHex();
            Shown(c, bytes);
            if (bytes.size() == 2 && bytes.at(1) == '}') made_.braceTrailEnds.push_back(int(made_.rtf.size()));
        }
    }

    Header header_;
    bool withStrays_;
    Made made_;
    std::vector<Style> styles_;
};

Made Write(const Header& header, const std::vector<Node>& body, bool withStrays, int ending,
           const QByteArray& trailer = QByteArray()) {
    Writer writer(header, withStrays);
    writer.Write(body);
    return writer.Finish(ending, trailer);
}

// The words each code page's text is made of: letters every code page has, and its own.
QStringList WordsOf(int codePage) {
    switch (codePage) {
    case 932:
        return {QStringLiteral("マンション"), QStringLiteral("示"), QStringLiteral("能力"), QStringLiteral("表示"),
                QStringLiteral("ソフト"), QStringLiteral("км"), QStringLiteral("Маркеры")};
    case 936: return {QStringLiteral("中文"), QStringLiteral("价格"), QStringLiteral("示")};
    case 950: return {QStringLiteral("中文"), QStringLiteral("價格"), QStringLiteral("示")};
    case 949: return {QStringLiteral("한국어"), QStringLiteral("가격")};
    case 1251: return {QStringLiteral("Маркеры"), QStringLiteral("списка"), QStringLiteral("мира")};
    default: return {QStringLiteral("Café"), QStringLiteral("crème"), QStringLiteral("brûlée"), QStringLiteral("naïve")};
    }
}
const QStringList kPlainWords = {QStringLiteral("After"), QStringLiteral("text"), QStringLiteral("x"),
                                 QStringLiteral("Next")};

// Lead bytes a stray stands as: Western punctuation and letters read in a double-byte font
// (• … – “ é), and lead bytes of kana, Cyrillic and kanji rows.
std::vector<unsigned char> StrayLeadsOf(int codePage) {
    switch (codePage) {
    case 932: return {0x95, 0x85, 0x96, 0x93, 0xE9, 0x82, 0x83, 0x84, 0x8E, 0x97};
    case 936: return {0x95, 0xB1, 0xD6, 0xE9, 0xC4};
    case 950: return {0x95, 0xA4, 0xB1, 0xE9};
    default: return {0x95, 0xB0, 0xC7, 0xE9};
    }
}

class Generator {
public:
    explicit Generator(uint32_t seed) : random_(seed) {}

    struct Document {
        Header header;
        std::vector<Node> body;
        int ending = 0;
        int trailer = 0;
        int strays = 0;
    };

    Document Make() {
        Document doc;
        static const int kDefaults[] = {0, 5, 6, 7, 8};
        doc.header.defaultFont = kDefaults[Pick(5)];
        const int own = FontNumbered(doc.header.defaultFont)->codePage;
        doc.header.ansiCodePage = own != 0 && Chance(2) ? own : 1252;
        header_ = doc.header;
        const Style outside{doc.header.defaultFont};
        for (int n = 1 + Pick(5); n > 0; --n) {
            if (Chance(3)) doc.body.push_back(Words(outside));
            doc.body.push_back(Group(outside, 1));
            if (Chance(2)) doc.body.push_back(Words(outside));
            if (n > 1 && Chance(4)) doc.body.push_back(Node{Node::Par});
        }
        doc.ending = Pick(kEndings);
        doc.trailer = Pick(int(std::size(kTrailers)));
        doc.strays = PlaceStrays(doc.body);
        return doc;
    }

    int Pick(int n) { return int(random_() % uint32_t(n)); }
    bool Chance(int oneIn) { return Pick(oneIn) == 0; }

private:
    Node Words(const Style& style) {
        const int codePage = header_.CodePageOf(style.font);
        const QStringList words = header_.AsciiOnly(style.font) ? kPlainWords : WordsOf(codePage);
        QString text;
        for (int n = Pick(3); n >= 0; --n) {
            if (!text.isEmpty() || Chance(3)) text += u' ';
            text += Chance(4) ? kPlainWords.at(Pick(int(kPlainWords.size()))) : words.at(Pick(int(words.size())));
            const QString& braces = TableOf(codePage).BraceTrails();
            if (!braces.isEmpty() && Chance(2)) text += braces.at(Pick(int(braces.size())));
        }
        return TextNode(text, !IsDoubleByte(codePage) && Chance(2));
    }

    Node Group(const Style& around, int depth) {
        static const int kFontChoices[] = {0, 5, 6, 7, 8, 9, -1, -1};
        Node group{Node::Group};
        group.font = kFontChoices[Pick(8)];
        const int kind = Pick(8);
        group.hidden = kind == 0;
        group.header = kind == 1 && depth == 1;
        if (Chance(3)) group.bold = around.bold ? 0 : 1;
        if (Chance(3)) group.italic = around.italic ? 0 : 1;
        Style style = around;
        if (group.font >= 0) style.font = group.font;
        if (group.bold >= 0) style.bold = group.bold;
        if (group.italic >= 0) style.italic = group.italic;
        style.hidden = style.hidden || group.hidden;
        for (int n = 1 + Pick(3); n > 0; --n) {
            switch (Pick(5)) {
            case 0:
                if (depth < 4) {
                    group.children.push_back(Group(style, depth + 1));
                    break;
                }
                [[fallthrough]];
            case 1: {
                const bool bold = Chance(2);
                bool& on = bold ? style.bold : style.italic;
                on = !on;
                group.children.push_back(Node{bold ? Node::Bold : Node::Italic, {}, false, on});
                [[fallthrough]];
            }
            default: group.children.push_back(Words(style)); break;
            }
        }
        if (depth < 4 && Chance(3)) group.children.push_back(Group(style, depth + 1));
        group.stray = IsDoubleByte(header_.CodePageOf(style.font)) ? 1 : 0;  // may hold one
        return group;
    }

    // Strays in one, two or three groups nested in each other (or apart), each a lead byte of
    // its group's code page; the other groups keep none.
    int PlaceStrays(std::vector<Node>& body) {
        std::vector<std::vector<Node*>> chains;  // each group that may hold a stray, with the ones around it
        std::vector<Node*> around;
        std::vector<int> codePages{header_.CodePageOf(header_.defaultFont)};
        const auto collect = [&](auto& self, std::vector<Node>& nodes, int font) -> void {
            for (Node& node : nodes) {
                if (node.kind != Node::Group) continue;
                const int inner = node.font >= 0 ? node.font : font;
                if (node.stray) {
                    around.push_back(&node);
                    chains.push_back(around);
                }
                self(self, node.children, inner);
                if (node.stray) around.pop_back();
            }
        };
        collect(collect, body, header_.defaultFont);
        const auto clear = [](auto& self, std::vector<Node>& nodes) -> void {
            for (Node& node : nodes) {
                node.stray = 0;
                self(self, node.children);
            }
        };
        std::vector<Node*> chosen;
        if (!chains.empty()) {
            const std::vector<Node*>& chain = chains[size_t(Pick(int(chains.size())))];
            const int count = 1 + Pick(3);
            for (auto it = chain.rbegin(); it != chain.rend() && int(chosen.size()) < count; ++it) chosen.push_back(*it);
            if (int(chosen.size()) < count && chains.size() > 1) chosen.push_back(chains[size_t(Pick(int(chains.size())))].back());
        }
        // The code page of each chosen group, read before the marks go.
        std::vector<int> fonts;
        for (Node* node : chosen) fonts.push_back(FontOfGroup(body, node));
        clear(clear, body);
        int placed = 0;
        for (size_t i = 0; i < chosen.size(); ++i) {
            if (chosen[i]->stray) continue;
            const std::vector<unsigned char> leads = StrayLeadsOf(header_.CodePageOf(fonts[i]));
            chosen[i]->stray = leads[size_t(Pick(int(leads.size())))];
            ++placed;
        }
        return placed;
    }

    int FontOfGroup(std::vector<Node>& nodes, const Node* target) {
        int found = -1;
        const auto walk = [&](auto& self, std::vector<Node>& level, int font) -> void {
            for (Node& node : level) {
                if (node.kind != Node::Group) continue;
                const int inner = node.font >= 0 ? node.font : font;
                if (&node == target) found = inner;
                self(self, node.children, inner);
            }
        };
        walk(walk, nodes, header_.defaultFont);
        return found;
    }

    std::mt19937 random_;
    Header header_;
};

// --- The grammar's own decoder ---

// Reads bytes as a document of the generator's grammar, given the reading a reader gave: whether
// some choice of which "}" after a lead byte end a group makes the bytes a finished document of
// the grammar — its outermost group closing where a made document's does, only one of the made
// trailers after it, every stray lead byte right before a group's end, every other pair a real
// character of its group's code page — that reads exactly as given. Only choices that agree with
// the reading so far are followed, so that it stays cheap.
class GrammarDecoder {
public:
    enum class Verdict { Accepted, Refused, GaveUp };

    GrammarDecoder(const Header& header, const QByteArray& rtf, int bodyStart, const Reading& reading)
        : header_(header), rtf_(rtf), bodyStart_(bodyStart), reading_(reading) {}

    Verdict Decide() {
        pending_.push_back({size_t(bodyStart_), {Style{header_.defaultFont}}, 0, false});
        int steps = 0;
        while (!pending_.empty()) {
            State state = std::move(pending_.back());
            pending_.pop_back();
            if (Walk(state, steps)) return Verdict::Accepted;
            if (steps > kMaxSteps) return Verdict::GaveUp;
        }
        return Verdict::Refused;
    }

private:
    static constexpr int kMaxSteps = 4'000'000;

    struct State {
        size_t at;
        std::vector<Style> groups;
        size_t shown;  // characters of the reading matched
        bool pendingBreak;
        int strays = 0;  // lead bytes read alone before a group's end
    };

    bool Emit(State& s, QChar c) {
        const Style& style = s.groups.back();
        if (!style.Shows()) return true;
        if (c == u'\n') {
            if (s.pendingBreak && !Match(s, u'\n', Look())) return false;
            s.pendingBreak = true;
            return true;
        }
        if (s.pendingBreak && !Match(s, u'\n', Look())) return false;
        s.pendingBreak = false;
        return Match(s, c, {QString::fromLatin1(FontNumbered(style.font)->family), style.bold, style.italic});
    }

    bool Match(State& s, QChar c, const Look& look) {
        if (s.shown >= size_t(reading_.text.size()) || reading_.text.at(qsizetype(s.shown)) != c) return false;
        if (c != u'\n' && reading_.looks[s.shown] != look) return false;
        ++s.shown;
        return true;
    }

    int CodePage(const State& s) const { return header_.CodePageOf(s.groups.back().font); }

    // Follows one choice to its end or its first fault; other choices met on the way wait.
    bool Walk(State& s, int& steps) {
        const auto n = size_t(rtf_.size());
        while (++steps <= kMaxSteps) {
            // Unfinished: the same bytes are a copy of a document cut short, which reads as every
            // pair of its bytes reads.
            if (s.at >= n) return s.strays == 0 && s.shown == size_t(reading_.text.size());
            const auto b = static_cast<unsigned char>(rtf_.at(qsizetype(s.at)));
            if (b == '{') {
                s.groups.push_back(s.groups.back());
                ++s.at;
                if (rtf_.mid(qsizetype(s.at), 7) == "\\header") {
                    s.groups.back().header = true;
                    s.at += 7;
                    if (s.at < n && rtf_.at(qsizetype(s.at)) == ' ') ++s.at;
                }
            } else if (b == '}') {
                ++s.at;
                s.groups.pop_back();
                if (s.groups.empty()) return Closed(s);
            } else if (b == '\\') {
                if (!ControlWord(s)) return false;
            } else if (b == '\r' || b == '\n') {
                ++s.at;
            } else if (b < 0x20 || b == 0x7F) {
                return false;
            } else if (IsLeadByte(CodePage(s), b)) {
                if (s.at + 1 >= n) return false;
                const char trail = rtf_.at(qsizetype(s.at + 1));
                const std::optional<QChar> pair = DecodeOne(CodePage(s), rtf_.mid(qsizetype(s.at), 2));
                if (trail == '}') {
                    // The stray reading: U+FFFD, then the end of the group.
                    State asEnd = s;
                    if (Emit(asEnd, QChar(0xFFFD))) {
                        asEnd.at += 1;
                        ++asEnd.strays;
                        pending_.push_back(std::move(asEnd));
                    }
                }
                if (!pair || !Emit(s, *pair)) return false;
                s.at += 2;
            } else {
                const std::optional<QChar> c = b < 0x80 ? std::optional<QChar>(QChar(b))
                                                         : DecodeOne(CodePage(s), QByteArray(1, char(b)));
                if (!c || !Emit(s, *c)) return false;
                ++s.at;
            }
        }
        return false;
    }

    // A byte written \'hh in a double-byte font: a lead byte takes the byte after it, written \'hh,
    // as "\\", "\{" or "\}", or raw, as its trail. Another writer could have put the same bytes
    // down so.
    bool EscapedPair(State& s, size_t at) {
        const auto n = size_t(rtf_.size());
        bool ok = false;
        const int value = at + 2 < n ? rtf_.mid(qsizetype(at + 1), 2).toInt(&ok, 16) : 0;
        if (!ok) return false;
        size_t next = at + 3;
        QByteArray bytes(1, char(value));
        if (IsLeadByte(CodePage(s), uchar(value))) {
            if (next + 3 < n && rtf_.at(qsizetype(next)) == '\\' && rtf_.at(qsizetype(next + 1)) == '\'') {
                const int trail = rtf_.mid(qsizetype(next + 2), 2).toInt(&ok, 16);
                if (!ok) return false;
                bytes += char(trail);
                next += 4;
            } else if (next + 1 < n && rtf_.at(qsizetype(next)) == '\\' && QByteArray("\\{}").contains(rtf_.at(qsizetype(next + 1)))) {
                bytes += rtf_.at(qsizetype(next + 1));
                next += 2;
            } else if (next < n && !QByteArray("\\{}\r\n").contains(rtf_.at(qsizetype(next)))) {
                bytes += rtf_.at(qsizetype(next));
                next += 1;
            } else {
                return false;
            }
        }
        const std::optional<QChar> c = DecodeOne(CodePage(s), bytes);
        if (!c || !Emit(s, *c)) return false;
        s.at = next;
        return true;
    }

    bool ControlWord(State& s) {
        const auto n = size_t(rtf_.size());
        size_t at = s.at + 1;
        if (at < n && rtf_.at(qsizetype(at)) == '\'' && IsDoubleByte(CodePage(s))) return EscapedPair(s, at);
        if (at < n && rtf_.at(qsizetype(at)) == '\'') {
            if (at + 2 >= n) return false;
            bool ok = false;
            const int value = rtf_.mid(qsizetype(at + 1), 2).toInt(&ok, 16);
            if (!ok) return false;
            const std::optional<QChar> c = DecodeOne(CodePage(s), QByteArray(1, char(value)));
            if (!c || value < 0x80 || !Emit(s, *c)) return false;
            s.at = at + 3;
            return true;
        }
        const size_t wordStart = at;
        while (at < n && std::isalpha(static_cast<unsigned char>(rtf_.at(qsizetype(at))))) ++at;
        const QByteArray word = rtf_.mid(qsizetype(wordStart), qsizetype(at - wordStart));
        const size_t numberStart = at;
        while (at < n && std::isdigit(static_cast<unsigned char>(rtf_.at(qsizetype(at))))) ++at;
        const QByteArray digits = rtf_.mid(qsizetype(numberStart), qsizetype(at - numberStart));
        if (at < n && rtf_.at(qsizetype(at)) == ' ') ++at;
        s.at = at;
        Style& style = s.groups.back();
        const bool on = digits.isEmpty();
        if (word == "par" && on) return !style.hidden && Emit(s, u'\n');
        if ((word == "b" || word == "i") && (on || digits == "0")) {
            (word == "b" ? style.bold : style.italic) = on;
            return true;
        }
        if (word == "v" && on) {
            style.hidden = true;
            return true;
        }
        if (word == "f" && !on && FontNumbered(digits.toInt())) {
            style.font = digits.toInt();
            return true;
        }
        return false;
    }

    // The outermost group closed: the document is finished where only a made trailer follows.
    bool Closed(const State& s) const {
        const QByteArray rest = rtf_.mid(qsizetype(s.at));
        if (std::find(std::begin(kTrailers), std::end(kTrailers), rest) == std::end(kTrailers)) return false;
        return s.shown == size_t(reading_.text.size());
    }

    Header header_;
    const QByteArray& rtf_;
    int bodyStart_;
    const Reading& reading_;
    std::vector<State> pending_;
};

// --- Judging ---

// The bytes of a document past its header, which shows only its code page and default font.
std::string Escaped(const QByteArray& rtf, int from) {
    const QByteArray shown = rtf.mid(from);
    std::string out;
    if (from > 0) {
        const QByteArray header = rtf.left(from);
        const auto word = [&](const char* name) {
            const qsizetype at = header.indexOf(name);
            if (at < 0) return QByteArray();
            qsizetype end = at + qsizetype(qstrlen(name));
            while (end < header.size() && std::isdigit(static_cast<unsigned char>(header.at(end)))) ++end;
            return header.mid(at, end - at);
        };
        out = "H[" + (word("\\ansicpg") + word("\\deff")).toStdString() + "] ";
    }
    for (const char c : shown) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7F) out += c;
        else out += QStringLiteral("\\x%1").arg(b, 2, 16, QLatin1Char('0')).toStdString();
    }
    if (out.size() > 400) out = out.substr(0, 200) + " … " + out.substr(out.size() - 160);
    return out;
}

QString Describe(const Reading& reading) {
    QString out;
    Look last{QStringLiteral("?")};
    for (qsizetype i = 0; i < reading.text.size(); ++i) {
        const Look& look = reading.looks[size_t(i)];
        if (reading.text.at(i) != u'\n' && look != last) {
            out += QStringLiteral("[%1%2%3]").arg(look.family, look.bold ? QStringLiteral(" b") : QString(),
                                                   look.italic ? QStringLiteral(" i") : QString());
            last = look;
        }
        out += reading.text.at(i) == u'\n' ? QStringLiteral("¶") : QString(reading.text.at(i));
    }
    if (out.size() > 400) out = out.left(200) + QStringLiteral(" … ") + out.right(160);
    return out;
}

struct Judged {
    std::string name;
    QByteArray rtf;
    int bodyStart;
    Reading want;
};

// The made documents still read wrong, each by name with its bytes (as the failure report shows
// them), how it is read wrong and why the reader does not tell (a fixture: "name<tab>bytes<tab>how;
// why" on each line). One read wrong that is not there fails, and so does one there that reads
// right now.
const QHash<QString, QString>& StillWrong() {
    static const QHash<QString, QString> known = [] {
        QHash<QString, QString> names;
        QFile file(test::FixturePath(QStringLiteral("rtf/stray_lead_bytes_still_wrong.txt")));
        if (file.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : file.readAll().split('\n')) {
                const QList<QByteArray> fields = line.split('\t');
                if (fields.size() == 3) names.insert(QString::fromUtf8(fields[0]), QString::fromUtf8(fields[2]));
            }
        }
        return names;
    }();
    return known;
}
QSet<QString>& SeenWrong() {
    static QSet<QString> seen;
    return seen;
}

// Lists a document read wrong, by name, with its bytes and both readings; with QB_STRAY_DUMP set
// to a folder, writes its bytes there too, named as it is.
void Report(const Judged& doc, const Reading& read) {
    const QString name = QString::fromStdString(doc.name);
    if (StillWrong().contains(name)) {
        SeenWrong().insert(name);
        return;
    }
    if (const QString folder = qEnvironmentVariable("QB_STRAY_DUMP"); !folder.isEmpty()) {
        QFile file(folder + u'/' + QString::fromStdString(doc.name).replace(u' ', u'_').replace(u'+', u'_') + QStringLiteral(".rtf"));
        if (file.open(QIODevice::WriteOnly)) file.write(doc.rtf);
    }
    qsizetype at = 0;
    while (at < read.text.size() && at < doc.want.text.size() && read.text.at(at) == doc.want.text.at(at) &&
           (read.text.at(at) == u'\n' || read.looks[size_t(at)] == doc.want.looks[size_t(at)]))
        ++at;
    ADD_FAILURE() << doc.name << "\n  bytes " << Escaped(doc.rtf, doc.bodyStart) << "\n  read "
                  << Describe(read).toStdString() << "\n  want " << Describe(doc.want).toStdString()
                  << "\n  first difference at character " << at;
}

bool AcceptedByGrammar(const Header& header, const Judged& doc, const Reading& read, bool* gaveUp = nullptr) {
    const GrammarDecoder::Verdict verdict = GrammarDecoder(header, doc.rtf, doc.bodyStart, read).Decide();
    if (gaveUp) *gaveUp = verdict == GrammarDecoder::Verdict::GaveUp;
    return verdict == GrammarDecoder::Verdict::Accepted;
}

// A finished document (sound or with strays): its own reading, or that of another document of the
// grammar with the same bytes. The grammar's decoder must also take the generator's own reading,
// or the judge itself is at fault.
void JudgeFinished(const Header& header, const Judged& doc) {
    const Reading read = Read(doc.rtf);
    bool gaveUp = false;
    if (!AcceptedByGrammar(header, doc, doc.want, &gaveUp)) {
        ADD_FAILURE() << doc.name << ": the grammar's decoder " << (gaveUp ? "gave up on" : "refuses")
                      << " the generator's own reading\n  bytes " << Escaped(doc.rtf, doc.bodyStart);
        return;
    }
    if (read != doc.want && !AcceptedByGrammar(header, doc, read)) Report(doc, read);
}

// A copy cut short: what comes whole before the cut, a character cut in half lost or shown as
// U+FFFD; or the reading of a finished document of the grammar with the same bytes.
void JudgeCut(const Header& header, const Made& sound, int cut, const std::string& name) {
    Judged doc{name, sound.rtf.left(cut), sound.bodyStart, {}};
    bool halved = false;
    for (size_t i = 0; i < sound.ends.size(); ++i) {
        if (sound.ends[i] <= cut) {
            doc.want.Add(sound.reading.text.at(qsizetype(i)), sound.reading.looks[i]);
        } else {
            halved = sound.begins[i] < cut && sound.reading.text.at(qsizetype(i)) != u'\n';
            break;
        }
    }
    const Reading whole = doc.want;
    if (doc.want.text.endsWith(u'\n')) {
        doc.want.text.chop(1);
        doc.want.looks.pop_back();
    }
    const Reading read = Read(doc.rtf);
    if (read == doc.want) return;
    if (halved && read.text == whole.text + QChar(0xFFFD) &&
        std::equal(whole.looks.begin(), whole.looks.end(), read.looks.begin()))
        return;
    if (!AcceptedByGrammar(header, doc, read)) Report(doc, read);
}

bool UnderSanitizer() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#endif
#endif
    return false;
}

// The seeds judged: QB_STRAY_SEEDS="first-last" (or one number, a count from 1) measures more.
std::pair<uint32_t, uint32_t> Seeds() {
    const QByteArray given = qgetenv("QB_STRAY_SEEDS");
    if (!given.isEmpty()) {
        const QList<QByteArray> range = given.split('-');
        if (range.size() == 2) return {range[0].toUInt(), range[1].toUInt()};
        return {1, given.toUInt()};
    }
    return {1, 1500u};
}

TEST(RtfStrayLeadByte, MadeDocumentsReadAsTheirGeneratorSays) {
    const auto [first, last] = Seeds();
    int documents = 0;
    for (uint32_t seed = first; seed <= last; ++seed) {
        Generator generator(seed);
        const Generator::Document doc = generator.Make();
        const std::string name = "seed " + std::to_string(seed);
        const QByteArray trailer = kTrailers[doc.trailer];
        const Made sound = Write(doc.header, doc.body, false, doc.ending, trailer);
        ++documents;
        JudgeFinished(doc.header, {name + " sound" + kTrailerNames[doc.trailer], sound.rtf, sound.bodyStart, sound.reading});
        if (doc.strays > 0) {
            const Made stray = Write(doc.header, doc.body, true, doc.ending, trailer);
            ++documents;
            JudgeFinished(doc.header, {name + " strays " + std::to_string(doc.strays) + kTrailerNames[doc.trailer],
                                       stray.rtf, stray.bodyStart, stray.reading});
        }
        // Cut copies of the sound document: right after a character whose trail byte is "}", and
        // at two places anywhere in the body.
        const Made whole = Write(doc.header, doc.body, false, doc.ending);
        std::vector<int> cuts;
        if (!whole.braceTrailEnds.empty())
            cuts.push_back(whole.braceTrailEnds[size_t(generator.Pick(int(whole.braceTrailEnds.size())))]);
        const int span = int(whole.rtf.size()) - whole.bodyStart - 1;
        for (int c = 0; c < 2 && span > 1; ++c) cuts.push_back(whole.bodyStart + 1 + generator.Pick(span - 1));
        for (const int cut : cuts) {
            ++documents;
            JudgeCut(doc.header, whole, cut, name + " cut at " + std::to_string(cut - whole.bodyStart));
        }
    }
    for (auto it = StillWrong().begin(); it != StillWrong().end(); ++it) {
        const QString& listed = it.key();
        const uint32_t seed = listed.section(u' ', 1, 1).toUInt();
        if (listed.startsWith(u"seed ") && seed >= first && seed <= last && !SeenWrong().contains(listed))
            ADD_FAILURE() << listed.toStdString() << " reads right now: take it off the list of those still wrong";
    }
    std::printf("%lld made documents judged; %lld listed as still wrong, each with its bytes and how it reads wrong\n",
                static_cast<long long>(documents), static_cast<long long>(SeenWrong().size()));
}

// Shapes with hundreds of groups and strays, each made and judged as the generator's others.
struct Shape {
    std::string name;
    Header header;
    std::vector<Node> body;
    int ending = kBreakAndBrace;
};

std::vector<Node> Repeated(const std::vector<Node>& block, int times) {
    std::vector<Node> body;
    body.reserve(block.size() * size_t(times));
    for (int i = 0; i < times; ++i) body.insert(body.end(), block.begin(), block.end());
    return body;
}

Node Formatted(Node group, int bold, int italic, bool hidden = false, bool header = false) {
    group.bold = bold;
    group.italic = italic;
    group.hidden = hidden;
    group.header = header;
    return group;
}

std::vector<Shape> Shapes() {
    const QString ji = QStringLiteral("示");
    const Header western{1252, 0};
    const Header japanese{932, 5};
    std::vector<Shape> shapes;
    // {\f5 示{\f5 示\x95}\x95}Café crème\par
    shapes.push_back({"200 nested strays before Western text", western,
                      Repeated({GroupNode(5, {TextNode(ji), GroupNode(5, {TextNode(ji)}, 0x95)}, 0x95),
                                TextNode(QStringLiteral("Café crème")), Node{Node::Par}},
                               200)});
    // {\b 示{\i 示\x95}示\x95}, deeper than the reader's limit of groups were each "}" a trail byte
    for (const int n : {1, 2, 999, 1001, UnderSanitizer() ? 3000 : 20000}) {
        shapes.push_back({std::to_string(n) + " bold blocks with italic strays", japanese,
                          Repeated({Formatted(GroupNode(-1, {TextNode(ji),
                                                             Formatted(GroupNode(-1, {TextNode(ji)}, 0x95), -1, 1),
                                                             TextNode(ji)},
                                                        0x95),
                                              1, -1)},
                                   n)});
    }
    shapes.push_back({"300 hidden strays", western,
                      Repeated({Formatted(GroupNode(5, {TextNode(ji)}, 0x95), -1, -1, true),
                                TextNode(QStringLiteral("Café")), Formatted(GroupNode(5, {TextNode(QStringLiteral("マ"))}), 1, -1),
                                Node{Node::Par}},
                               300)});
    shapes.push_back({"300 header strays", western,
                      Repeated({Formatted(GroupNode(5, {TextNode(ji)}, 0x95), -1, -1, false, true),
                                TextNode(QStringLiteral("Café")), Formatted(GroupNode(5, {TextNode(QStringLiteral("枝"))}), -1, 1),
                                Node{Node::Par}},
                               300)});
    shapes.push_back({"300 Japanese groups with strays under a Japanese default", japanese,
                      Repeated({GroupNode(-1, {TextNode(QStringLiteral("マンション")), Node{Node::Italic}, TextNode(QStringLiteral("枝"))}, 0x83),
                                Formatted(GroupNode(0, {TextNode(QStringLiteral("After"))}), 1, -1)},
                               300),
                      kNoBreak});
    return shapes;
}

TEST(RtfStrayLeadByte, ShapesOfHundredsOfStraysReadWhole) {
    for (const Shape& shape : Shapes()) {
        for (int t = 0; t < int(std::size(kTrailers)); t += 3) {
            for (const bool strays : {false, true}) {
                const Made made = Write(shape.header, shape.body, strays, shape.ending, kTrailers[t]);
                JudgeFinished(shape.header, {"shape " + shape.name + (strays ? "" : " (sound)") + kTrailerNames[t],
                                             made.rtf, made.bodyStart, made.reading});
            }
        }
    }
}


// --- The documents of reported faults ---

QByteArray Sjis(const QString& text) {
    QByteArray bytes;
    for (const QChar c : text) bytes += TableOf(932).Encode(c);
    return bytes;
}
QByteArray Ansi(const QString& text) {
    QByteArray bytes;
    for (const QChar c : text) bytes += TableOf(1252).Encode(c);
    return bytes;
}

QByteArray HeaderWithDefault(int font) {
    return "{\\rtf1\\ansi\\ansicpg1252\\deff" + QByteArray::number(font) +
           "{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}{\\f5\\fnil\\fcharset128 MS Mincho;}}\\pard\\plain ";
}

struct Span {
    QString text;  // "\n" a paragraph break
    QString family;
    bool bold = false;
    bool italic = false;
};

struct Row {
    std::string name;
    QByteArray rtf;
    std::vector<Span> want;
    bool textOnly = false;  // its fonts are no part of what it shows
};

Reading ReadingOf(const std::vector<Span>& spans) {
    Reading reading;
    for (const Span& span : spans)
        for (const QChar c : span.text) reading.Add(c, {span.family, span.bold, span.italic});
    return reading;
}

std::vector<Row> ReportedRows() {
    const QString western = QStringLiteral("Times New Roman");
    const QString japanese = QStringLiteral("MS Mincho");
    const QByteArray h = HeaderWithDefault(0);
    const QString cafe = QStringLiteral("Café crème brûlée");
    std::vector<Row> rows = {
        {"two nested strays before Western text",
         h + "{\\f5 " + Sjis(QStringLiteral("示")) + "{\\f5 " + Sjis(QStringLiteral("示")) + "\x95}\x95}" + Ansi(cafe) + "\\par}",
         {{QStringLiteral("示示\uFFFD\uFFFD"), japanese}, {cafe, western}}},
        {"a copy cut right after a character whose trail byte is \"}\"", h + "{\\f5 " + Sjis(QStringLiteral("枝")) + "}",
         {{QStringLiteral("枝"), japanese}}},
        {"a stray after 養 before Cyrillic whose trail bytes are braces",
         h + "{\\f5 {\\f5 \x97\x7b\x95}\x84\x7b\x84\x7d}\\par Next}",
         {{QStringLiteral("養\uFFFDкм"), japanese}, {QStringLiteral("\n")}, {QStringLiteral("Next"), western}}},
        // A list cut short in a Japanese font: the line ends in it are no text of RTF.
        {"the cut Russian list",
         QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f5\\fnil\\fprq0\\fcharset128 OpenSymbol;}}\\pard\\plain{\\dbch\\f5 "
                    "\x84M\x84p\x84\x82\x84{\x84u\x84\x82\x84\x8d \x84\x83\x84\x81\x84y\x84\x83\x84{\x84p\n\x84}\x84\\\n\n\\par }"),
         {{QStringLiteral("Маркеры спискамЫ")}},
         true},
        {"bold and italic text after a stray under a Japanese default font",
         HeaderWithDefault(5) + "{\\b " + Sjis(QStringLiteral("км")) + "{\\i x\x95}After} Next\\par}",
         {{QStringLiteral("км"), japanese, true},
          {QStringLiteral("x\uFFFD"), japanese, true, true},
          {QStringLiteral("After"), japanese, true},
          {QStringLiteral(" Next"), japanese}}},
    };
    // A NUL after the last "}" pads a finished file, where a copy cut short just after a character
    // whose trail byte is "}" has nothing: there the stray ends its group and the "}" after it the
    // document.
    rows.push_back({"a stray before the document's last brace, then a NUL",
                    h + "{\\f5 " + Sjis(QStringLiteral("示")) + "\x95}}" + QByteArray(1, '\0'),
                    {{QStringLiteral("示\uFFFD"), japanese}}});
    rows.push_back({"the same cut short there", h + "{\\f5 " + Sjis(QStringLiteral("示")) + "\x95}}",
                    {{QStringLiteral("示扶"), japanese}}});
    for (size_t t = 0; t < std::size(kTrailers); ++t) {
        rows.push_back({std::string("a stray before Western text, then a paragraph") + kTrailerNames[t],
                        h + "{\\f5 " + Sjis(QStringLiteral("示")) + "\x95}" + Ansi(cafe) + "\\par Next\\par}" + kTrailers[t],
                        {{QStringLiteral("示\uFFFD"), japanese}, {cafe, western}, {QStringLiteral("\n")},
                         {QStringLiteral("Next"), western}}});
    }
    return rows;
}

// Each reported document reads as its row says or, where its bytes are also another document of
// the generator's grammar, as that one.
TEST(RtfStrayLeadByte, ReportedDocumentsReadWhole) {
    for (const Row& row : ReportedRows()) {
        Reading read = Read(row.rtf);
        Reading want = ReadingOf(row.want);
        if (row.textOnly) {
            if (read.text != want.text)
                ADD_FAILURE() << row.name << "\n  bytes " << Escaped(row.rtf, 0) << "\n  read "
                              << Describe(read).toStdString() << "\n  want " << want.text.toStdString();
            continue;
        }
        const int bodyStart = int(row.rtf.indexOf("\\pard\\plain ") + 12);
        const Judged doc{row.name, row.rtf, bodyStart, want};
        if (read != want && !AcceptedByGrammar(Header{1252, row.rtf.contains("\\deff5") ? 5 : 0}, doc, read))
            Report(doc, read);
    }
}

// The grammar's decoder takes the readings of both documents these bytes are: a stray after 養
// with к and м after its group, or 扶 and к with the stray before the next "}".
TEST(RtfStrayLeadByte, TheGrammarDecoderTakesEachDocumentTheSameBytesAre) {
    const Row row = ReportedRows()[2];
    const int bodyStart = int(row.rtf.indexOf("\\pard\\plain ") + 12);
    const QString japanese = QStringLiteral("MS Mincho");
    const QString western = QStringLiteral("Times New Roman");
    const auto accepted = [&](const std::vector<Span>& spans) {
        const Judged doc{row.name, row.rtf, bodyStart, ReadingOf(spans)};
        return AcceptedByGrammar(Header{1252, 0}, doc, doc.want);
    };
    EXPECT_TRUE(accepted(row.want));
    EXPECT_TRUE(accepted({{QStringLiteral("養扶к\uFFFD"), japanese}, {QStringLiteral("\n")}, {QStringLiteral("Next"), western}}));
    EXPECT_FALSE(accepted({{QStringLiteral("養扶км"), japanese}, {QStringLiteral("\n")}, {QStringLiteral("Next"), western}}));
    EXPECT_FALSE(accepted({{QStringLiteral("養\uFFFDкм"), japanese}, {QStringLiteral("\nNext"), japanese}}));
}

}  // namespace
}  // namespace qb
