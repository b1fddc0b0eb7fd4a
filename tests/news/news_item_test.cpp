// Reading NewsML agency items: the fields of the list, the body the search reads, safe parsing
// and the encodings agency feeds really use.

#include <gtest/gtest.h>

#include "news/news_item.h"
#include "support/test_support.h"

namespace qb {
namespace {

using test::FixturePath;

// The load check uses EXPECT rather than ASSERT, so a failed load reports the fixture name and
// still returns whatever ReadNewsItem makes of the document.
NewsItem Read(const char* fixture) {
    XmlDocument document;
    EXPECT_TRUE(LoadNewsFile(document, FixturePath(QStringLiteral("news/") + QLatin1String(fixture)))) << fixture;
    return ReadNewsItem(document);
}

QString BodyText(const char* fixture) {
    XmlDocument document;
    EXPECT_TRUE(LoadNewsFile(document, FixturePath(QStringLiteral("news/") + QLatin1String(fixture))));
    // simplified() collapses whitespace, and paragraphs with no whitespace between them run
    // together, as in "until Sunday.Ferries" below.
    return NewsBodyNode(document).text().simplified();
}

TEST(NewsItemFields, NitfItemGivesEveryColumn) {
    const NewsItem item = Read("nitf_storm.xml");
    EXPECT_EQ(item.rawDate, QStringLiteral("20060415T103000+0000"));
    // Priority and revision come back as integers, while the word count stays a string.
    EXPECT_EQ(item.priority, 2);
    EXPECT_EQ(item.revision, 10);
    EXPECT_EQ(item.status, QStringLiteral("Usable"));
    EXPECT_EQ(item.headline, QStringLiteral("Coastal towns brace for the weekend"));
    EXPECT_EQ(item.slugLine, QStringLiteral("WEATHER-COAST"));
    EXPECT_EQ(item.category, QStringLiteral("WEA"));
    EXPECT_EQ(item.wordCount, QStringLiteral("312"));
    // The body content only, not the NITF head.
    EXPECT_EQ(BodyText("nitf_storm.xml"),
              QStringLiteral("A STORM warning covers the whole coast until Sunday.Ferries stay in port."));
}

TEST(NewsItemFields, NewsLinesOneComponentDeeperAndTheFirstLinesWin) {
    const NewsItem deeper = Read("xhtml_head_deeper.xml");
    EXPECT_EQ(deeper.headline, QStringLiteral("Council votes on the harbour budget"));
    EXPECT_EQ(deeper.slugLine, QStringLiteral("POLITICS-HARBOUR"));
    EXPECT_EQ(deeper.category, QStringLiteral("POL"));
    EXPECT_EQ(deeper.priority, 4);
    EXPECT_TRUE(deeper.wordCount.isEmpty());

    // When news lines appear at more than one depth, the first ones in the document supply the
    // headline and the slug line, so "OUTER" wins here.
    const NewsItem both = Read("xhtml_no_head.xml");
    EXPECT_EQ(both.headline, QStringLiteral("First lines win"));
    EXPECT_EQ(both.slugLine, QStringLiteral("OUTER"));
}

// Headlines and slug lines as the source's readers see them: one line, whatever the file's
// indentation, character data or encoding.
TEST(NewsItemFields, NewsLinesAreOneLine) {
    const struct {
        const char* fixture;
        const char* headline;
        const char* slugLine;
    } cases[] = {
        {"agency/indented_utf8_as_latin1.xml", "Snow closes the road to Montr\u00e9al", "SNOW-ROAD"},
        {"agency/xhtml_latin1.xml", "F\u00eate \u00e0 Gen\u00e8ve", ""},
        {"agency/greek_cdata_html.xml", "\u03a3\u03b5\u03b9\u03c3\u03bc\u03cc\u03c2 \u03c3\u03c4\u03b7\u03bd "
                                        "\u039a\u03c1\u03ae\u03c4\u03b7", ""},
    };
    // Each fixture carries a different source encoding or layout, yet every case expects
    // single-line text. An empty slug line means the item has none.
    for (const auto& c : cases) {
        const NewsItem item = Read(c.fixture);
        EXPECT_EQ(item.headline, QString::fromUtf8(c.headline)) << c.fixture;
        EXPECT_EQ(item.slugLine, QString::fromUtf8(c.slugLine)) << c.fixture;
    }
}

TEST(NewsItemFields, OnlyNewsMlOneFilesAreItems) {
    const struct {
        const char* fixture;
        bool item;
    } cases[] = {{"nitf_storm.xml", true}, {"agency/greek_cdata_html.xml", true},
                 {"agency/g2_item.xml", false}, {"agency/nitf_alone.xml", false}};
    for (const auto& c : cases) {
        XmlDocument document;
        ASSERT_TRUE(LoadNewsFile(document, FixturePath(QStringLiteral("news/") + QLatin1String(c.fixture))));
        EXPECT_EQ(IsNewsMl1Item(document), c.item) << c.fixture;
    }
}

// With no fields present, the integers stay 0 and the strings stay empty, never null markers or
// placeholders.
TEST(NewsItemFields, MissingFieldsKeepTheirDefaults) {
    const NewsItem item = Read("missing_fields.xml");
    EXPECT_TRUE(item.rawDate.isEmpty());
    EXPECT_EQ(item.priority, 0);
    EXPECT_EQ(item.revision, 0);
    EXPECT_TRUE(item.status.isEmpty());
    EXPECT_TRUE(item.headline.isEmpty());
    EXPECT_TRUE(item.slugLine.isEmpty());
    EXPECT_TRUE(item.category.isEmpty());
    EXPECT_TRUE(item.wordCount.isEmpty());
}

TEST(NewsItemFields, PriorityIsTheLeadingNumberWithinSixteenBits) {
    const struct {
        const char* formalName;
        int priority;
    } cases[] = {{"2", 2}, {"2.5", 2}, {"3.5", 4}, {"7 (routine)", 7}, {"urgent", 0}, {"70000", 0}, {"", 0}};
    for (const auto& c : cases) {
        XmlDocument document;
        // The document is loaded with loadXML directly, bypassing LoadNewsFile, so only the
        // priority reading is tested.
        ASSERT_TRUE(document.loadXML(QStringLiteral("<NewsML><NewsEnvelope><Priority FormalName=\"%1\"/></NewsEnvelope></NewsML>")
                                         .arg(QLatin1String(c.formalName))));
        EXPECT_EQ(ReadNewsItem(document).priority, c.priority) << c.formalName;
    }
}

TEST(NewsItemFields, StatusesAreExactAndCaseSensitive) {
    EXPECT_EQ(NewsStatusOf(Read("status_Embargoed.xml").status), NewsStatus::Embargoed);
    EXPECT_EQ(NewsStatusOf(Read("status_Withheld.xml").status), NewsStatus::Withheld);
    EXPECT_EQ(NewsStatusOf(Read("status_Canceled.xml").status), NewsStatus::Canceled);
    // The lower-case "embargoed" maps to None, and so does "Usable", which has no status of its
    // own.
    EXPECT_EQ(NewsStatusOf(Read("status_embargoed.xml").status), NewsStatus::None);
    EXPECT_EQ(NewsStatusOf(Read("nitf_storm.xml").status), NewsStatus::None);
}

TEST(NewsItemBody, XhtmlBodyIsTheElementAfterTheHeadOrTheRootWithoutHead) {
    EXPECT_EQ(BodyText("xhtml_head_deeper.xml"), QStringLiteral("The council met late into the night."));
    EXPECT_EQ(BodyText("xhtml_no_head.xml"), QStringLiteral("Storm of applause at the final whistle."));
    XmlDocument document;
    ASSERT_TRUE(LoadNewsFile(document, FixturePath(QStringLiteral("news/no_body_storm.xml"))));
    // An item with no body yields a null node, not an empty element.
    EXPECT_TRUE(NewsBodyNode(document).isNull());
    // Data content holding text first: the data content itself is the body.
    ASSERT_TRUE(document.loadXML(QStringLiteral("<NewsML><NewsItem><NewsComponent><NewsComponent><ContentItem><DataContent>"
                                                "plain <b>words</b></DataContent></ContentItem></NewsComponent>"
                                                "</NewsComponent></NewsItem></NewsML>")));
    // text() joins the text of descendant elements, so "plain <b>words</b>" reads "plain words".
    EXPECT_EQ(NewsBodyNode(document).text(), QStringLiteral("plain words"));
}

TEST(NewsItemSafety, ExternalEntityAndDocumentTypeAreNeitherFetchedNorExpanded) {
    XmlDocument document;
    ASSERT_TRUE(LoadNewsFile(document, FixturePath(QStringLiteral("news/external_entity.xml"))));
    const NewsItem item = ReadNewsItem(document);
    // "root:" would appear only if the entity's target were read into the document. Text before
    // the entity reference and the date must still come through.
    EXPECT_FALSE(item.headline.contains(QStringLiteral("root:")));
    EXPECT_TRUE(item.headline.startsWith(QStringLiteral("Before"))) << item.headline.toStdString();
    EXPECT_FALSE(NewsBodyNode(document).text().contains(QStringLiteral("root:")));
    EXPECT_EQ(item.rawDate, QStringLiteral("20060416T070000+0000"));
}

TEST(NewsItemSafety, MalformedFileSaysWhereAndWhy) {
    XmlDocument document;
    EXPECT_FALSE(LoadNewsFile(document, FixturePath(QStringLiteral("news/malformed.xml"))));
    EXPECT_NE(document.parseError().errorCode, 0);
    EXPECT_EQ(document.parseError().line, 4);
    EXPECT_FALSE(document.parseError().reason.isEmpty());
}

// Agency feeds label their encodings carelessly; the headline must come out right every time.
TEST(NewsItemEncodings, EveryLabelReadsTheRightCharacters) {
    const QByteArray utf8Headline = "D\xC3\xA9" "c\xC3\xA8" "s";  // "Décès" in UTF-8
    const QByteArray latinHeadline = "D\xE9" "c\xE8" "s";         // the same in Latin-1
    // Each case prefixes the same minimal item with its own declaration. A byte-order mark goes
    // before the declaration.
    auto item = [](const QByteArray& declaration, const QByteArray& headline) {
        return declaration + "<NewsML><NewsItem><NewsComponent><NewsLines><HeadLine>" + headline +
               "</HeadLine></NewsLines></NewsComponent></NewsItem></NewsML>";
    };
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"declared ISO-8859-1, holding UTF-8", item("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", utf8Headline)},
        {"declared ISO-8859-1, holding Latin-1", item("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", latinHeadline)},
        {"declared utf8", item("<?xml version='1.0' encoding='utf8'?>", utf8Headline)},
        {"no declaration", item("", utf8Headline)},
        {"byte-order mark", "\xEF\xBB\xBF" + item("<?xml version=\"1.0\"?>", utf8Headline)},
        {"byte-order mark, declared ISO-8859-1", "\xEF\xBB\xBF" + item("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", utf8Headline)},
    };
    for (const auto& c : cases) {
        XmlDocument document;
        ASSERT_TRUE(LoadNewsBytes(document, c.bytes, QStringLiteral("item.xml"))) << c.name;
        // All six cases, whatever the label and the bytes, must decode to the same headline.
        EXPECT_EQ(ReadNewsItem(document).headline, QStringLiteral("Décès")) << c.name;
    }
    // Only a declared ISO-8859-1 item whose bytes form UTF-8 multibyte sequences counts as
    // mislabelled. Pure ASCII and true Latin-1 bytes, such as a lone E9, are not.
    EXPECT_TRUE(IsMislabelledUtf8(item("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", utf8Headline)));
    EXPECT_FALSE(IsMislabelledUtf8(item("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", "plain")));
    EXPECT_FALSE(IsMislabelledUtf8(item("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", latinHeadline)));
}

}  // namespace
}  // namespace qb
