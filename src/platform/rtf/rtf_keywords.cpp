#include "platform/rtf/rtf_keywords.h"

#include <unordered_map>

namespace qb {

namespace {

using A = RtfAction;

// Destinations whose content is never text. Objects and pictures are among them: the reader never
// opens, fetches or runs anything. A field contributes its result; its instruction is read only
// for the text of a field without result (a ruby). \pntext and \listtext are kept: they hold a
// list item's number for readers without lists. A list definition (\list) is no text wherever a
// writer puts it, inside the list table or not.
constexpr RtfKeyword kKeywords[] = {
    {"fonttbl", A::FontTable},
    {"colortbl", A::ColorTable},
    {"stylesheet", A::SkipGroup},
    {"info", A::SkipGroup},
    {"pict", A::SkipGroup},
    {"object", A::SkipGroup},
    {"objdata", A::SkipGroup},
    {"result", A::SkipGroup},
    {"nonshppict", A::SkipGroup},
    {"shp", A::SkipGroup},
    {"shpinst", A::SkipGroup},
    {"shppict", A::SkipGroup},
    {"do", A::SkipGroup},
    {"field", A::Field},
    {"fldinst", A::FieldInstruction},
    {"datafield", A::SkipGroup},
    {"header", A::SkipGroup},
    {"headerl", A::SkipGroup},
    {"headerr", A::SkipGroup},
    {"headerf", A::SkipGroup},
    {"footer", A::SkipGroup},
    {"footerl", A::SkipGroup},
    {"footerr", A::SkipGroup},
    {"footerf", A::SkipGroup},
    {"footnote", A::SkipGroup},
    {"ftnsep", A::SkipGroup},
    {"ftnsepc", A::SkipGroup},
    {"ftncn", A::SkipGroup},
    {"aftnsep", A::SkipGroup},
    {"aftnsepc", A::SkipGroup},
    {"aftncn", A::SkipGroup},
    {"annotation", A::SkipGroup},
    {"atnid", A::SkipGroup},
    {"atnauthor", A::SkipGroup},
    {"atntime", A::SkipGroup},
    {"atnref", A::SkipGroup},
    {"atndate", A::SkipGroup},
    {"atnicn", A::SkipGroup},
    {"bkmkstart", A::SkipGroup},
    {"bkmkend", A::SkipGroup},
    {"xe", A::SkipGroup},
    {"tc", A::SkipGroup},
    {"txe", A::SkipGroup},
    {"rxe", A::SkipGroup},
    {"filetbl", A::SkipGroup},
    {"revtbl", A::SkipGroup},
    {"listtable", A::SkipGroup},
    {"list", A::SkipGroup},
    {"listoverridetable", A::SkipGroup},
    {"rsidtbl", A::SkipGroup},
    {"generator", A::SkipGroup},
    {"pn", A::SkipGroup},
    {"pnseclvl", A::SkipGroup},
    {"pntxta", A::SkipGroup},
    {"pntxtb", A::SkipGroup},
    {"template", A::SkipGroup},
    {"userprops", A::SkipGroup},
    {"themedata", A::SkipGroup},
    {"colorschememapping", A::SkipGroup},
    {"latentstyles", A::SkipGroup},
    {"datastore", A::SkipGroup},
    {"xmlnstbl", A::SkipGroup},
    {"falt", A::SkipGroup},
    {"panose", A::SkipGroup},
    {"comment", A::SkipGroup},
    {"title", A::SkipGroup},
    {"subject", A::SkipGroup},
    {"author", A::SkipGroup},
    {"operator", A::SkipGroup},
    {"keywords", A::SkipGroup},
    {"doccomm", A::SkipGroup},
    {"company", A::SkipGroup},
    {"nextfile", A::SkipGroup},
    {"pgdsctbl", A::SkipGroup},
    {"nonesttables", A::SkipGroup},

    {"plain", A::Plain},
    {"b", A::Bold},
    {"i", A::Italic},
    {"strike", A::Strike},
    {"striked", A::Strike},
    {"protect", A::Protect},
    {"v", A::Hidden},
    {"ul", A::Underline},
    {"uld", A::Underline},
    {"uldash", A::Underline},
    {"uldashd", A::Underline},
    {"uldashdd", A::Underline},
    {"uldb", A::Underline},
    {"ulldash", A::Underline},
    {"ulth", A::Underline},
    {"ulthd", A::Underline},
    {"ulthdash", A::Underline},
    {"ulthdashd", A::Underline},
    {"ulthdashdd", A::Underline},
    {"ulthldash", A::Underline},
    {"ulw", A::Underline},
    {"ulwave", A::UnderlineWave},
    {"ulhwave", A::UnderlineWave},
    {"ululdbwave", A::UnderlineWave},
    {"ulnone", A::UnderlineNone},
    {"cf", A::ForeColor},
    {"highlight", A::Highlight},
    {"f", A::Font},
    {"fs", A::FontSize},
    {"up", A::Up},
    {"dn", A::Down},
    {"super", A::Superscript},
    {"sub", A::Subscript},
    {"nosupersub", A::NoSuperSub},

    {"pard", A::ParagraphDefault},
    {"ql", A::AlignLeft},
    {"qc", A::AlignCenter},
    {"qr", A::AlignRight},
    {"qj", A::AlignJustify},
    {"qd", A::AlignJustify},

    // Lines, rows and sections end paragraphs here; table cells become tabs. A line break is a
    // character of its paragraph (character 11, the rich-text box's own), so hidden text takes it.
    {"par", A::ParagraphBreak},
    {"line", A::Character, u'\v'},
    {"sect", A::ParagraphBreak},
    {"row", A::ParagraphBreak},
    {"nestrow", A::ParagraphBreak},
    {"tab", A::Character, u'\t'},
    {"cell", A::Character, u'\t'},
    {"nestcell", A::Character, u'\t'},
    {"emdash", A::Character, u'\u2014'},
    {"endash", A::Character, u'\u2013'},
    {"lquote", A::Character, u'\u2018'},
    {"rquote", A::Character, u'\u2019'},
    {"ldblquote", A::Character, u'\u201C'},
    {"rdblquote", A::Character, u'\u201D'},
    {"bullet", A::Character, u'\u2022'},
    {"emspace", A::Character, u'\u2003'},
    {"enspace", A::Character, u'\u2002'},
    {"qmspace", A::Character, u'\u2005'},
    {"u", A::Unicode},
    {"uc", A::UnicodeSkipCount},

    // The document's code page, then each font's (a font's \cpg wins over its \fcharset).
    {"ansi", A::CharacterSet, 0, 1252},
    {"mac", A::CharacterSet, 0, 10000},
    {"pc", A::CharacterSet, 0, 437},
    {"pca", A::CharacterSet, 0, 850},
    {"ansicpg", A::AnsiCodePage},
    {"fcharset", A::FontCharset},
    {"cpg", A::FontCodePage},
    {"deff", A::DefaultFont},
    {"red", A::Red},
    {"green", A::Green},
    {"blue", A::Blue},
};

const std::unordered_map<std::string_view, const RtfKeyword*>& Index() {
    static const auto index = [] {
        std::unordered_map<std::string_view, const RtfKeyword*> map;
        for (const RtfKeyword& keyword : kKeywords) map.emplace(keyword.name, &keyword);
        return map;
    }();
    return index;
}

}  // namespace

const RtfKeyword* FindRtfKeyword(std::string_view name) {
    const auto& index = Index();
    const auto it = index.find(name);
    return it == index.end() ? nullptr : it->second;
}

}  // namespace qb
