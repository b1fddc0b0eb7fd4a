#include "platform/rtf/rtf_odd_text.h"

#include <algorithm>

namespace qb {

namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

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
    case 0x201E:  // German text opens quotes so, but it is also 0x84, the lead byte of Shift-JIS Cyrillic
    case 0x0402: case 0x0403: case 0x0409: case 0x040A: case 0x040B: case 0x040C: case 0x040F:
    case 0x0452: case 0x0453: case 0x0459: case 0x045A: case 0x045B: case 0x045C: case 0x045F:
        return true;
    default: return false;
    }
}

// Letters of two alphabets side by side. Japanese, Chinese and Korean text takes Latin words and
// letters of any script in its midst without a space, and clashes with nothing.
bool Clash(char16_t before, char16_t c) {
    const Script a = ScriptOf(before);
    const Script b = ScriptOf(c);
    const auto alphabet = [](Script s) { return s == Script::Latin || s == Script::Greek || s == Script::Cyrillic; };
    if (a != Script::None && b != Script::None) return a != b && alphabet(a) && alphabet(b);
    // A symbol of the upper half against another character of it: bytes of a pair read apart.
    return before >= 0x80 && c >= 0x80 && a != Script::Japanese && b != Script::Japanese;
}

}  // namespace

int CharactersOnlyMisreadTextHas(const QString& text) {
    return int(std::count_if(text.begin(), text.end(), [](QChar c) { return IsUndecodable(c.unicode()) || IsUnlikelyInText(c.unicode()); }));
}

int OddCharacters(const QString& text, char16_t before) {
    int odd = 0;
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

}  // namespace qb
