/*
 * Checks WriteRtf byte for byte against expected RTF for documents built with the shared helpers,
 * and checks the two escaping helpers. Most cases wrap their expected body in Rtf(), which adds
 * the writer's fixed header around a font table and a colour table, so a case spells out only what
 * it is about. The cases show how formats become control words, how tables are ordered by first
 * use, how a range cuts paragraphs, and that output depends only on what RTF carries.
 */
#include <gtest/gtest.h>

#include "platform/rtf/rtf_text.h"
#include "platform/rtf/rtf_writer.h"
#include "rtf_test_helpers.h"

namespace qb {
namespace {

using test::BuildDocument;
using test::Fmt;
using test::Para;

// The writer's fixed header around a font table, a colour table and the paragraphs.
QByteArray Rtf(const QByteArray& fonts, const QByteArray& colors, const QByteArray& body) {
    // The colour table opens with an empty entry, so the first colour used is index 1, as in \cf1.
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n{\\fonttbl" + fonts + "}\r\n{\\colortbl ;" + colors +
           "}\r\n" + body + "}";
}

// The font table when only the 10-point test default font is used; \fs20 on each run is that size
// in half-points.
const QByteArray kArial = "{\\f0\\fnil\\fcharset0 Arial;}";

TEST(RtfWriter, WritesAPlainParagraphAsACompleteDocument) {
    // Spelled out without Rtf() so the header is checked once; each run restarts with \plain and
    // restates font and size even when they are defaults.
    const auto document = BuildDocument({{{{"Hello", {}}}}});
    EXPECT_EQ(WriteRtf(*document),
              QByteArray("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n"
                         "{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}\r\n"
                         "{\\colortbl ;}\r\n"
                         "\\pard\\plain\\f0\\fs20 Hello\\par\r\n"
                         "}"));
}

struct GoldenCase {
    const char* name;
    std::vector<Para> paragraphs;
    QByteArray expected;
};

TEST(RtfWriter, WritesEachPropertyAsItsControlWord) {
    // In the blank-or-digit case the space that ends \fs20 comes before the run's own text, hence
    // two spaces before 1b; the font-name case escapes ';' as \'3b.
    const std::vector<GoldenCase> cases = {
        {"character styles",
         {{{{"a", Fmt().Bold().Italic()}, {"b", Fmt().Strike().Underline()}}}},
         Rtf(kArial, "", "\\pard\\plain\\b\\i\\f0\\fs20 a\\plain\\strike\\ul\\f0\\fs20 b\\par\r\n")},
        {"a note run: protection first, then wave, colour and highlight entries in order of use",
         {{{{"Text ", {}},
            {"JS 12:30", Fmt().Protect().Wave().Color(0, 0, 128).Highlight(255, 255, 0)},
            {" end", Fmt().Color(0, 0, 128)}}}},
         Rtf(kArial, "\\red0\\green0\\blue128;\\red255\\green255\\blue0;",
             "\\pard\\plain\\f0\\fs20 Text \\plain\\protect\\ulwave\\cf1\\highlight2\\f0\\fs20 JS 12:30"
             "\\plain\\cf1\\f0\\fs20  end\\par\r\n")},
        {"a colour used as text colour and as highlight has two entries",
         {{{{"g", Fmt().Color(0, 255, 0)}, {"h", Fmt().Highlight(0, 255, 0)}}}},
         Rtf(kArial, "\\red0\\green255\\blue0;\\red0\\green255\\blue0;",
             "\\pard\\plain\\cf1\\f0\\fs20 g\\plain\\highlight2\\f0\\fs20 h\\par\r\n")},
        {"character offsets in half-points",
         {{{{"2", Fmt().Offset(100)}, {"x", Fmt().Offset(-60)}}}},
         Rtf(kArial, "", "\\pard\\plain\\up10\\f0\\fs20 2\\plain\\dn6\\f0\\fs20 x\\par\r\n")},
        {"fonts in order of first use, sizes in half-points",
         {{{{"t", Fmt().Font("Times New Roman").Size(10.5)}, {"a", Fmt().Size(14)}, {"t", Fmt().Font("Times New Roman")}}}},
         Rtf("{\\f0\\fnil\\fcharset0 Times New Roman;}{\\f1\\fnil\\fcharset0 Arial;}", "",
             "\\pard\\plain\\f0\\fs21 t\\plain\\f1\\fs28 a\\plain\\f0\\fs20 t\\par\r\n")},
        {"paragraph alignment",
         {{{{"c", {}}}, Qt::AlignHCenter}, {{{"r", {}}}, Qt::AlignRight}, {{{"j", {}}}, Qt::AlignJustify}, {{{"l", {}}}}},
         Rtf(kArial, "",
             "\\pard\\qc\\plain\\f0\\fs20 c\\par\r\n\\pard\\qr\\plain\\f0\\fs20 r\\par\r\n"
             "\\pard\\qj\\plain\\f0\\fs20 j\\par\r\n\\pard\\plain\\f0\\fs20 l\\par\r\n")},
        {"backslash, braces and tab",
         {{{{"a\\b{c}d\te", {}}}}},
         Rtf(kArial, "", "\\pard\\plain\\f0\\fs20 a\\\\b\\{c\\}d\\tab e\\par\r\n")},
        {"characters above 127: Windows-1252 as \\'hh, others as signed \\uN",
         {{{{QString::fromUtf16(u"\u00e9\u20ac\u00b7\u00a0\u03a9\U0001F600"), {}}}}},
         Rtf(kArial, "", "\\pard\\plain\\f0\\fs20 \\'e9\\'80\\'b7\\'a0\\u937?\\u-10179?\\u-8704?\\par\r\n")},
        {"a run beginning with a blank or a digit keeps it",
         {{{{"a", Fmt().Bold()}, {" 1b", {}}, {"2", Fmt().Italic()}}}},
         Rtf(kArial, "", "\\pard\\plain\\b\\f0\\fs20 a\\plain\\f0\\fs20  1b\\plain\\i\\f0\\fs20 2\\par\r\n")},
        {"a font name with a semicolon or an accent",
         {{{{"x", Fmt().Font(QString::fromUtf16(u"Caf\u00e9;Sans"))}}}},
         Rtf("{\\f0\\fnil\\fcharset0 Caf\\'e9\\'3bSans;}", "", "\\pard\\plain\\f0\\fs20 x\\par\r\n")},
    };
    for (const GoldenCase& c : cases) {
        const auto document = BuildDocument(c.paragraphs);
        EXPECT_EQ(WriteRtf(*document), c.expected) << c.name;
    }
}

// The last, empty block gets a bold 12-point block character format, written as \b and \fs24
// straight before \par; an empty new document still writes one default paragraph.
TEST(RtfWriter, AnEmptyParagraphCarriesTheFormatTypedInIt) {
    auto document = BuildDocument({{{{"x", {}}}}, {}});
    QTextCursor cursor(document.get());
    cursor.movePosition(QTextCursor::End);
    cursor.setBlockCharFormat(Fmt().Bold().Size(12));
    EXPECT_EQ(WriteRtf(*document),
              Rtf(kArial, "", "\\pard\\plain\\f0\\fs20 x\\par\r\n\\pard\\plain\\b\\f0\\fs24\\par\r\n"));
    EXPECT_EQ(WriteRtf(*test::NewDocument()), Rtf(kArial, "", "\\pard\\plain\\f0\\fs20\\par\r\n"));
}

TEST(RtfWriter, ARangeWritesOnlyItsCharactersAndLeavesACutParagraphWithoutLayout) {
    // "Hello world" centred (positions 0-10, its break at 11), then "Second" right-aligned.
    const auto document = BuildDocument({{{{"Hello ", {}}, {"world", Fmt().Bold()}}, Qt::AlignHCenter},
                                         {{{"Second", {}}}, Qt::AlignRight}});
    struct RangeCase {
        int from;
        int to;
        QByteArray body;
    };
    // A to of -1 reaches the document's end. A paragraph gets \pard and its alignment only when
    // the range includes its break, as 6-11 does; 0-5 and the Se of 8-14 stop short and get
    // neither. 6-12 also takes the empty start of Second, a bare \par, and 3-3 still gives one.
    const std::vector<RangeCase> cases = {
        {0, 5, "\\plain\\f0\\fs20 Hello\\par\r\n"},
        {6, 11, "\\pard\\qc\\plain\\b\\f0\\fs20 world\\par\r\n"},
        {6, 12, "\\pard\\qc\\plain\\b\\f0\\fs20 world\\par\r\n\\par\r\n"},
        {8, 14, "\\pard\\qc\\plain\\b\\f0\\fs20 rld\\par\r\n\\plain\\f0\\fs20 Se\\par\r\n"},
        {14, -1, "\\pard\\qr\\plain\\f0\\fs20 cond\\par\r\n"},
        {3, 3, "\\par\r\n"},
    };
    for (const RangeCase& c : cases) {
        EXPECT_EQ(WriteRtf(*document, c.from, c.to), Rtf(kArial, "", c.body)) << c.from << "-" << c.to;
    }
    // Out-of-range positions are clamped to the document.
    EXPECT_EQ(WriteRtf(*document, -5, 1000), WriteRtf(*document));
}

TEST(RtfWriter, TheSameDocumentAlwaysGivesTheSameBytes) {
    const std::vector<Para> paragraphs = {
        {{{"one ", Fmt().Color(1, 2, 3)}, {"two", Fmt().Highlight(4, 5, 6).Font("Courier New")}}},
        {{{"three", Fmt().Protect().Wave()}}, Qt::AlignHCenter}};
    // Two builds of the same paragraphs must give identical bytes, so table order and runs depend
    // only on content.
    const QByteArray first = WriteRtf(*BuildDocument(paragraphs));
    EXPECT_EQ(WriteRtf(*BuildDocument(paragraphs)), first);
    // A property that RTF does not carry splits the run in the document but not in the RTF.
    auto document = BuildDocument(paragraphs);
    QTextCursor cursor(document.get());
    cursor.setPosition(1);
    cursor.setPosition(2, QTextCursor::KeepAnchor);
    QTextCharFormat toolTip;
    toolTip.setToolTip("x");
    // The tool tip splits one into three fragments; the writer must join them into one run because
    // their RTF properties match.
    cursor.mergeCharFormat(toolTip);
    EXPECT_EQ(WriteRtf(*document), first);
}

TEST(RtfText, EscapesTextForRtfPutTogetherByHand) {
    struct Case {
        QString text;
        QByteArray escaped;
    };
    // Newlines, CRLF included, become \par, U+2028 becomes \line, Windows-1252 characters become
    // \'hh, and U+0001 and U+000B are dropped.
    const std::vector<Case> cases = {
        {"plain", "plain"},
        {"a\\b{c}", "a\\\\b\\{c\\}"},
        {"x\ty", "x\\tab y"},
        {"one\r\ntwo\nthree", "one\\par two\\par three"},
        {QString::fromUtf16(u"\u00e9\u0153\u20ac\u2028\u0416"), "\\'e9\\'9c\\'80\\line \\u1046?"},
        {QString::fromUtf16(u"a\u0001\u000bb"), "ab"},
    };
    for (const Case& c : cases) EXPECT_EQ(RtfEscapeText(c.text), c.escaped) << c.text.toStdString();
}

TEST(RtfText, TurnsRtfHeldInAStringIntoBytes) {
    EXPECT_EQ(RtfBytesFromString(QString::fromUtf16(u"{\\rtf1 caf\u00e9 \u20ac \u0416}")),
              QByteArray("{\\rtf1 caf\xe9 \x80 \\u1046?}"));
}

}  // namespace
}  // namespace qb
