#include "platform/rtf/rtf_reading_choice.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/text/double_byte.h"

namespace qb {

namespace {

// Enough text to tell two code pages apart, a few words, and how far to look for it.
constexpr size_t kMaxTextBytes = 64;
constexpr size_t kMaxScanBytes = 1024;

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Control words after which what follows may not be text at all.
bool EndsText(std::string_view word) {
    return word == "bin" || word == "pntext" || word == "fonttbl" || word == "colortbl" || word == "stylesheet" ||
           word == "info" || word == "v";
}

enum class Script { None, Latin, Greek, Cyrillic, Japanese, Other };

Script ScriptOf(char16_t c) {
    if (c < 0x80) return IsLetter(char(c)) ? Script::Latin : Script::None;
    if ((c >= 0x3000 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
        (c >= 0xFF00 && c <= 0xFFEF))
        return Script::Japanese;  // CJK punctuation, kana, ideographs, full- and half-width forms
    if (!QChar(c).isLetter()) return Script::None;
    if (c < 0x0250 || (c >= 0x1E00 && c <= 0x1EFF)) return Script::Latin;
    if (c >= 0x0370 && c <= 0x03FF) return Script::Greek;
    if (c >= 0x0400 && c <= 0x052F) return Script::Cyrillic;
    return Script::Other;
}

bool IsUndecodable(char16_t c) {
    return c == 0xFFFD || (c >= 0x80 && c <= 0x9F) || (c >= 0xE000 && c <= 0xF8FF);
}

// Characters of Windows-1252 and Windows-1251 that Western and Russian text hardly use, and that
// the lead bytes of double-byte text become when read a byte at a time.
bool IsUnlikelyInText(char16_t c) {
    switch (c) {
    case 0x0192: case 0x02C6: case 0x02DC: case 0x2020: case 0x2021: case 0x2030: case 0x2039: case 0x203A:
    case 0x00A4: case 0x00A6: case 0x00A8: case 0x00AF: case 0x00B4: case 0x00B8: case 0x00AC:
    case 0x0402: case 0x0403: case 0x0409: case 0x040A: case 0x040B: case 0x040C: case 0x040F:
    case 0x0452: case 0x0453: case 0x0459: case 0x045A: case 0x045B: case 0x045C: case 0x045F:
        return true;
    default: return false;
    }
}

bool Clash(char16_t before, char16_t c) {
    const Script a = ScriptOf(before);
    const Script b = ScriptOf(c);
    if (a != Script::None && b != Script::None) return a != b;
    // A symbol of the upper half against another character of it: bytes of a pair read apart.
    return before >= 0x80 && c >= 0x80 && a != Script::Japanese && b != Script::Japanese;
}

qsizetype VisibleCharacters(const QString& text) {
    qsizetype n = 0;
    for (const QChar c : text) n += c.isSpace() ? 0 : 1;
    return n;
}

}  // namespace

TextRuns TextRunsFrom(std::string_view input, size_t offset, const std::vector<const DoubleByteBytes*>& levels,
                      const std::function<const DoubleByteBytes*(int font)>& fontPairs, bool stopAtBrace, size_t limit) {
    TextRuns out;
    out.end = offset;
    if (levels.empty()) return out;
    const size_t n = std::min({input.size(), limit, offset + kMaxScanBytes});
    size_t level = 0;
    std::vector<int> fonts{kLevelFont};  // the font set in each group opened since, still open
    size_t taken = 0;
    size_t pos = offset;
    const auto newRun = [&] {
        if (out.runs.empty() || !out.runs.back().bytes.isEmpty()) out.runs.push_back({QByteArray(), level, kLevelFont, false});
        out.runs.back().level = level;
        out.runs.back().font = fonts.back();
    };
    const auto append = [&](char byte) {
        if (out.runs.empty()) newRun();
        out.runs.back().bytes.append(byte);
        ++taken;
    };
    bool ended = false;  // by the document's own structure, not by the bounds or the input's end
    while (pos < n && taken < kMaxTextBytes) {
        const char c = input[pos];
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\r' || c == '\n') {
            ++pos;
            continue;
        }
        const DoubleByteBytes* pairs = fonts.back() != kLevelFont ? fontPairs(fonts.back()) : levels[level];
        if (pairs != nullptr && pairs->IsLead(byte)) {  // a raw pair, its trail whatever it is
            size_t trail = pos + 1;
            while (trail < n && (input[trail] == '\r' || input[trail] == '\n')) ++trail;
            const bool escape = trail + 1 < n && input[trail] == '\\' && input[trail + 1] == '\'';
            if (trail < n && !escape && pairs->IsTrail(static_cast<unsigned char>(input[trail]))) {
                pos = trail + 1;
                if (input[trail] == '}' && stopAtBrace) {  // the next "}" to judge: how the text after it reads hangs on that
                    ended = true;
                    break;
                }
                if (input[trail] == '{' || input[trail] == '}') {  // a character or a group's edge, judged by nothing here
                    newRun();
                    out.runs.back().bytes = QByteArray(1, c) + input[trail];
                    out.runs.back().bracePair = true;
                    newRun();
                    continue;
                }
                append(c);
                append(input[trail]);
                continue;
            }
        }
        if (c == '{') {
            fonts.push_back(fonts.back());
            ++pos;
            newRun();
            continue;
        }
        if (c == '}') {
            ++pos;
            if (fonts.size() > 1) {
                fonts.pop_back();
            } else if (++level >= levels.size()) {
                ended = true;  // the document's end
                break;
            }
            newRun();
            continue;
        }
        if (c != '\\') {
            append(c);
            ++pos;
            continue;
        }
        if (pos + 1 >= n) break;
        const char next = input[pos + 1];
        if (next == '\'' && pos + 3 < n && HexValue(input[pos + 2]) >= 0 && HexValue(input[pos + 3]) >= 0) {
            append(char(HexValue(input[pos + 2]) * 16 + HexValue(input[pos + 3])));
            pos += 4;
            continue;
        }
        if (next == '\\' || next == '{' || next == '}') {
            append(next);
            pos += 2;
            continue;
        }
        size_t end = pos + 1;
        while (end < n && IsLetter(input[end])) ++end;
        const std::string_view word = input.substr(pos + 1, end - pos - 1);
        if ((word.empty() && next == '*') || EndsText(word)) {  // what follows may not be text
            ended = true;
            break;
        }
        pos = word.empty() ? pos + 2 : end;
        const size_t digits = pos;
        while (pos < n && (input[pos] == '-' || (input[pos] >= '0' && input[pos] <= '9'))) ++pos;
        if (word == "f") fonts.back() = std::max(0, std::atoi(std::string(input.substr(digits, pos - digits)).c_str()));
        if (word == "plain") fonts.back() = kDefaultFont;
        newRun();
        if (!word.empty() && pos < n && input[pos] == ' ') ++pos;
    }
    if (!out.runs.empty() && out.runs.back().bytes.isEmpty()) out.runs.pop_back();
    // A pair cut by the bounds or the input's end (a copy cut short) would read as a lone byte in
    // one reading and not in the other.
    if (!ended && !out.runs.empty()) {
        QByteArray& last = out.runs.back().bytes;
        while (!last.isEmpty() && static_cast<unsigned char>(last.back()) >= 0x80) last.chop(1);
    }
    out.end = std::min(pos, n);
    return out;
}

int CharactersOnlyMisreadTextHas(const QString& text) {
    return int(std::count_if(text.begin(), text.end(), [](QChar c) { return IsUndecodable(c.unicode()) || IsUnlikelyInText(c.unicode()); }));
}

int OddCharacters(const QString& text) {
    int odd = 0;
    char16_t before = 0;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (IsUndecodable(c)) {
            odd += kUndecodableWeight;
        } else {
            if (IsUnlikelyInText(c)) ++odd;
            if (before != 0 && Clash(before, c)) ++odd;
        }
        before = c;
    }
    return odd;
}

int EvidenceForGroupEnd(const BraceReading& asTrail, const BraceReading& asEnd, bool pairIsCharacter,
                        bool fontChanges) {
    const int evidence = asTrail.cost - asEnd.cost + (pairIsCharacter ? 0 : kUndecodableWeight);
    if (evidence != 0) return 2 * evidence;
    // Nothing in the text tells. Read as a trail byte, a stray byte's "}" leaves the rest of the
    // document in its group's font and costs no more than its own character only where that font
    // is the one around it, or where the group's text is not seen at all (a font table, a comment)
    // and taking the brace may hide all that follows. Read as an end, a real character's "}"
    // costs that character alone.
    return fontChanges || !asTrail.showsOwnGroup ? 1 : 0;
}

void BraceReading::Add(const QString& text, bool shown) {
    if (shown) {
        cost += OddCharacters(text);
    } else {
        cost += int(VisibleCharacters(text));
    }
}

}  // namespace qb
