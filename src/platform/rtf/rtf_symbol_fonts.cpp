/*
 * Maps the codes that symbol and dingbat fonts draw to the Unicode characters they show.
 * SymbolFontOf matches a font family name against each table's names and gives its SymbolFont.
 * SymbolFontCharacter takes that font and a code, looks the code up in the font's glyph chart by
 * binary search, and returns 0 where it finds nothing. Codes from 0xF020 to 0xF0FF are first moved
 * down by 0xF000 for every font but OpenSymbol, so they meet the byte-keyed charts. Each chart
 * must stay sorted by code, which a static_assert checks when the file compiles.
 */
#include "platform/rtf/rtf_symbol_fonts.h"

#include <algorithm>
#include <array>
#include <span>

namespace qb {

namespace {

// One entry of a font's chart: the code a document gives, and the Unicode character the font draws
// for it. The code is a byte value for most fonts and a private-use code for OpenSymbol.
struct Glyph {
    // The lookup key; each chart is ordered by this field alone.
    char16_t code;
    char16_t character;
};

// The Symbol font: the Greek letters, mathematical signs and arrows of its code chart, including
// the pieces of tall brackets; the codes it shares with ASCII (digits, punctuation) are left out.
constexpr Glyph kSymbol[] = {
    {0x22, u'\u2200'}, {0x24, u'\u2203'}, {0x27, u'\u220B'}, {0x2A, u'\u2217'}, {0x2D, u'\u2212'},
    {0x40, u'\u2245'}, {0x41, u'\u0391'}, {0x42, u'\u0392'}, {0x43, u'\u03A7'}, {0x44, u'\u0394'},
    {0x45, u'\u0395'}, {0x46, u'\u03A6'}, {0x47, u'\u0393'}, {0x48, u'\u0397'}, {0x49, u'\u0399'},
    {0x4A, u'\u03D1'}, {0x4B, u'\u039A'}, {0x4C, u'\u039B'}, {0x4D, u'\u039C'}, {0x4E, u'\u039D'},
    {0x4F, u'\u039F'}, {0x50, u'\u03A0'}, {0x51, u'\u0398'}, {0x52, u'\u03A1'}, {0x53, u'\u03A3'},
    {0x54, u'\u03A4'}, {0x55, u'\u03A5'}, {0x56, u'\u03C2'}, {0x57, u'\u03A9'}, {0x58, u'\u039E'},
    {0x59, u'\u03A8'}, {0x5A, u'\u0396'}, {0x5C, u'\u2234'}, {0x5E, u'\u22A5'}, {0x60, u'\u203E'},
    {0x61, u'\u03B1'}, {0x62, u'\u03B2'}, {0x63, u'\u03C7'}, {0x64, u'\u03B4'}, {0x65, u'\u03B5'},
    {0x66, u'\u03C6'}, {0x67, u'\u03B3'}, {0x68, u'\u03B7'}, {0x69, u'\u03B9'}, {0x6A, u'\u03D5'},
    {0x6B, u'\u03BA'}, {0x6C, u'\u03BB'}, {0x6D, u'\u03BC'}, {0x6E, u'\u03BD'}, {0x6F, u'\u03BF'},
    {0x70, u'\u03C0'}, {0x71, u'\u03B8'}, {0x72, u'\u03C1'}, {0x73, u'\u03C3'}, {0x74, u'\u03C4'},
    {0x75, u'\u03C5'}, {0x76, u'\u03D6'}, {0x77, u'\u03C9'}, {0x78, u'\u03BE'}, {0x79, u'\u03C8'},
    {0x7A, u'\u03B6'}, {0x7E, u'\u223C'}, {0xA0, u'\u20AC'}, {0xA1, u'\u03D2'}, {0xA2, u'\u2032'},
    {0xA3, u'\u2264'}, {0xA4, u'\u2044'}, {0xA5, u'\u221E'}, {0xA6, u'\u0192'}, {0xA7, u'\u2663'},
    {0xA8, u'\u2666'}, {0xA9, u'\u2665'}, {0xAA, u'\u2660'}, {0xAB, u'\u2194'}, {0xAC, u'\u2190'},
    {0xAD, u'\u2191'}, {0xAE, u'\u2192'}, {0xAF, u'\u2193'}, {0xB0, u'\u00B0'}, {0xB1, u'\u00B1'},
    {0xB2, u'\u2033'}, {0xB3, u'\u2265'}, {0xB4, u'\u00D7'}, {0xB5, u'\u221D'}, {0xB6, u'\u2202'},
    {0xB7, u'\u2022'}, {0xB8, u'\u00F7'}, {0xB9, u'\u2260'}, {0xBA, u'\u2261'}, {0xBB, u'\u2248'},
    {0xBC, u'\u2026'}, {0xBD, u'\u23D0'}, {0xBE, u'\u23AF'}, {0xBF, u'\u21B5'}, {0xC0, u'\u2135'},
    {0xC1, u'\u2111'}, {0xC2, u'\u211C'}, {0xC3, u'\u2118'}, {0xC4, u'\u2297'}, {0xC5, u'\u2295'},
    {0xC6, u'\u2205'}, {0xC7, u'\u2229'}, {0xC8, u'\u222A'}, {0xC9, u'\u2283'}, {0xCA, u'\u2287'},
    {0xCB, u'\u2284'}, {0xCC, u'\u2282'}, {0xCD, u'\u2286'}, {0xCE, u'\u2208'}, {0xCF, u'\u2209'},
    {0xD0, u'\u2220'}, {0xD1, u'\u2207'}, {0xD2, u'\u00AE'}, {0xD3, u'\u00A9'}, {0xD4, u'\u2122'},
    {0xD5, u'\u220F'}, {0xD6, u'\u221A'}, {0xD7, u'\u22C5'}, {0xD8, u'\u00AC'}, {0xD9, u'\u2227'},
    {0xDA, u'\u2228'}, {0xDB, u'\u21D4'}, {0xDC, u'\u21D0'}, {0xDD, u'\u21D1'}, {0xDE, u'\u21D2'},
    {0xDF, u'\u21D3'}, {0xE0, u'\u25CA'}, {0xE1, u'\u2329'}, {0xE2, u'\u00AE'}, {0xE3, u'\u00A9'},
    {0xE4, u'\u2122'}, {0xE5, u'\u2211'}, {0xE6, u'\u239B'}, {0xE7, u'\u239C'}, {0xE8, u'\u239D'},
    {0xE9, u'\u23A1'}, {0xEA, u'\u23A2'}, {0xEB, u'\u23A3'}, {0xEC, u'\u23A7'}, {0xED, u'\u23A8'},
    {0xEE, u'\u23A9'}, {0xEF, u'\u23AA'}, {0xF1, u'\u232A'}, {0xF2, u'\u222B'}, {0xF3, u'\u2320'},
    {0xF4, u'\u23AE'}, {0xF5, u'\u2321'}, {0xF6, u'\u239E'}, {0xF7, u'\u239F'}, {0xF8, u'\u23A0'},
    {0xF9, u'\u23A4'}, {0xFA, u'\u23A5'}, {0xFB, u'\u23A6'}, {0xFC, u'\u23AB'}, {0xFD, u'\u23AC'},
    {0xFE, u'\u23AD'},
};

// Wingdings: the shapes that word processors offer as bullets, check marks and arrows.
constexpr Glyph kWingdings[] = {
    {0x6C, u'\u25CF'}, {0x6D, u'\u274D'}, {0x6E, u'\u25A0'}, {0x6F, u'\u25A1'}, {0x71, u'\u2751'},
    {0x72, u'\u2752'}, {0x73, u'\u2B27'}, {0x74, u'\u29EB'}, {0x75, u'\u25C6'}, {0x76, u'\u2756'},
    {0x77, u'\u2B25'}, {0xA1, u'\u25CB'}, {0xA4, u'\u25C9'}, {0xA5, u'\u25CE'}, {0xA7, u'\u25AA'},
    {0xA8, u'\u25FB'}, {0xAA, u'\u2726'}, {0xAB, u'\u2605'}, {0xD8, u'\u27A2'}, {0xE8, u'\u2794'},
    {0xEF, u'\u21E6'}, {0xF0, u'\u21E8'}, {0xF1, u'\u21E7'}, {0xF2, u'\u21E9'}, {0xFB, u'\u2717'},
    {0xFC, u'\u2713'}, {0xFD, u'\u2612'}, {0xFE, u'\u2611'},
};

// The Zapf Dingbats encoding, which Monotype Sorts shares: the dingbats, the ornamental
// brackets, the card suits, the circled digits and the arrows. Most sit in Unicode's Dingbats
// block in the same order; the few that Unicode had already encoded elsewhere (the black circle,
// square and diamond among them) come from there.
constexpr Glyph kZapfDingbats[] = {
    {0x20, u'\u0020'}, {0x21, u'\u2701'}, {0x22, u'\u2702'}, {0x23, u'\u2703'}, {0x24, u'\u2704'},
    {0x25, u'\u260E'}, {0x26, u'\u2706'}, {0x27, u'\u2707'}, {0x28, u'\u2708'}, {0x29, u'\u2709'},
    {0x2A, u'\u261B'}, {0x2B, u'\u261E'}, {0x2C, u'\u270C'}, {0x2D, u'\u270D'}, {0x2E, u'\u270E'},
    {0x2F, u'\u270F'}, {0x30, u'\u2710'}, {0x31, u'\u2711'}, {0x32, u'\u2712'}, {0x33, u'\u2713'},
    {0x34, u'\u2714'}, {0x35, u'\u2715'}, {0x36, u'\u2716'}, {0x37, u'\u2717'}, {0x38, u'\u2718'},
    {0x39, u'\u2719'}, {0x3A, u'\u271A'}, {0x3B, u'\u271B'}, {0x3C, u'\u271C'}, {0x3D, u'\u271D'},
    {0x3E, u'\u271E'}, {0x3F, u'\u271F'}, {0x40, u'\u2720'}, {0x41, u'\u2721'}, {0x42, u'\u2722'},
    {0x43, u'\u2723'}, {0x44, u'\u2724'}, {0x45, u'\u2725'}, {0x46, u'\u2726'}, {0x47, u'\u2727'},
    {0x48, u'\u2605'}, {0x49, u'\u2729'}, {0x4A, u'\u272A'}, {0x4B, u'\u272B'}, {0x4C, u'\u272C'},
    {0x4D, u'\u272D'}, {0x4E, u'\u272E'}, {0x4F, u'\u272F'}, {0x50, u'\u2730'}, {0x51, u'\u2731'},
    {0x52, u'\u2732'}, {0x53, u'\u2733'}, {0x54, u'\u2734'}, {0x55, u'\u2735'}, {0x56, u'\u2736'},
    {0x57, u'\u2737'}, {0x58, u'\u2738'}, {0x59, u'\u2739'}, {0x5A, u'\u273A'}, {0x5B, u'\u273B'},
    {0x5C, u'\u273C'}, {0x5D, u'\u273D'}, {0x5E, u'\u273E'}, {0x5F, u'\u273F'}, {0x60, u'\u2740'},
    {0x61, u'\u2741'}, {0x62, u'\u2742'}, {0x63, u'\u2743'}, {0x64, u'\u2744'}, {0x65, u'\u2745'},
    {0x66, u'\u2746'}, {0x67, u'\u2747'}, {0x68, u'\u2748'}, {0x69, u'\u2749'}, {0x6A, u'\u274A'},
    {0x6B, u'\u274B'}, {0x6C, u'\u25CF'}, {0x6D, u'\u274D'}, {0x6E, u'\u25A0'}, {0x6F, u'\u274F'},
    {0x70, u'\u2750'}, {0x71, u'\u2751'}, {0x72, u'\u2752'}, {0x73, u'\u25B2'}, {0x74, u'\u25BC'},
    {0x75, u'\u25C6'}, {0x76, u'\u2756'}, {0x77, u'\u25D7'}, {0x78, u'\u2758'}, {0x79, u'\u2759'},
    {0x7A, u'\u275A'}, {0x7B, u'\u275B'}, {0x7C, u'\u275C'}, {0x7D, u'\u275D'}, {0x7E, u'\u275E'},
    {0x80, u'\u2768'}, {0x81, u'\u2769'}, {0x82, u'\u276A'}, {0x83, u'\u276B'}, {0x84, u'\u276C'},
    {0x85, u'\u276D'}, {0x86, u'\u276E'}, {0x87, u'\u276F'}, {0x88, u'\u2770'}, {0x89, u'\u2771'},
    {0x8A, u'\u2772'}, {0x8B, u'\u2773'}, {0x8C, u'\u2774'}, {0x8D, u'\u2775'},
    {0xA1, u'\u2761'}, {0xA2, u'\u2762'}, {0xA3, u'\u2763'}, {0xA4, u'\u2764'}, {0xA5, u'\u2765'},
    {0xA6, u'\u2766'}, {0xA7, u'\u2767'}, {0xA8, u'\u2663'}, {0xA9, u'\u2666'}, {0xAA, u'\u2665'},
    {0xAB, u'\u2660'}, {0xAC, u'\u2460'}, {0xAD, u'\u2461'}, {0xAE, u'\u2462'}, {0xAF, u'\u2463'},
    {0xB0, u'\u2464'}, {0xB1, u'\u2465'}, {0xB2, u'\u2466'}, {0xB3, u'\u2467'}, {0xB4, u'\u2468'},
    {0xB5, u'\u2469'}, {0xB6, u'\u2776'}, {0xB7, u'\u2777'}, {0xB8, u'\u2778'}, {0xB9, u'\u2779'},
    {0xBA, u'\u277A'}, {0xBB, u'\u277B'}, {0xBC, u'\u277C'}, {0xBD, u'\u277D'}, {0xBE, u'\u277E'},
    {0xBF, u'\u277F'}, {0xC0, u'\u2780'}, {0xC1, u'\u2781'}, {0xC2, u'\u2782'}, {0xC3, u'\u2783'},
    {0xC4, u'\u2784'}, {0xC5, u'\u2785'}, {0xC6, u'\u2786'}, {0xC7, u'\u2787'}, {0xC8, u'\u2788'},
    {0xC9, u'\u2789'}, {0xCA, u'\u278A'}, {0xCB, u'\u278B'}, {0xCC, u'\u278C'}, {0xCD, u'\u278D'},
    {0xCE, u'\u278E'}, {0xCF, u'\u278F'}, {0xD0, u'\u2790'}, {0xD1, u'\u2791'}, {0xD2, u'\u2792'},
    {0xD3, u'\u2793'}, {0xD4, u'\u2794'}, {0xD5, u'\u2192'}, {0xD6, u'\u2194'}, {0xD7, u'\u2195'},
    {0xD8, u'\u2798'}, {0xD9, u'\u2799'}, {0xDA, u'\u279A'}, {0xDB, u'\u279B'}, {0xDC, u'\u279C'},
    {0xDD, u'\u279D'}, {0xDE, u'\u279E'}, {0xDF, u'\u279F'}, {0xE0, u'\u27A0'}, {0xE1, u'\u27A1'},
    {0xE2, u'\u27A2'}, {0xE3, u'\u27A3'}, {0xE4, u'\u27A4'}, {0xE5, u'\u27A5'}, {0xE6, u'\u27A6'},
    {0xE7, u'\u27A7'}, {0xE8, u'\u27A8'}, {0xE9, u'\u27A9'}, {0xEA, u'\u27AA'}, {0xEB, u'\u27AB'},
    {0xEC, u'\u27AC'}, {0xED, u'\u27AD'}, {0xEE, u'\u27AE'}, {0xEF, u'\u27AF'}, {0xF1, u'\u27B1'},
    {0xF2, u'\u27B2'}, {0xF3, u'\u27B3'}, {0xF4, u'\u27B4'}, {0xF5, u'\u27B5'}, {0xF6, u'\u27B6'},
    {0xF7, u'\u27B7'}, {0xF8, u'\u27B8'}, {0xF9, u'\u27B9'}, {0xFA, u'\u27BA'}, {0xFB, u'\u27BB'},
    {0xFC, u'\u27BC'}, {0xFD, u'\u27BD'}, {0xFE, u'\u27BE'},
};

// OpenSymbol's private-use bullets and arrows.
constexpr Glyph kOpenSymbol[] = {
    {0xE001, u'\u2666'}, {0xE002, u'\u2666'}, {0xE003, u'\u25C6'}, {0xE004, u'\u2B29'}, {0xE005, u'\u274D'},
    {0xE006, u'\u2192'}, {0xE007, u'\u2713'}, {0xE008, u'\u25CF'}, {0xE009, u'\u274D'}, {0xE00A, u'\u25A0'},
    {0xE00B, u'\u2750'}, {0xE00C, u'\u2666'}, {0xE00D, u'\u2756'}, {0xE00E, u'\u2666'}, {0xE01E, u'\u2022'},
    {0xE025, u'\u21E8'}, {0xE026, u'\u21E9'}, {0xE027, u'\u21E6'}, {0xE028, u'\u21E7'}, {0xE02B, u'\u27A1'},
    {0xE02C, u'\u2B07'}, {0xE02D, u'\u2B05'}, {0xE02E, u'\u2B06'},
};

// Ties a SymbolFont to the family names that select it and to its glyph chart.
struct FontTable {
    SymbolFont font;
    // Up to four names. A shorter initializer leaves the remaining slots null, and SymbolFontOf
    // skips them, so a fifth alias needs a larger array.
    const char* names[4];
    // A view onto one of the constexpr charts above, so no glyph data is copied into the table.
    std::span<const Glyph> glyphs;
};

// Both lookups walk this array in order. Each SymbolFont shown here appears once, so the first
// table whose font matches is the only one.
constexpr FontTable kFonts[] = {
    {SymbolFont::Symbol, {"Symbol", nullptr}, kSymbol},
    {SymbolFont::Wingdings, {"Wingdings", nullptr}, kWingdings},
    {SymbolFont::ZapfDingbats, {"Zapf Dingbats", "ZapfDingbats", "ITC Zapf Dingbats", "Monotype Sorts"}, kZapfDingbats},
    {SymbolFont::OpenSymbol, {"OpenSymbol", "StarSymbol"}, kOpenSymbol},
};

// Declared constexpr so that the static_assert below can run it. It checks order by code only,
// which is the order lower_bound in SymbolFontCharacter depends on.
constexpr bool Sorted(std::span<const Glyph> glyphs) {
    return std::is_sorted(glyphs.begin(), glyphs.end(), [](const Glyph& a, const Glyph& b) { return a.code < b.code; });
}
// A chart edited out of order stops the build instead of quietly making lookups miss codes that
// are present.
static_assert(Sorted(kSymbol) && Sorted(kWingdings) && Sorted(kZapfDingbats) && Sorted(kOpenSymbol));

// A byte code b may arrive as the character 0xF000 + b. For example, 0xF061 is moved down to 0x61,
// which the Symbol chart gives as α.
constexpr char16_t kMovedBytes = 0xF000;  // the byte codes as Unicode private-use characters

}  // namespace

// Surrounding whitespace is trimmed and the comparison ignores case, so " wingdings " selects
// Wingdings and "zapfdingbats" selects ZapfDingbats.
SymbolFont SymbolFontOf(const QString& family) {
    const QString name = family.trimmed();
    for (const FontTable& table : kFonts) {
        for (const char* known : table.names) {
            // The null test skips the unused name slots that the initializers in kFonts leave
            // empty.
            if (known != nullptr && name.compare(QLatin1String(known), Qt::CaseInsensitive) == 0)
                return table.font;
        }
    }
    // Reached when no table lists the name; callers get SymbolFont::None.
    return SymbolFont::None;
}

// Gives the character the font draws for the code, or 0 where it knows none. For example,
// Wingdings with 0xF0FC moves the code to 0xFC and finds ✓ (U+2713). Zapf Dingbats with 0x35 finds
// U+2716. Symbol with 0x35 finds nothing in its chart and gives back '5'.
char16_t SymbolFontCharacter(SymbolFont font, char16_t code) {
    for (const FontTable& table : kFonts) {
        // Finds the one table for the requested font; a font no table lists falls through to the
        // final return.
        if (table.font != font)
            continue;
        // OpenSymbol is left out because its chart is itself keyed by private-use codes around
        // 0xE000; shifting them would lose every match. Codes from 0xF000 to 0xF01F stay as they
        // are and so find nothing in the byte charts.
        if (font != SymbolFont::OpenSymbol && code >= kMovedBytes + 0x20 && code <= kMovedBytes + 0xFF)
            code = char16_t(code - kMovedBytes);
        // lower_bound returns the first glyph whose code is not less than the one sought. The
        // comparator takes the element first and the value second, as lower_bound requires.
        const auto found = std::lower_bound(table.glyphs.begin(), table.glyphs.end(), code,
                                            [](const Glyph& glyph, char16_t c) { return glyph.code < c; });
        // The equality test is needed because lower_bound may stop on a larger code or at the end
        // of the chart when the code is absent.
        if (found != table.glyphs.end() && found->code == code)
            return found->character;
        // Symbol draws digits and most punctuation as ASCII does.
        return font == SymbolFont::Symbol && code >= 0x20 && code < 0x7F ? code : char16_t(0);
    }
    // Reached only for a font that no table in kFonts lists, such as SymbolFont::None.
    return 0;
}

}  // namespace qb
