// What the item pane of a news window shows, worked out without a window: the text a reader of
// each kind of body sees, the side panes, the search hits, the copy log read into ranges and
// colours, and the runs of format over the text. The copy log's writer.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <limits>
#include <optional>

#include "news/agency_items.h"
#include "news/news_copy_log.h"
#include "news/news_item.h"
#include "news/news_item_view.h"
#include "platform/files/file_attributes.h"
#include "support/growth_timing.h"
#include "support/test_support.h"

namespace qb {
namespace {

using test::FixturePath;
using test::ReadBytes;
using test::ScratchDir;
using test::WriteBytes;

NewsItemView View(const QString& fixture) {
    XmlDocument document;
    EXPECT_TRUE(LoadNewsFile(document, FixturePath(QStringLiteral("news/") + fixture))) << fixture.toStdString();
    return ReadNewsItemView(document);
}

TEST(NewsItemViewText, EachKindOfBodyGivesTheTextAReaderSees) {
    const struct {
        const char* fixture;
        const char* text;
    } cases[] = {
        // Two NITF paragraphs: one break between, none after the last.
        {"nitf_storm.xml", "A STORM warning covers the whole coast until Sunday.\r\nFerries stay in port."},
        // XHTML with a head: the body's paragraphs only.
        {"view/xhtml_with_head.xml", "First paragraph.\r\nSecond paragraph."},
        // XHTML without a head: no tag of it shows.
        {"view/xhtml_without_head.xml", "Only paragraph."},
        // A p with an attribute is a paragraph; an empty p an empty line; references are their
        // characters; organisations and other inline elements keep their words in the sentence;
        // the source's breaks and tabs between paragraphs vanish.
        {"view/nitf_marks.xml",
         "Tom & Jerry's port <deal>.\r\n\r\nShares of Acme Docks rose, said Ann.\r\nDeep Org stays.\r\nGulls Sea Co cheered."},
    };
    for (const auto& c : cases) {
        const NewsItemView view = View(QLatin1String(c.fixture));
        EXPECT_TRUE(view.hasBody) << c.fixture;
        EXPECT_EQ(view.text, QString::fromUtf8(c.text)) << c.fixture;
    }
    // One of each shape real agencies send: paragraphs straight in the data content with the
    // source's indentation and an accent written decomposed, under a wrong encoding label; an
    // indented XHTML document in real ISO-8859-1; HTML in character data, in Greek; NITF
    // paragraphs inside a block, among inline elements.
    for (const test::AgencyItem& item : test::kAgencyItems) {
        const NewsItemView view = View(QStringLiteral("agency/") + QLatin1String(item.file));
        EXPECT_EQ(view.text, QString::fromUtf8(item.text)) << item.file;
    }
}

TEST(NewsItemViewText, SidePanesAndIdentifier) {
    const NewsItemView view = View(QStringLiteral("view/nitf_marks.xml"));
    EXPECT_EQ(view.identifier, QStringLiteral("urn:wire:2006:0416:harbour"));
    // A property without FormalName gives a line starting with "=".
    EXPECT_EQ(view.locations, QStringLiteral("City=Brest\r\n=Bretagne"));
    // Name, its source and value, the alt-code's; an empty line between organisations; an
    // organisation without a value has its name alone; one deeper than a paragraph is not listed.
    EXPECT_EQ(view.organizations, QStringLiteral("Acme Docks\r\nisin=FR0001\r\nticker=ACD\r\n\r\nSea Co"));
    // Organisations of paragraphs inside a block, one without any identifier: no line ends in "=".
    EXPECT_EQ(View(QStringLiteral("agency/nitf_block_inline.xml")).organizations,
              QStringLiteral("Harbour Works\r\nisin=NL0001\r\n\r\nSea Lines"));

    const NewsItemView none = View(QStringLiteral("no_body_storm.xml"));
    EXPECT_FALSE(none.hasBody);
    EXPECT_TRUE(none.text.isEmpty());
    EXPECT_TRUE(none.organizations.isEmpty());
    EXPECT_TRUE(none.identifier.isEmpty());
}

// The text of small bodies: what each kind of markup leaves.
TEST(NewsItemViewText, MarkupOfEachKindLeavesItsText) {
    const struct {
        const char* what;
        const char* body;  // the data content of an item, as written in the file
        const char* text;
    } cases[] = {
        {"plain text: an empty line ends a paragraph", "\n   One line\n   goes on.\n\n   Two.\n", "One line goes on.\r\nTwo."},
        {"plain character data", "<![CDATA[ a <= b\n  and c ]]>", "a <= b and c"},
        {"HTML paragraphs left open", "<![CDATA[<p>One<p>Two<P></P>]]>", "One\r\nTwo"},
        {"HTML line breaks in and out of paragraphs", "<![CDATA[a<br>b<BR/><br>c]]>", "a\r\nb\r\n\r\nc"},
        {"HTML references", "<![CDATA[<p>&eacute;t&eacute; &#233; &#xE9; &#150; &apos; &bogus; AT&T</p>]]>",
         "\u00e9t\u00e9 \u00e9 \u00e9 \u2013 ' &bogus; AT&T"},
        {"HTML comments, scripts, styles and heads hide", "<![CDATA[<html><head><title>T</title><style>p{}</style>"
                                                           "</head><body><!-- c --><script>x<y</script><p>Text</p>]]>",
         "Text"},
        {"a head left open hides nothing after it", "<![CDATA[<head><meta charset=x><p>Text]]>", "Text"},
        {"attributes may hold a >", "<![CDATA[<p title=\"a>b\">Text</p>]]>", "Text"},
        {"blocks and cells are paragraphs", "<div><ul><li>one</li><li>two</li></ul><table><tr><td>c1</td><td>c2</td>"
                                            "</tr></table></div>",
         "one\r\ntwo\r\nc1\r\nc2"},
        {"a paragraph of blanks is an empty line, none at the ends", "<p> </p><p>a</p><p>\u00a0</p><p>b</p><p/>",
         "a\r\n\r\nb"},
    };
    for (const auto& c : cases) {
        XmlDocument document;
        ASSERT_TRUE(document.loadXML(
            QStringLiteral("<NewsML><NewsItem><NewsComponent><NewsComponent><ContentItem><DataContent>%1</DataContent>"
                           "</ContentItem></NewsComponent></NewsComponent></NewsItem></NewsML>")
                .arg(QString::fromUtf8(c.body))))
            << c.what;
        EXPECT_EQ(ReadNewsItemView(document).text, QString::fromUtf8(c.text)) << c.what;
    }
}

// Bodies made to trip a reader that looks over the rest of the text for each piece of it: eight
// times the body takes about eight times as long to read, however it is made. The parse is timed
// with the reading, and the small run is held to five milliseconds: some bodies are read so fast
// that eight times an input of twenty would pass the parser's limit on one text (10 MB).
TEST(NewsItemViewText, HostileBodiesAreReadInTimeLinearInTheirLength) {
    const struct {
        const char* what;
        const char* head;  // once, before the repeated piece
        const char* piece;
        const char* tail;
    } cases[] = {
        {"bare ampersands in HTML", "<![CDATA[<p>", "&", "]]>"},
        {"references never closed", "<![CDATA[<p>", "&amp &#233 ", "]]>"},
        {"a lone < and end tags", "<![CDATA[<p>", "< </b>a<br>", "]]>"},
        {"paragraphs and blocks left open", "<![CDATA[", "<p>a<div>b ", "]]>"},
        {"hidden elements never closed", "<![CDATA[<p>a", "<script>x<style>", "]]>"},
        {"comments never closed", "<![CDATA[<p>a", "<!-- <! x", "]]>"},
        {"XML paragraphs and breaks", "", "<p>a<br/>&amp; b</p>", ""},
    };
    for (const auto& c : cases) {
        const auto reading = [&](long long pieces) {
            const QString item = QStringLiteral("<NewsML><NewsItem><NewsComponent><NewsComponent><ContentItem>"
                                                "<DataContent>%1</DataContent></ContentItem></NewsComponent>"
                                                "</NewsComponent></NewsItem></NewsML>")
                                     .arg(QString::fromUtf8(c.head) + QString::fromUtf8(c.piece).repeated(pieces) +
                                          QString::fromUtf8(c.tail));
            bool loaded = true;
            const double ms = test::QuickestMilliseconds([&] {
                XmlDocument document;
                loaded = document.loadXML(item) && loaded;
                ReadNewsItemView(document);
            });
            if (loaded)
                return ms;
            ADD_FAILURE() << c.what << ": no item of " << pieces << " pieces";
            return std::numeric_limits<double>::infinity();  // ends the measure
        };
        const test::Growth growth = test::MeasureEightfold(reading, 1000, 5.0);
        EXPECT_TRUE(test::GrowsLinearly(growth)) << c.what << ": " << growth;
    }
}

TEST(NewsHits, OverlappingFindsCaseAndComposedAccents) {
    const auto starts = [](const QList<TextMatch>& hits) {
        QList<int> found;
        for (const TextMatch& hit : hits)
            found.append(hit.start);
        return found;
    };
    EXPECT_EQ(starts(FindNewsHits(QStringLiteral("xaaaay"), QStringLiteral("aa"), false)), QList<int>({1, 2, 3}));
    EXPECT_EQ(starts(FindNewsHits(QStringLiteral("xaaaay"), QStringLiteral("AA"), false)), QList<int>({1, 2, 3}));
    EXPECT_TRUE(FindNewsHits(QStringLiteral("xaaaay"), QStringLiteral("AA"), true).isEmpty());
    EXPECT_TRUE(FindNewsHits(QStringLiteral("xaaaay"), QString(), false).isEmpty());
    // Positions count a line break as two characters, as the pane does.
    EXPECT_EQ(starts(FindNewsHits(QStringLiteral("ab\r\nab"), QStringLiteral("b"), true)), QList<int>({1, 5}));
    // A typed accent finds one written decomposed, and the hit covers both written characters.
    EXPECT_EQ(FindNewsHits(QStringLiteral("in Montre\u0301al."), QStringLiteral("montr\u00e9al"), false),
              QList<TextMatch>({{3, 9}}));
    EXPECT_EQ(FindNewsHits(QStringLiteral("in Montr\u00e9al."), QStringLiteral("Montre\u0301al"), true),
              QList<TextMatch>({{3, 8}}));
}

TEST(NewsTextRuns, OverlappingHitsAreOneBoldRunAndTheLaterColourWins) {
    using C = NewsTextColour;
    // Hits at 1, 2, 3 of length 2 make 1..5 bold; a copy of 0..3 in part, then 2..4 whole, then
    // the later part copy 3..4 over it.
    const QList<NewsTextRun> runs = NewsTextRuns(
        8, {{1, 2}, {2, 2}, {3, 2}}, {{0, 3, C::Partial}, {2, 2, C::Whole}, {3, 1, C::Partial}});
    const QList<NewsTextRun> expected = {{0, 1, false, C::Partial}, {1, 1, true, C::Partial}, {2, 1, true, C::Whole},
                                         {3, 1, true, C::Partial}, {4, 1, true, C::Text},     {5, 3, false, C::Text}};
    EXPECT_EQ(runs, expected);
    // A whole copy after part copies colours everything whole.
    EXPECT_EQ(NewsTextRuns(4, {}, {{0, 2, C::Partial}, {0, 4, C::Whole}}),
              QList<NewsTextRun>({{0, 4, false, C::Whole}}));
    EXPECT_TRUE(NewsTextRuns(0, {{0, 1}}, {}).isEmpty());
}

TEST(NewsCopyLogRead, RangeAndWholeLinesInFileOrder) {
    const NewsCopyLogView log =
        ReadNewsCopyLogView("0 5\\Ann 15/04/2006 10:31:00\r\n\r\nAnn 15/04/2006 10:36:00\r\n", 20);
    EXPECT_EQ(log.text, QStringLiteral("Ann 15/04/2006 10:31:00\r\nAnn 15/04/2006 10:36:00"));
    EXPECT_EQ(log.ranges, QList<NewsCopiedRange>({{0, 5, QStringLiteral("Ann 15/04/2006 10:31:00")}}));
    EXPECT_EQ(log.colourings,
              QList<NewsColouring>({{0, 5, NewsTextColour::Partial}, {0, 20, NewsTextColour::Whole}}));

    const NewsCopyLogView empty = ReadNewsCopyLogView(QByteArray(), 20);
    EXPECT_TRUE(empty.text.isEmpty());
    EXPECT_TRUE(empty.colourings.isEmpty());
}

TEST(NewsCopyLogRead, NumbersAreTakenIntoTheText) {
    const struct {
        const char* line;
        int start, end;
    } cases[] = {
        {"12 5\\d", 12, 17},
        {"18 50\\d", 18, 20},       // beyond the end: cut at the end
        {"90 4\\d", 20, 20},        // a start beyond the end: an empty range at the end
        {"-3 4\\d", 0, 4},          // a negative number counts 0
        {"x y\\d", 0, 0},           // no numbers
        {"2.5 3.5\\d", 2, 6},       // halves to even
        {"1e30 1e30\\d", 20, 20},   // too large for any text
        {" 7 2\\d", 0, 20},         // a blank first: no start; the length reads "7 2" as 72
    };
    for (const auto& c : cases) {
        const NewsCopyLogView log = ReadNewsCopyLogView(c.line, 20);
        ASSERT_EQ(log.ranges.size(), 1) << c.line;
        EXPECT_EQ(log.ranges[0].start, c.start) << c.line;
        EXPECT_EQ(log.ranges[0].end, c.end) << c.line;
    }
    // No blank before the backslash: shown, nothing coloured; the description is Windows-1252.
    const NewsCopyLogView odd = ReadNewsCopyLogView("5\\Ren\xe9", 20);
    EXPECT_EQ(odd.text, QStringLiteral("Ren\u00e9"));
    EXPECT_TRUE(odd.ranges.isEmpty());
    EXPECT_TRUE(odd.colourings.isEmpty());
}

TEST(NewsCopyLogWrite, LinesAreAppendedWholeInWindows1252) {
    ScratchDir scratch;
    const QString item = scratch.Path(QStringLiteral("item.xml"));
    const QDateTime when(QDate(2006, 4, 15), QTime(10, 31, 7));
    std::optional<test::DefaultLocaleScope> french(std::in_place, QLocale(QLocale::French, QLocale::France));
    EXPECT_EQ(NewsRangeLogLine(12, 5, QStringLiteral("Ren\u00e9"), when), QStringLiteral("12 5\\Ren\u00e9 15/04/2006 10:31:07"));
    EXPECT_TRUE(AppendNewsCopyLog(item, NewsRangeLogLine(12, 5, QStringLiteral("Ren\u00e9"), when)));
    EXPECT_TRUE(AppendNewsCopyLog(item, NewsWholeLogLine(QStringLiteral("Ren\u00e9"), when)));
    french.reset();
    EXPECT_EQ(ReadBytes(item + QStringLiteral(".log")),
              QByteArray("12 5\\Ren\xe9 15/04/2006 10:31:07\r\nRen\xe9 15/04/2006 10:31:07\r\n"));
    EXPECT_EQ(ReadNewsCopyState(item), NewsCopyState::Whole);

    // A read-only log and a log that cannot be opened are not written, and say why.
    ASSERT_TRUE(SetReadOnly(item + QStringLiteral(".log"), true));
    QString error;
    EXPECT_FALSE(AppendNewsCopyLog(item, QStringLiteral("x"), &error));
    EXPECT_FALSE(error.isEmpty());
    const QString blocked = scratch.Path(QStringLiteral("blocked.xml"));
    QDir().mkpath(blocked + QStringLiteral(".log"));
    EXPECT_FALSE(AppendNewsCopyLog(blocked, QStringLiteral("x")));
}

}  // namespace
}  // namespace qb
