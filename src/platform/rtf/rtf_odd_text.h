#pragma once

#include <QString>

namespace qb {

// How badly a reading of text reads: characters no code page gives to real text (U+FFFD, C1
// controls, private use), characters a single-byte code page gives only to double-byte text read
// wrong (ƒ ‡ ‰ ‹ …), and neighbours that real text does not put together (letters of two scripts,
// a non-ASCII symbol against another non-ASCII character). `before` is the character the text
// follows, where it goes on from text weighed before.
int OddCharacters(const QString& text, char16_t before = 0);
// What one character no code page gives to real text weighs there; a character that is only
// unlikely, or two that clash, weigh one.
constexpr int kUndecodableWeight = 2;
// The characters of those that only text read in the wrong code page has: U+FFFD, C1 controls,
// private use, and the letters a single-byte code page gives the lead bytes of double-byte text.
int CharactersOnlyMisreadTextHas(const QString& text);

}  // namespace qb
