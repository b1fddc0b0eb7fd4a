// What the item pane of a news window shows, worked out without a window: the body's markup in
// its fixed form, the text the replacement table leaves, the side panes, the search hits, the copy
// log read into ranges and colours, and the runs of format over the text. The copy log's writer.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "news/news_body_text.h"
#include "news/news_copy_log.h"
#include "news/news_item.h"
#include "news/news_item_view.h"
#include "platform/files/file_attributes.h"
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

TEST(NewsItemViewText, EachKindOfBodyGivesItsExactText) {
    const struct {
        const char* fixture;
        const char* text;
    } cases[] = {
        // Two NITF paragraphs: one break between, the last paragraph's break taken off.
        {"nitf_storm.xml", "A STORM warning covers the whole coast until Sunday.\r\nFerries stay in port."},
        // XHTML with a head: the body's start tag carries the inherited declaration and goes.
        {"view/xhtml_with_head.xml", "First paragraph.\r\nSecond paragraph."},
        // XHTML without a head: the html element whole; the inner body tag has no declaration and stays.
        {"view/xhtml_without_head.xml", "<body>Only paragraph."},
        // A p with an attribute keeps its start tag; an empty p is a break; an ampersand stays a
        // reference; an organisation of a paragraph is gone, a deeper one stays; source breaks
        // and tabs vanish.
        {"view/nitf_marks.xml",
         "<p class=\"lead\">Tom &amp; Jerry's port &lt;deal&gt;.\r\n\r\nShares of rose, said <person>Ann</person>.\r\n"
         "<em><org value=\"DE9\">Deep Org</org></em>stays.\r\nGulls cheered."},
    };
    for (const auto& c : cases) {
        const NewsItemView view = View(QLatin1String(c.fixture));
        EXPECT_TRUE(view.hasBody) << c.fixture;
        EXPECT_EQ(view.text, QString::fromUtf8(c.text)) << c.fixture;
    }
}

TEST(NewsItemViewText, SidePanesAndIdentifier) {
    const NewsItemView view = View(QStringLiteral("view/nitf_marks.xml"));
    EXPECT_EQ(view.identifier, QStringLiteral("urn:wire:2006:0416:harbour"));
    // A property without FormalName gives a line starting with "=".
    EXPECT_EQ(view.locations, QStringLiteral("City=Brest\r\n=Bretagne"));
    // Name, its source and value, the alt-code's; an empty line between organisations; a missing
    // attribute is empty.
    EXPECT_EQ(view.organizations, QStringLiteral("Acme Docks\r\nisin=FR0001\r\nticker=ACD\r\n\r\nSea Co\r\nwire="));

    const NewsItemView none = View(QStringLiteral("no_body_storm.xml"));
    EXPECT_FALSE(none.hasBody);
    EXPECT_TRUE(none.text.isEmpty());
    EXPECT_TRUE(none.organizations.isEmpty());
    EXPECT_TRUE(none.identifier.isEmpty());
}

TEST(NewsMarkupForm, FixedFormWhateverTheLibraryWouldWrite) {
    XmlDocument document;
    ASSERT_TRUE(document.loadXML(QStringLiteral(
        "<r xmlns='urn:d' xmlns:x='urn:x'><b><p a='1 &quot;q&quot; &amp; &lt;' x:k='v'></p><p>  </p>"
        "<c xmlns='urn:other'>t</c><!--n--><![CDATA[<raw>]]></b></r>")));
    const XmlNode b = document.documentElement().firstChild();
    // The outermost element declares the default namespace it inherits and the prefix its
    // descendants use only when it uses it itself; an element without children is "<p/>",
    // attributes are in double quotes with markup escaped; declarations below stay where written.
    EXPECT_EQ(NewsMarkup(b), QStringLiteral("<b xmlns=\"urn:d\"><p a=\"1 &quot;q&quot; &amp; &lt;\" x:k=\"v\"/><p>  </p>"
                                            "<c xmlns=\"urn:other\">t</c><!--n--><![CDATA[<raw>]]></b>"));
    EXPECT_EQ(NewsMarkup(b.firstChild()),
              QStringLiteral("<p xmlns=\"urn:d\" xmlns:x=\"urn:x\" a=\"1 &quot;q&quot; &amp; &lt;\" x:k=\"v\"/>"));
}

TEST(NewsMarkupForm, ReplacementTableRowsInOrder) {
    // "<p>" goes before "</p>" becomes a break, so "<p></p>" is one break; tags in another case stay.
    EXPECT_EQ(NewsBodyText(QStringLiteral("<body.content><p>a</p><P>b</P><p></p>\t\r\n<p>c</p>\r\n</body.content>")),
              QStringLiteral("a\r\n<P>b</P>\r\nc"));
    // Breaks come off the end before blanks do: blanks after the last paragraph keep its break.
    EXPECT_EQ(NewsBodyText(QStringLiteral("   <p> x </p>  ")), QStringLiteral("x \r\n"));
    EXPECT_EQ(NewsBodyText(QStringLiteral("   <p> x</p>")), QStringLiteral("x"));
    EXPECT_EQ(NewsBodyReplacements().size(), 12u);
}

TEST(NewsHits, OverlappingFindsAndCase) {
    EXPECT_EQ(FindNewsHits(QStringLiteral("xaaaay"), QStringLiteral("aa"), false), QList<int>({1, 2, 3}));
    EXPECT_EQ(FindNewsHits(QStringLiteral("xaaaay"), QStringLiteral("AA"), false), QList<int>({1, 2, 3}));
    EXPECT_TRUE(FindNewsHits(QStringLiteral("xaaaay"), QStringLiteral("AA"), true).isEmpty());
    EXPECT_TRUE(FindNewsHits(QStringLiteral("xaaaay"), QString(), false).isEmpty());
    // Positions count a line break as two characters, as the pane does.
    EXPECT_EQ(FindNewsHits(QStringLiteral("ab\r\nab"), QStringLiteral("b"), true), QList<int>({1, 5}));
}

TEST(NewsTextRuns, OverlappingHitsAreOneBoldRunAndTheLaterColourWins) {
    using C = NewsTextColour;
    // Hits at 1, 2, 3 of length 2 make 1..5 bold; a copy of 0..3 in part, then 2..4 whole, then
    // the later part copy 3..4 over it.
    const QList<NewsTextRun> runs = NewsTextRuns(
        8, {1, 2, 3}, 2, {{0, 3, C::Partial}, {2, 2, C::Whole}, {3, 1, C::Partial}});
    const QList<NewsTextRun> expected = {{0, 1, false, C::Partial}, {1, 1, true, C::Partial}, {2, 1, true, C::Whole},
                                         {3, 1, true, C::Partial}, {4, 1, true, C::Text},     {5, 3, false, C::Text}};
    EXPECT_EQ(runs, expected);
    // A whole copy after part copies colours everything whole.
    EXPECT_EQ(NewsTextRuns(4, {}, 0, {{0, 2, C::Partial}, {0, 4, C::Whole}}),
              QList<NewsTextRun>({{0, 4, false, C::Whole}}));
    EXPECT_TRUE(NewsTextRuns(0, {0}, 1, {}).isEmpty());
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
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    EXPECT_EQ(NewsRangeLogLine(12, 5, QStringLiteral("Ren\u00e9"), when), QStringLiteral("12 5\\Ren\u00e9 15/04/2006 10:31:07"));
    EXPECT_TRUE(AppendNewsCopyLog(item, NewsRangeLogLine(12, 5, QStringLiteral("Ren\u00e9"), when)));
    EXPECT_TRUE(AppendNewsCopyLog(item, NewsWholeLogLine(QStringLiteral("Ren\u00e9"), when)));
    QLocale::setDefault(previous);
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
