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
    QStringList paragraphs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) paragraphs << block.text();
    return paragraphs.join('\n');
}

QString Read(const QByteArray& rtf) {
    const auto document = NewDocument();
    const RtfReadResult result = ReadRtfDocument(*document, rtf);
    EXPECT_TRUE(result.ok) << rtf.toStdString();
    return Describe(*document);
}

struct ReadCase {
    const char* name;
    QByteArray rtf;
    QString expected;
};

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
        {"\\'hh and raw bytes as Windows-1252", "{\\rtf1 \\'e9t\\'E9 \xe9\x80\x92}",
         QString::fromUtf16(u"\u00e9t\u00e9 \u00e9\u20ac\u2019")},
        {"literal tab and \\tab", "{a\tb\\tab c}", "a\tb\tc"},
        {"symbols and named characters", "{\\~\\_\\-x\\emdash\\endash\\lquote\\rquote\\ldblquote\\rdblquote\\bullet\\{\\}\\\\}",
         QString::fromUtf16(u"\u00a0\u2011x\u2014\u2013\u2018\u2019\u201c\u201d\u2022{}\\")},
        {"line ends in the RTF are not text", "{a\r\nb\nc}", "abc"},
        {"a backslash before a line end is a paragraph break", "{a\\\nb}", "a / b"},
        {"unknown control words are ignored", "{\\foo12 a\\bar-3 b}", "ab"},
    });
}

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

TEST(RtfReader, MalformedInputGivesAResultOrAnErrorAndNothingHalfDone) {
    ExpectReads({
        {"unclosed groups", "{\\rtf1 a{\\b b", "a{b:b}"},
        {"text after the outermost group", "{\\rtf1 a}}}b", "a"},
        {"a second document after the first", "{\\rtf1 a}{\\rtf1 b}", "a"},
        {"leading blanks and line ends", "  \r\n{\\rtf1 x}", "x"},
        {"a truncated escape", "{a\\'", "a"},
        {"a lone backslash", "{a\\", "a"},
    });

    auto document = BuildDocument({{{{"Kept", Fmt().Bold()}}}});
    const RtfReadResult notRtf = ReadRtfDocument(*document, "Hello {\\b world}");
    EXPECT_FALSE(notRtf.ok);
    EXPECT_FALSE(notRtf.error.isEmpty());
    EXPECT_EQ(Describe(*document), "{b:Kept}");

    QTextCursor cursor(document.get());
    cursor.select(QTextCursor::Document);
    EXPECT_FALSE(InsertRtf(cursor, "plain text").ok);
    EXPECT_EQ(Describe(*document), "{b:Kept}");

    // An empty text is an empty document.
    EXPECT_TRUE(ReadRtfDocument(*document, "").ok);
    EXPECT_TRUE(document->isEmpty());
}

TEST(RtfReader, InsertReplacesTheSelectionWithFormatsFromTheRtfOnly) {
    auto document = BuildDocument({{{{"Hello world", Fmt().Bold().Color(255, 0, 0)}}, Qt::AlignHCenter}});
    QTextCursor cursor(document.get());
    cursor.setPosition(6);
    cursor.setPosition(11, QTextCursor::KeepAnchor);
    ASSERT_TRUE(InsertRtf(cursor, "{{\\colortbl ;\\red0\\green255\\blue0;}\\highlight1 there\\highlight0}").ok);
    EXPECT_EQ(Describe(*document), "^c {b,c=#ff0000:Hello }{h=#00ff00:there}");
    EXPECT_EQ(cursor.position(), 11);
}

TEST(RtfReader, InsertLeavesTheLayoutOfTheTargetParagraphUnlessTheRtfGivesOne) {
    // A fragment without paragraph words, over two paragraphs, inside a centred paragraph.
    auto document = BuildDocument({{{{"AB", {}}}, Qt::AlignHCenter}});
    QTextCursor cursor(document.get());
    cursor.setPosition(1);
    ASSERT_TRUE(InsertRtf(cursor, "{\\rtf1 x\\par y}").ok);
    EXPECT_EQ(Describe(*document), "^c Ax / ^c yB");

    // The cut end of a selection written from a left-aligned paragraph changes nothing either.
    const auto source = BuildDocument({{{{"copied text", Fmt().Italic()}}}});
    cursor.setPosition(0);
    ASSERT_TRUE(InsertRtf(cursor, WriteRtf(*source, 0, 6)).ok);
    EXPECT_EQ(Describe(*document), "^c {i:copied}Ax / ^c yB");

    // A whole paragraph brings its own layout.
    const auto signature = BuildDocument({{{{"Sig", {}}}, Qt::AlignRight}});
    cursor.movePosition(QTextCursor::End);
    ASSERT_TRUE(InsertRtf(cursor, WriteRtf(*signature)).ok);
    EXPECT_EQ(Describe(*document), "^c {i:copied}Ax / ^r yBSig");
}

TEST(RtfReader, SelectionsTravelThroughRtfWithTheirParagraphBreaks) {
    const auto source = BuildDocument({{{{"ab", {}}}}, {{{"cd", {}}}}});
    // "ab" and its break, as a selection's RTF, into an empty document and into a paragraph.
    const QByteArray withBreak = WriteRtf(*source, 0, 3);
    auto target = NewDocument();
    ASSERT_TRUE(ReadRtfDocument(*target, withBreak).ok);
    EXPECT_EQ(Describe(*target), "ab / ");
    ASSERT_TRUE(ReadRtfDocument(*target, "{\\rtf1 XY}").ok);
    QTextCursor cursor(target.get());
    cursor.setPosition(1);
    ASSERT_TRUE(InsertRtf(cursor, withBreak).ok);
    EXPECT_EQ(Describe(*target), "Xab / Y");

    // A whole document appended at the end adds no break of its own.
    cursor.movePosition(QTextCursor::End);
    ASSERT_TRUE(InsertRtf(cursor, WriteRtf(*source)).ok);
    EXPECT_EQ(Describe(*target), "Xab / Yab / cd");
}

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
    };
    for (const FixtureCase& c : cases) {
        const auto document = NewDocument();
        ASSERT_TRUE(ReadRtfDocument(*document, test::ReadBytes(test::FixturePath(c.file))).ok) << c.file;
        EXPECT_EQ(PlainText(*document), c.text) << c.file;
        EXPECT_EQ(Describe(*document).section(" / ", 0, 0), c.firstParagraph) << c.file;
        for (const auto& [text, formats] : c.formats) EXPECT_EQ(FormatAt(*document, text), formats) << c.file << " " << text.toStdString();
        // What the reader made, the writer writes and the reader reads back unchanged.
        auto copy = NewDocument();
        ASSERT_TRUE(ReadRtfDocument(*copy, WriteRtf(*document)).ok);
        EXPECT_EQ(Describe(*copy), Describe(*document)) << c.file;
    }
}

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
    const qint64 writeMs = timer.restart();
    auto copy = NewDocument();
    ASSERT_TRUE(ReadRtfDocument(*copy, rtf).ok);
    const qint64 readMs = timer.elapsed();
    EXPECT_EQ(copy->toPlainText(), document->toPlainText());
    EXPECT_LT(writeMs, 5000);  // tens of milliseconds on a quiet machine; a guard, not a measure
    EXPECT_LT(readMs, 5000);
    std::printf("100,000 characters: write %lld ms, read %lld ms\n", writeMs, readMs);
}

}  // namespace
}  // namespace qb
