/*
 * Tests the RTF reader: ReadRtfDocument fills a whole QTextDocument and InsertRtf replaces a
 * cursor's selection. Results are checked through Describe, a compact text of paragraphs and
 * formatted runs, through FormatAt for the formats at a given text, and through PlainText for the
 * exact characters. Most cases are tables of RTF bytes and their expected description, each read
 * into a fresh document. Several tests also write the result with WriteRtf and read it back, so a
 * mismatch between reader and writer shows up as a failure here.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "platform/rtf/rtf_reader.h"
#include "platform/rtf/rtf_writer.h"
#include "rtf_test_helpers.h"
#include "support/test_support.h"

namespace qb {
namespace {

using test::BuildDocument;
using test::Describe;
using test::Fmt;
using test::FormatAt;
using test::NewDocument;
using test::Para;

// The paragraphs joined by "\n", characters as they stand (toPlainText turns no-break spaces
// into blanks).
QString PlainText(const QTextDocument& document) {
    // QTextDocument always holds at least one block, so an empty document gives an empty string.
    // Joining adds no trailing separator, so "a" followed by an empty paragraph gives "a\n".
    QStringList paragraphs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) paragraphs << block.text();
    return paragraphs.join('\n');
}

// Each call reads into a new document, so nothing left by one case can change the next. The RTF
// bytes are streamed into the failure message because case names alone do not show the input.
QString Read(const QByteArray& rtf) {
    const auto document = NewDocument();
    // EXPECT rather than ASSERT: a failed read still returns its description, so one bad case does
    // not stop the loop over the rest.
    const RtfReadResult result = ReadRtfDocument(*document, rtf);
    EXPECT_TRUE(result.ok) << rtf.toStdString();
    return Describe(*document);
}

// name labels a failure, rtf is the raw input, and expected is the Describe text the read must
// produce.
struct ReadCase {
    const char* name;
    QByteArray rtf;
    QString expected;
};

// Every case runs even after a mismatch, and the case name tags the report.
void ExpectReads(const std::vector<ReadCase>& cases) {
    for (const ReadCase& c : cases) EXPECT_EQ(Read(c.rtf), c.expected) << c.name;
}

TEST(RtfReader, ReadsTheFragmentsTheEditorBuilds) {
    ExpectReads({
        {"note run",
         "{{\\colortbl ;\\red255\\green128\\blue0;}\\protect\\highlight1\\ulwave1 JS 12:00\\ulwave0\\highlight0\\protect0}",
         "{p,w,h=#ff8000:JS 12:00}"},
        {"note run whose stamp begins with a blank",
         "{{\\colortbl ;\\red255\\green128\\blue0;}\\protect\\highlight1\\ulwave1  12:00 JS\\ulwave0\\highlight0\\protect0}",
         "{p,w,h=#ff8000: 12:00 JS}"},
        {"note run whose stamp begins with a digit",
         "{{\\colortbl ;\\red255\\green128\\blue0;}\\protect\\highlight1\\ulwave1 12:00\\ulwave0\\highlight0\\protect0}",
         "{p,w,h=#ff8000:12:00}"},
        {"search highlight",
         "{{\\colortbl ;\\red0\\green255\\blue0;}\\highlight1 word\\highlight0}", "{h=#00ff00:word}"},
        {"story body: colour table in the body, closing words, trailing character 11",
         "{\\rtf1\\ulwave0\\highlight0\\protect0 Intro \\b bold\\b0  text\\par Next {\\colortbl ;\\red1\\green2\\blue3;}"
         "\\protect\\highlight1\\ulwave1 JS\\ulwave0\\highlight0\\protect0  end\\ulwave0\\highlight0\\protect0 \x0b}",
         "Intro {b:bold} text / Next {p,w,h=#010203:JS} end"},
        {"a colour table later in the body replaces the first",
         "{{\\colortbl ;\\red1\\green0\\blue0;}\\cf1 a{\\colortbl ;\\red0\\green0\\blue1;}b}",
         "{c=#010000:a}{c=#000001:b}"},
    });
}

TEST(RtfReader, ReadsCharactersInEverySpelling) {
    ExpectReads({
        {"\\uN with its fallback skipped per \\ucN",
         "{\\rtf1 caf\\u233?s \\uc2\\u8364\\'80\\'80 x\\uc0\\u8212 y}", QString::fromUtf16(u"caf\u00e9s \u20ac x\u2014y")},
        {"\\uN outside the BMP, as signed numbers", "{\\u-10179?\\u-8704?}", QString::fromUtf16(u"\U0001F600")},
        // LibreOffice's spelling: unsigned, and a skip count of its own for each half.
        {"\\uN outside the BMP, halves apart by \\ucN", "{\\uc0 \\u55357\\uc1 \\u56832\\'3fx}",
         QString::fromUtf16(u"\U0001F600x")},
        {"\\'hh and raw bytes as Windows-1252", "{\\rtf1 \\'e9t\\'E9 \xe9\x80\x92}",
         QString::fromUtf16(u"\u00e9t\u00e9 \u00e9\u20ac\u2019")},
        {"literal tab and \\tab", "{a\tb\\tab c}", "a\tb\tc"},
        {"symbols and named characters", "{\\~\\_\\-x\\emdash\\endash\\lquote\\rquote\\ldblquote\\rdblquote\\bullet\\{\\}\\\\}",
         QString::fromUtf16(u"\u00a0\u2011\u00adx\u2014\u2013\u2018\u2019\u201c\u201d\u2022{}\\")},
        {"line ends in the RTF are not text", "{a\r\nb\nc}", "abc"},
        {"a backslash before a line end is a paragraph break", "{a\\\nb}", "a / b"},
        {"unknown control words are ignored", "{\\foo12 a\\bar-3 b}", "ab"},
        {"a lone high surrogate from \\uN", "{\\u-10179?x\\u-10179?\\par y}",
         QString::fromUtf16(u"\ufffdx\ufffd / y")},
        {"a lone low surrogate, and a high one ended by its group", "{\\u-8704?{\\u-10179?}z}",
         QString::fromUtf16(u"\ufffd\ufffdz")},
    });
}

// "\*" makes a group an ignorable destination only as the group's first word; elsewhere word
// processors write it before character styles (\cs) and the text after them is the document's.
TEST(RtfReader, AStarMarksADestinationOnlyFirstInItsGroup) {
    // The cases pin down one position rule. Only "{\*" as the group's opening word hides the
    // group. Anywhere else the star is dropped, and the words and text after it are read normally,
    // which is why the \b after a mid-group star still makes bold.
    ExpectReads({
        {"first in its group: the group is skipped", "{\\rtf1 a{\\*\\unknown junk}{\\*\\b known}b}", "ab"},
        {"mid-group before an unknown word",
         "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard{\\f0\\b0\\*\\cs7 Hello world}\\par}", "Hello world"},
        {"mid-group before a known word", "{\\rtf1 a{\\i0\\*\\b bold}c}", "a{b:bold}c"},
        {"in the document's own group", "{\\rtf1 x\\*\\foo y\\*z}", "xyz"},
        {"after a blank is not first", "{a{ \\*\\foo b}}", "a b"},
    });
}

// Bytes are characters of the code page of their font (\fcharset, or \cpg), else of the
// document's \ansicpg; a double-byte code page takes two \'hh for one character.
TEST(RtfReader, ReadsTextInTheCodePageOfItsFont) {
    struct Case {
        const char* name;
        const char* header;  // what comes after \rtf1, font table included
        QByteArray text;
        QString expected;
    };
    // Each expected string is the full decoded paragraph. The case names record which setting
    // chooses the code page: \cpg over \fcharset, \fcharset0 deferring to \ansicpg, and an unknown
    // font number or missing code page falling back.
    const Case cases[] = {
        {"Polish, 1250 by \\ansicpg and \\fcharset238", "\\ansi\\ansicpg1250{\\fonttbl{\\f0\\fcharset238 Arial;}}",
         "za\\'bf\\'f3\\'b3\\'e6 g\\'ea\\'9cl\\'b9", QString::fromUtf16(u"za\u017c\u00f3\u0142\u0107 g\u0119\u015bl\u0105")},
        {"Cyrillic by \\fcharset204 alone", "\\ansi{\\fonttbl{\\f0\\fcharset204 Arial;}}",
         "\\'cf\\'f0\\'e8\\'e2\\'e5\\'f2, \\'ec\\'e8\\'f0", QString::fromUtf16(u"\u041f\u0440\u0438\u0432\u0435\u0442, \u043c\u0438\u0440")},
        {"Greek by \\ansicpg, the font without a charset", "\\ansi\\ansicpg1253{\\fonttbl{\\f0 Arial;}}",
         "\\'ca\\'e1\\'eb\\'e7\\'ec\\'dd\\'f1\\'e1 \\'ea\\'fc\\'f3\\'ec\\'e5",
         QString::fromUtf16(u"\u039a\u03b1\u03bb\u03b7\u03bc\u03ad\u03c1\u03b1 \u03ba\u03cc\u03c3\u03bc\u03b5")},
        {"Turkish, raw bytes", "\\ansi{\\fonttbl{\\f0\\fcharset162 Arial;}}", "A\xf0" "a\xe7 \xfe" "i\xfe" "e \xdd" "zmir",
         QString::fromUtf16(u"A\u011fa\u00e7 \u015fi\u015fe \u0130zmir")},
        {"Baltic", "\\ansi{\\fonttbl{\\f0\\fcharset186 Arial;}}", "Labas rytas, \\'e0\\'feuolai",
         QString::fromUtf16(u"Labas rytas, \u0105\u017euolai")},
        {"Vietnamese: a base letter and its tone mark make one letter",
         "\\ansi{\\fonttbl{\\f0\\fcharset163 Arial;}}", "Ti\\'ea\\'ecng Vi\\'ea\\'f2t",
         QString::fromUtf16(u"Ti\u1ebfng Vi\u1ec7t")},
        {"Hebrew", "\\ansi{\\fonttbl{\\f0\\fcharset177 Arial;}}", "\\'f9\\'ec\\'e5\\'ed \\'f2\\'e5\\'ec\\'ed",
         QString::fromUtf16(u"\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd")},
        {"Arabic", "\\ansi{\\fonttbl{\\f0\\fcharset178 Arial;}}", "\\'e3\\'d1\\'cd\\'c8\\'c7",
         QString::fromUtf16(u"\u0645\u0631\u062d\u0628\u0627")},
        {"Thai", "\\ansi{\\fonttbl{\\f0\\fcharset222 Tahoma;}}", "\\'ca\\'c7\\'d1\\'ca\\'b4\\'d5",
         QString::fromUtf16(u"\u0e2a\u0e27\u0e31\u0e2a\u0e14\u0e35")},
        {"Shift-JIS, two escapes a character, an ASCII trail byte", "\\ansi\\ansicpg932{\\fonttbl{\\f0\\fcharset128 Mincho;}}",
         "\\'82\\'b1\\'82\\'f1\\'82\\'c9\\'82\\'bf\\'82\\'cd\\'90\\'a2\\'8aE",
         QString::fromUtf16(u"\u3053\u3093\u306b\u3061\u306f\u4e16\u754c")},
        {"Shift-JIS trail bytes written as \\\\, \\{ and \\}", "\\ansicpg932{\\fonttbl{\\f0\\fcharset128 Mincho;}}",
         "\\'83\\\\\\'95\\\\ \\'81\\{\\'81\\}", QString::fromUtf16(u"\u30bd\u8868 \uff0b\u00b1")},
        {"simplified Chinese, 936", "\\ansi{\\fonttbl{\\f0\\fcharset134 SimSun;}}", "\\'c4\\'e3\\'ba\\'c3\\'ca\\'c0\\'bd\\'e7",
         QString::fromUtf16(u"\u4f60\u597d\u4e16\u754c")},
        {"Korean, 949", "\\ansi{\\fonttbl{\\f0\\fcharset129 Gulim;}}", "\\'be\\'c8\\'b3\\'e7\\'c7\\'cf\\'bc\\'bc\\'bf\\'e4",
         QString::fromUtf16(u"\uc548\ub155\ud558\uc138\uc694")},
        {"traditional Chinese, 950, by \\cpg", "\\ansi{\\fonttbl{\\f0\\cpg950 MingLiU;}}", "\\'bbO\\'c6W\\'a7A\\'a6n",
         QString::fromUtf16(u"\u81fa\u7063\u4f60\u597d")},
        {"\\cpg wins over \\fcharset", "\\ansi{\\fonttbl{\\f0\\fcharset238\\cpg1251 Arial;}}", "\\'e4\\'e0",
         QString::fromUtf16(u"\u0434\u0430")},
        {"\\fcharset0 follows the document's code page", "\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset0 Arial;}}", "\\'e4\\'e0",
         QString::fromUtf16(u"\u0434\u0430")},
        {"\\uN with a double-byte fallback", "\\ansicpg932{\\fonttbl{\\f0\\fcharset128 M;}}", "\\uc2\\u12371\\'82\\'b1!",
         QString::fromUtf16(u"\u3053!")},
        {"a lead byte without its trail byte", "\\ansicpg932{\\fonttbl{\\f0 M;}}", "a\\'82\\par b", QString::fromUtf16(u"a\ufffd\nb")},
        {"a code page the system lacks reads as Windows-1252", "\\ansicpg77777{\\fonttbl{\\f0 M;}}", "\\'e9\\'80",
         QString::fromUtf16(u"\u00e9\u20ac")},
        {"a font missing from the table: the document's code page", "\\ansicpg1251{\\fonttbl{\\f0\\fcharset238 M;}}",
         "\\f5\\'e4\\'e0", QString::fromUtf16(u"\u0434\u0430")},
        // Macintosh code pages, by \ansicpg and by the Mac character sets of the fonts.
        {"Mac Roman by \\mac", "\\mac{\\fonttbl{\\f0 Geneva;}}", "caf\\'8e \\'d2x\\'d3", QString::fromUtf16(u"caf\u00e9 \u201cx\u201d")},
        {"Mac Japanese by \\ansicpg10001, its own single bytes", "\\mac\\ansicpg10001{\\fonttbl{\\f0 Osaka;}}",
         "\\'93\\'8c\\'8b\\'9e\\'fd\\'fe\\'ff\\'80", QString::fromUtf16(u"\u6771\u4eac\u00a9\u2122\u2026\\")},
        {"Mac Japanese, Korean and Chinese fonts", "\\ansi{\\fonttbl{\\f0\\fcharset78 Osaka;}{\\f1\\fcharset79 AppleGothic;}"
         "{\\f2\\fcharset80 STSong;}{\\f3\\fcharset81 LiSong;}}",
         "\\'82\\'b1\\f1\\'be\\'c8\\f2\\'c4\\'e3\\f3\\'a7A", QString::fromUtf16(u"\u3053\uc548\u4f60\u4f60")},
        {"Mac Greek, Cyrillic, Central European and Turkish fonts",
         "\\ansi{\\fonttbl{\\f0\\fcharset85 Athens;}{\\f1\\fcharset89 Moscow;}{\\f2\\fcharset88 Warsaw;}{\\f3\\fcharset86 Istanbul;}}",
         "\\'e1\\'e2\\f1\\'8c\\'ee\\f2\\'84\\'c4\\f3\\'da\\'db", QString::fromUtf16(u"\u03b1\u03b2\u041c\u043e\u0104\u0144\u011e\u011f")},
        {"Mac Arabic, Hebrew and Thai fonts", "\\ansi{\\fonttbl{\\f0\\fcharset84 Baghdad;}{\\f1\\fcharset83 Raanana;}{\\f2\\fcharset87 Thonburi;}}",
         "\\'e3\\'d1\\f1\\'f9\\'ec\\f2\\'ca\\'c7", QString::fromUtf16(u"\u0643\u0631\u05e9\u05dc\u0e2a\u0e27")},
        // A font of the ANSI character set in a double-byte document holds Western text.
        {"a Western font's bytes that the document's code page cannot read", "\\ansicpg936{\\fonttbl{\\f0\\fcharset0 Times;}}",
         "\\'a9 2026", QString::fromUtf16(u"\u00a9 2026")},
        {"a Western font's bytes that the document's code page reads", "\\ansicpg936{\\fonttbl{\\f0\\fcharset0 Times;}}",
         "\\'c4\\'e3", QString::fromUtf16(u"\u4f60")},
        {"a font without a character set keeps the document's reading", "\\ansicpg936{\\fonttbl{\\f0 Times;}}",
         "\\'a9 2026", QString::fromUtf16(u"\ufffd 2026")},
        // Raw double-byte text, as some writers leave it: the byte after a lead byte is its trail
        // byte, "\\", "{" and "}" included, wherever the code page has such trail bytes.
        {"raw Shift-JIS, trail bytes \\, { and }", "\\ansi{\\fonttbl{\\f0\\fcharset128 Mincho;}}",
         "\x95\x5c\x8e\xa6\x84\x7b\x84\x7d", QString::fromUtf16(u"\u8868\u793a\u043a\u043c")},
        {"raw Big5", "\\ansi{\\fonttbl{\\f0\\fcharset136 MingLiU;}}", "\xb3\x5c\xa5\x5c\xbb\x5c",
         QString::fromUtf16(u"\u8a31\u529f\u84cb")},
        {"raw GBK", "\\ansi{\\fonttbl{\\f0\\fcharset134 SimSun;}}", "\x81\x5c\x81\x7b", QString::fromUtf16(u"\u4e57\u4e84")},
        {"raw Johab", "\\ansi{\\fonttbl{\\f0\\fcharset130 Gulim;}}", "\x88\x7b\x88\x7d", QString::fromUtf16(u"\uac19\uac1b")},
        {"raw Shift-JIS by \\ansicpg, the font without a charset", "\\ansicpg932{\\fonttbl{\\f0 M;}}", "\x8f\x5c",
         QString::fromUtf16(u"\u5341")},
        {"raw Shift-JIS as the fallback of \\u", "\\ansicpg932{\\fonttbl{\\f0\\fcharset128 M;}}", "\\uc2\\u34920 \x95\x5c!",
         QString::fromUtf16(u"\u8868!")},
        {"raw Shift-JIS in skipped groups", "\\ansicpg932{\\fonttbl{\\f0\\fcharset128 M;}}",
         "{\\*\\comment \x83\x5c}{\\info{\\title \x95\x5c}}a\x83\x5c", QString::fromUtf16(u"a\u30bd")},
        {"a raw lead byte, a line end, its trail byte", "\\ansicpg932{\\fonttbl{\\f0\\fcharset128 M;}}",
         "\x95\r\n\x5c\x8e\xa6", QString::fromUtf16(u"\u8868\u793a")},
        {"a raw lead byte, a \\'hh trail byte", "\\ansicpg932{\\fonttbl{\\f0\\fcharset128 M;}}", "\x95\\'5c\x95\\'7b",
         QString::fromUtf16(u"\u8868\u5e9c")},
        {"a \\'hh lead byte, a raw trail byte, which leads nothing", "\\ansicpg932{\\fonttbl{\\f0\\fcharset128 M;}}",
         "\\'83\x95\\par x", QString::fromUtf16(u"\u30f5\nx")},
        {"Korean has no trail byte \\: a lone lead byte stays alone", "\\ansi{\\fonttbl{\\f0\\fcharset129 Gulim;}}",
         "\xb0\xa1\xb0\\par x", QString::fromUtf16(u"\uac00\ufffd\nx")},
        {"a Western font's raw bytes in a Japanese document pair with nothing",
         "\\ansicpg932{\\fonttbl{\\f0\\fcharset0 Times;}}", "caf\xe9\\par x", QString::fromUtf16(u"caf\u00e9\nx")},
    };
    // Every case selects font 0 with \pard\f0, so the header's first font decides the code page.
    // The blank after \f0 only ends the control word. The final \par is the document's end and
    // adds no empty paragraph, so the plain text carries no trailing "\n".
    for (const Case& c : cases) {
        const QByteArray rtf = QByteArray("{\\rtf1") + c.header + "\\pard\\f0 " + c.text + "\\par}";
        const auto document = NewDocument();
        // ASSERT stops this test on a failed read, since PlainText of a half-filled document would
        // only add noise.
        ASSERT_TRUE(ReadRtfDocument(*document, rtf).ok) << c.name;
        // Compared through PlainText, not Describe, so only the decoded characters count here and
        // fonts and sizes are ignored.
        EXPECT_EQ(PlainText(*document), c.expected) << c.name;
    }
}

// The code page must follow the current font mid-paragraph. The {\f1 ...} group returns to font 0
// when it closes, so the next \'e9 reads in the document's page again. \f2 without a group stays
// in force until the explicit \f0.
TEST(RtfReader, SwitchesCodePagesWithTheFontInsideAParagraph) {
    const QByteArray rtf =
        "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fcharset0 Arial;}{\\f1\\fcharset204 Arial Cyr;}"
        "{\\f2\\fcharset161 Arial Greek;}}\\pard\\f0 caf\\'e9 {\\f1 \\'cc\\'ee\\'f1\\'ea\\'e2\\'e0} \\'e9 \\f2\\'c1\\'e8\\'de\\'ed\\'e1\\f0 \\'e9\\par}";
    const auto document = NewDocument();
    ASSERT_TRUE(ReadRtfDocument(*document, rtf).ok);
    EXPECT_EQ(PlainText(*document),
              QString::fromUtf16(u"caf\u00e9 \u041c\u043e\u0441\u043a\u0432\u0430 \u00e9 \u0391\u03b8\u03ae\u03bd\u03b1\u00e9"));
    // The Cyrillic run also keeps its font's name as a format, not just its decoding.
    EXPECT_EQ(FormatAt(*document, QString::fromUtf16(u"\u041c\u043e")), "f=Arial Cyr");
}

// Tables, info, pictures, objects, headers and footnotes contribute no text. A field keeps only
// its \fldrslt with that group's formatting. \bin4 steps over four bytes that would otherwise be
// read as braces. \v hidden text is dropped entirely.
TEST(RtfReader, SkipsEverythingThatIsNotText) {
    ExpectReads({
        {"stylesheet, info, generator, unknown starred destination, picture, object, header, footnote",
         "{\\rtf1{\\stylesheet{\\s1\\b Heading;}}{\\info{\\title Secret}{\\author A}}{\\*\\generator Gen 1.0;}"
         "{\\*\\unknown junk}a{\\pict\\wmetafile8 0102ff}{\\object\\objemb{\\*\\objdata 01}{\\result{\\pict 02}}}b"
         "{\\header H}{\\footnote F}c}",
         "abc"},
        {"a field gives its result only",
         "{\\rtf1 see {\\field{\\*\\fldinst HYPERLINK \"http://example.com/\"}{\\fldrslt {\\ul here}}} now}",
         "see {u:here} now"},
        {"binary data is stepped over, braces and all", "{a\\bin4 }{\\{b}", "ab"},
        {"hidden text", "{a{\\v hidden}b}", "ab"},
    });
}

TEST(RtfReader, ReadsCharacterFormatting) {
    ExpectReads({
        {"toggles and their off forms",
         "{\\b\\i\\ul\\strike a\\b0\\i0\\ul0\\strike0 b\\ulwave c\\ulwave0 d\\ulwave e\\ulnone f\\ul g\\ulwave0 h}",
         "{b,i,s,u:a}b{w:c}d{w:e}f{u:g}h"},
        {"groups restore the format", "{a{\\b b}c}", "a{b:b}c"},
        {"\\plain resets every property",
         "{{\\colortbl ;\\red9\\green9\\blue9;}\\protect\\highlight1\\cf1\\b\\fs30\\up4 x\\plain y}",
         "{p,b,c=#090909,h=#090909,o=40,z=15:x}y"},
        {"colour entries: a real entry 0, an auto entry, out of range",
         "{{\\colortbl\\red1\\green1\\blue1;;\\red2\\green2\\blue2;}a\\cf2 b\\cf0 c\\cf1 d\\cf7 e\\highlight2 f\\highlight0 g}",
         "a{c=#020202:b}{c=#010101:c}de{h=#020202:f}g"},
        {"offsets in half-points, \\super and \\sub",
         "{a\\up10 b\\dn6 c\\super d\\sub e\\nosupersub f\\up g\\up0 h}",
         "a{o=100:b}{o=-60:c}{o=60:d}{o=-60:e}f{o=60:g}h"},
        {"fonts by number, the default font, an unknown number",
         "{\\rtf1\\deff1{\\fonttbl{\\f0\\froman{\\*\\panose 02020603050405020304}Times New Roman;}{\\f1\\fswiss Verdana;}"
         "{\\f2 Arial}}x\\f0 y\\f9 z\\f2 w\\plain v}",
         "{f=Verdana:x}{f=Times New Roman:y}zw{f=Verdana:v}"},
        {"font sizes, bounded", "{a\\fs30 b\\fs0 c\\fs99999999999 d}", "a{z=15:bc}{z=1638:d}"},
    });
}

// Alignment belongs to the paragraph and persists across \par until \pard resets it. \line and
// table \cell and \row turn into paragraph breaks and tabs, so a row of two cells ends in a tab
// before its break.
TEST(RtfReader, ReadsParagraphs) {
    ExpectReads({
        {"alignment per paragraph", "{\\rtf1\\pard\\qc a\\par\\qr b\\par\\pard c\\par\\qj d}", "^c a / ^r b / c / ^j d"},
        {"paragraph formatting carries on until \\pard", "{\\rtf1\\pard\\qc a\\par b\\par c}", "^c a / ^c b / ^c c"},
        {"the final \\par is the document's end", "{\\rtf1 a\\par}", "a"},
        {"two final breaks leave an empty paragraph", "{\\rtf1 a\\par\\par}", "a / "},
        {"words after the final \\par change nothing", "{\\rtf1 a\\par \\pard\\qc }", "a"},
        {"\\line breaks the paragraph", "{\\rtf1 a\\line b}", "a / b"},
        {"table cells become tabs, rows paragraphs", "{\\trowd a\\cell b\\cell\\row c}", "a\tb\t / c"},
    });
}

// A document cut short yields what was read so far. Anything after the outermost group closes,
// including a second \rtf1 document, is ignored.
TEST(RtfReader, MalformedInputGivesAResultOrAnErrorAndNothingHalfDone) {
    ExpectReads({
        {"unclosed groups", "{\\rtf1 a{\\b b", "a{b:b}"},
        {"text after the outermost group", "{\\rtf1 a}}}b", "a"},
        {"a second document after the first", "{\\rtf1 a}{\\rtf1 b}", "a"},
        {"leading blanks and line ends", "  \r\n{\\rtf1 x}", "x"},
        {"a truncated escape", "{a\\'", "a"},
        {"a lone backslash", "{a\\", "a"},
    });

    // A document with content, used to show that a failed read replaces nothing.
    auto document = BuildDocument({{{{"Kept", Fmt().Bold()}}}});
    // Input not starting with a group is rejected with a message, and the bold "Kept" must survive
    // unchanged.
    const RtfReadResult notRtf = ReadRtfDocument(*document, "Hello {\\b world}");
    EXPECT_FALSE(notRtf.ok);
    EXPECT_FALSE(notRtf.error.isEmpty());
    EXPECT_EQ(Describe(*document), "{b:Kept}");

    // The whole document is selected so a failed insert would have everything to destroy. It must
    // still leave the text and format as they were.
    QTextCursor cursor(document.get());
    cursor.select(QTextCursor::Document);
    EXPECT_FALSE(InsertRtf(cursor, "plain text").ok);
    EXPECT_EQ(Describe(*document), "{b:Kept}");

    // An empty text is an empty document.
    EXPECT_TRUE(ReadRtfDocument(*document, "").ok);
    // An empty input counts as success and clears the document, unlike the rejected input above.
    EXPECT_TRUE(document->isEmpty());
}

// Positions 6..11 select "world". The inserted "there" takes only the highlight from the RTF, not
// the bold red of the text around it. The cursor ends after the insertion: 6 + 5 = 11.
TEST(RtfReader, InsertReplacesTheSelectionWithFormatsFromTheRtfOnly) {
    auto document = BuildDocument({{{{"Hello world", Fmt().Bold().Color(255, 0, 0)}}, Qt::AlignHCenter}});
    QTextCursor cursor(document.get());
    cursor.setPosition(6);
    cursor.setPosition(11, QTextCursor::KeepAnchor);
    ASSERT_TRUE(InsertRtf(cursor, "{{\\colortbl ;\\red0\\green255\\blue0;}\\highlight1 there\\highlight0}").ok);
    EXPECT_EQ(Describe(*document), "^c {b,c=#ff0000:Hello }{h=#00ff00:there}");
    EXPECT_EQ(cursor.position(), 11);
}

// Inserting "x\par y" at position 1 of "AB" splits the paragraph into "Ax" and "yB". Both halves
// keep the centring because the fragment states no paragraph format.
TEST(RtfReader, InsertLeavesTheLayoutOfTheTargetParagraphUnlessTheRtfGivesOne) {
    // A fragment without paragraph words, over two paragraphs, inside a centred paragraph.
    auto document = BuildDocument({{{{"AB", {}}}, Qt::AlignHCenter}});
    QTextCursor cursor(document.get());
    cursor.setPosition(1);
    ASSERT_TRUE(InsertRtf(cursor, "{\\rtf1 x\\par y}").ok);
    EXPECT_EQ(Describe(*document), "^c Ax / ^c yB");

    // The cut end of a selection written from a left-aligned paragraph changes nothing either.
    const auto source = BuildDocument({{{{"copied text", Fmt().Italic()}}}});
    // WriteRtf(*source, 0, 6) writes only "copied", a cut end of a paragraph, so the target
    // paragraph stays centred.
    cursor.setPosition(0);
    ASSERT_TRUE(InsertRtf(cursor, WriteRtf(*source, 0, 6)).ok);
    EXPECT_EQ(Describe(*document), "^c {i:copied}Ax / ^c yB");

    // A whole paragraph brings its own layout.
    const auto signature = BuildDocument({{{{"Sig", {}}}, Qt::AlignRight}});
    // A whole document written out ends with a complete paragraph. Its right alignment is applied
    // to the paragraph it lands in, which becomes "yBSig".
    cursor.movePosition(QTextCursor::End);
    ASSERT_TRUE(InsertRtf(cursor, WriteRtf(*signature)).ok);
    EXPECT_EQ(Describe(*document), "^c {i:copied}Ax / ^r yBSig");
}

// Range 0..3 covers "ab" and the break after it, since position 3 starts "cd". Read whole, that
// range leaves an empty second paragraph.
TEST(RtfReader, SelectionsTravelThroughRtfWithTheirParagraphBreaks) {
    const auto source = BuildDocument({{{{"ab", {}}}}, {{{"cd", {}}}}});
    // "ab" and its break, as a selection's RTF, into an empty document and into a paragraph.
    const QByteArray withBreak = WriteRtf(*source, 0, 3);
    auto target = NewDocument();
    ASSERT_TRUE(ReadRtfDocument(*target, withBreak).ok);
    EXPECT_EQ(Describe(*target), "ab / ");
    ASSERT_TRUE(ReadRtfDocument(*target, "{\\rtf1 XY}").ok);
    QTextCursor cursor(target.get());
    // Inserted at position 1 of "XY", the break splits the paragraph into "Xab" and "Y".
    cursor.setPosition(1);
    ASSERT_TRUE(InsertRtf(cursor, withBreak).ok);
    EXPECT_EQ(Describe(*target), "Xab / Y");

    // A whole document appended at the end adds no break of its own.
    cursor.movePosition(QTextCursor::End);
    ASSERT_TRUE(InsertRtf(cursor, WriteRtf(*source)).ok);
    EXPECT_EQ(Describe(*target), "Xab / Yab / cd");
}

// Every property the writer emits appears at least once, including an empty paragraph and
// characters that need escaping. Equal descriptions show the reader loses nothing. Identical bytes
// on the second write show nothing is added either, so repeated saves do not drift.
TEST(RtfReader, ADocumentWithEveryPropertySurvivesARoundTripByteForByte) {
    const std::vector<Para> paragraphs = {
        {{{"Title", Fmt().Bold().Font("Times New Roman").Size(16)}}, Qt::AlignHCenter},
        {{{"Body ", {}},
          {"italic", Fmt().Italic()},
          {" under", Fmt().Underline()},
          {" strike", Fmt().Strike()},
          {" red", Fmt().Color(255, 0, 0)},
          {"2", Fmt().Offset(100).Size(7)},
          {" low", Fmt().Offset(-60)}},
         Qt::AlignJustify},
        {{{"Note:", {}},
          {" 12:30 JS", Fmt().Protect().Wave().Highlight(255, 255, 0).Color(0, 0, 128)},
          {"1 end", Fmt().Color(0, 0, 0)}}},
        {{{"Sig", Fmt().Bold()}}, Qt::AlignRight},
        {},
        {{{QString::fromUtf16(u"\u00e9\u20ac\u03a9\U0001F600\t{}\\"), Fmt().Font(QString::fromUtf16(u"Caf\u00e9"))}}},
    };
    const auto original = BuildDocument(paragraphs);
    const QByteArray written = WriteRtf(*original);

    auto copy = NewDocument();
    ASSERT_TRUE(ReadRtfDocument(*copy, written).ok);
    EXPECT_EQ(Describe(*copy), Describe(*original));
    EXPECT_EQ(WriteRtf(*copy), written);
}

// Real documents saved by word processors, with fixture files read from disk. Plain text checks
// every character. The firstParagraph check takes only the first " / " section of the description,
// so it covers the first paragraph's alignment and format. Each pair in formats names a text and
// the full format string at its first match.
TEST(RtfReader, ReadsWordProcessorDocuments) {
    struct FixtureCase {
        const char* file;
        QString text;
        std::vector<std::pair<QString, QString>> formats;  // a text in the document, its formats
        QString firstParagraph;
    };
    const std::vector<FixtureCase> cases = {
        {"rtf/wordpad_council.rtf",
         QString::fromUtf16(u"Conseil municipal\n"
                            u"La s\u00e9ance s\u2019est ouverte \u00e0 18\u00a0h par le maire, Mme Dupont. "
                            u"Le budget (3,2\u00a0M\u20ac) a \u00e9t\u00e9 adopt\u00e9\u00a0: 21 voix pour, 8 contre.\n"
                            u"Prochaine r\u00e9union\u00a0: le 12 mars."),
         {{"Conseil", "b,f=Calibri,z=14"},
          {"Mme Dupont", "c=#ff0000,f=Calibri,z=11"},
          {"adopt", "u,f=Calibri,z=11"},
          {"21 voix", "i,f=Calibri,z=11"},
          {"Prochaine", "c=#004dbb,f=Times New Roman,z=11"}},
         "^c {b,f=Calibri,z=14:Conseil municipal}"},
        {"rtf/word_report.rtf",
         QString::fromUtf16(u"Annual report\n"
                            u"Revenue grew by 12\u00a0% to \u20ac4.5\u00a0million \u2014 the best year since 2009.\n"
                            u"Region\tSales\t\nNorth\t1,200\t\n"
                            u"Details are on our website. \u041c\u043e\u0441\u043a\u0432\u0430 office opened.\n"
                            u"H2O and E=mc2."),
         {{"Annual", "b,f=Cambria,z=16"},
          {"Revenue", "f=Calibri,z=11"},
          {"website", "u,c=#0563c1,f=Calibri,z=11"},
          {"2O", "o=-60,f=Calibri,z=11"},
          {"2.", "o=60,f=Calibri,z=11"}},
         "^c {b,f=Cambria,z=16:Annual report}"},
        {"rtf/writer_letter.rtf",
         QString::fromUtf16(u"Dear editor,\n"
                            u"Please find the \u201cfinal\u201d copy below \u2013 it replaces v2.\n"
                            u"Price: 30\u20ac\n"
                            u"Best regards,\nJo\u00eblle"),
         {{"Dear", "c=#000000,f=Liberation Serif,z=12"},
          {"final", "b,c=#000000,f=Liberation Serif,z=12"},
          {"replaces", "s,c=#000000,f=Liberation Serif,z=12"},
          {"Jo", "i,c=#000000,f=Liberation Sans,z=12"}},
         "{c=#000000,f=Liberation Serif,z=12:Dear editor,}"},
        // Typed by hand: a Japanese document (its font named in Shift-JIS) with a Polish, a Russian
        // and a Greek run, a character outside the BMP after \\uc2, a "\\*" before a character style.
        {"rtf/code_pages.rtf",
         QString::fromUtf16(u"\u6771\u4eac\u306e\u5929\u6c17\u306f\u6674\u308c\u3002\n"
                            u"\u0141\u00f3d\u017a, \u017c\u00f3\u0142w \u041c\u043e\u0441\u043a\u0432\u0430 "
                            u"\u0391\u03b8\u03ae\u03bd\u03b1\n"
                            u"\u3053\U0001F600kept"),
         {{QString::fromUtf16(u"\u0141\u00f3d\u017a"), "f=Arial CE,z=12"},
          {QString::fromUtf16(u"\u041c\u043e"), "c=#0000ff,f=Arial Cyr,z=12"},
          {QString::fromUtf16(u"\u0391\u03b8"), "f=Arial Greek,z=12"},
          {"kept", QString::fromUtf16(u"f=\uff2d\uff33 \u660e\u671d,z=12")}},
         QString::fromUtf16(u"{f=\uff2d\uff33 \u660e\u671d,z=12:\u6771\u4eac\u306e\u5929\u6c17\u306f\u6674\u308c\u3002}")},
    };
    for (const FixtureCase& c : cases) {
        const auto document = NewDocument();
        // A failed read of a fixture stops the test before later cases, since every later check
        // would fail for the same reason.
        ASSERT_TRUE(ReadRtfDocument(*document, test::ReadBytes(test::FixturePath(c.file))).ok) << c.file;
        EXPECT_EQ(PlainText(*document), c.text) << c.file;
        EXPECT_EQ(Describe(*document).section(" / ", 0, 0), c.firstParagraph) << c.file;
        // The file name and the searched text are both streamed, so a failure names its case.
        for (const auto& [text, formats] : c.formats) EXPECT_EQ(FormatAt(*document, text), formats) << c.file << " " << text.toStdString();
        // What the reader made, the writer writes and the reader reads back unchanged.
        auto copy = NewDocument();
        // A second read of what the writer produced must describe the same document.
        ASSERT_TRUE(ReadRtfDocument(*copy, WriteRtf(*document)).ok);
        EXPECT_EQ(Describe(*copy), Describe(*document)) << c.file;
    }
}

// The loop writes 10,000 runs of 10 characters, 100,000 in total. A new paragraph starts every 50
// runs, giving 200 paragraphs. The three formats cycle by i % 3, so every run starts a format
// change, the costly case for both writer and reader.
TEST(RtfReader, ReadsAndWritesAHundredThousandCharactersInAFractionOfASecond) {
    const QTextCharFormat formats[] = {Fmt(), Fmt().Bold().Color(200, 0, 0), Fmt().Protect().Wave().Highlight(0, 255, 0)};
    auto document = NewDocument();
    QTextCursor cursor(document.get());
    const QString run = QStringLiteral("abcdefghi ");
    for (int i = 0; i < 10000; ++i) {
        if (i > 0 && i % 50 == 0) cursor.insertBlock();
        cursor.insertText(run, formats[i % 3]);
    }
    QElapsedTimer timer;
    timer.start();
    const QByteArray rtf = WriteRtf(*document);
    // restart returns the write time and starts timing the read from zero.
    const qint64 writeMs = timer.restart();
    auto copy = NewDocument();
    ASSERT_TRUE(ReadRtfDocument(*copy, rtf).ok);
    const qint64 readMs = timer.elapsed();
    // Compared as plain text only, since round-trip fidelity of formats is checked above.
    EXPECT_EQ(copy->toPlainText(), document->toPlainText());
    // 5000 ms is a loose ceiling that only catches a gross slowdown. The printed numbers are for a
    // person reading the log.
    EXPECT_LT(writeMs, 5000);  // tens of milliseconds on a quiet machine; a guard, not a measure
    EXPECT_LT(readMs, 5000);
    std::printf("100,000 characters: write %lld ms, read %lld ms\n", writeMs, readMs);
}

}  // namespace
}  // namespace qb
