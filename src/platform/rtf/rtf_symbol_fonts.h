#pragma once

#include <QString>

namespace qb {

// Fonts whose characters are pictures: a word processor writes a bullet in them as the font's
// own code (a byte, or that byte moved to U+F0xx, or a private-use character of OpenSymbol), which
// means nothing in any other font. The reader turns such a code into the character it draws.
enum class SymbolFont { None, Symbol, Wingdings, ZapfDingbats, OpenSymbol };

SymbolFont SymbolFontOf(const QString& family);

// The character the font draws for `code` (a byte 0x20–0xFF, the same moved to U+F020–U+F0FF,
// or an OpenSymbol private-use character), or 0 when the table has none.
char16_t SymbolFontCharacter(SymbolFont font, char16_t code);

}  // namespace qb
