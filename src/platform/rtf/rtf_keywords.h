#pragma once

#include <string_view>

namespace qb {

// What the reader does with a control word. Words that are not in the table are ignored.
enum class RtfAction {
    // Destinations
    SkipGroup,   // the rest of the group is not text: tables, pictures, objects, notes, metadata
    FontTable,
    ColorTable,
    Field,             // \field: its result is text; its instruction may stand for text (a ruby)
    FieldInstruction,  // \fldinst
    // Character formatting
    Plain,
    Bold,
    Italic,
    Strike,
    Protect,
    Hidden,
    Underline,      // every underline style but the wavy ones; \ul0 is off
    UnderlineWave,  // \ulwave0 is off
    UnderlineNone,
    ForeColor,
    Highlight,
    Font,
    FontSize,
    Up,
    Down,
    Superscript,
    Subscript,
    NoSuperSub,
    // Paragraph formatting
    ParagraphDefault,
    AlignLeft,
    AlignCenter,
    AlignRight,
    AlignJustify,
    // Text
    ParagraphBreak,
    Character,       // the word stands for one character (RtfKeyword::character)
    Unicode,         // \uN
    UnicodeSkipCount,  // \ucN
    // Code pages of the bytes of the text
    CharacterSet,     // \ansi, \mac, \pc, \pca (RtfKeyword::codePage)
    AnsiCodePage,     // \ansicpgN
    FontCharset,      // \fcharsetN in the font table
    FontCodePage,     // \cpgN in the font table
    // Document and colour table
    DefaultFont,
    Red,
    Green,
    Blue,
};

struct RtfKeyword {
    std::string_view name;
    RtfAction action;
    char16_t character = 0;
    int codePage = 0;  // CharacterSet: the code page the word names
};

// The entry for a control word, or nullptr for a word the reader ignores.
const RtfKeyword* FindRtfKeyword(std::string_view name);

}  // namespace qb
