/*
 * Tests story search against one parsed story. The fixture hands MakeStorySearchQuery's result,
 * built from the text, scope, operator and case flag, to StoryMatches along with the document's
 * root element, so each answer shows which fields a scope reads. Other tests cover the text
 * StorySearchText gathers, how a query splits and folds its words, why an empty text selects every
 * story, and how SearchHistoryAfter orders, trims and caps past searches.
 */
#include <gtest/gtest.h>

#include "library/story_search.h"
#include "platform/xml/xml_document.h"

namespace qb {
namespace {

// A story whose fields each hold a word of their own, so that a search shows which fields it read.
const QString kStory = QStringLiteral(
    "<Story>"
    "<Metadata>"
    "<Author Name=\"Author\">Jane Writer</Author>"
    "<Publication Name=\"Publication\">Daily Courier</Publication>"
    "<CreationDate Name=\"Created\">01/02/2026</CreationDate><CreationTime>09:15</CreationTime>"
    "<LastSaveDate Name=\"Saved\">03/04/2026</LastSaveDate><LastSaveTime>10:20</LastSaveTime>"
    "<LastSaveAuthor>Lastsaver</LastSaveAuthor>"
    "<Keywords><Keyword>harbour</Keyword></Keywords>"
    "</Metadata>"
    "<Body><TextBox6 CharCount=\"40\">The annual report on <b>a red car</b>.<note>noted</note></TextBox6></Body>"
    "<Images><ImageBag><Image href=\"file:///p/a.jpg\"/><Caption>Lighthouse</Caption><Credit>Snapper</Credit>"
    "<IPTCKeywords>seagull</IPTCKeywords></ImageBag></Images>"
    "</Story>");

class StorySearchTest : public ::testing::Test {
protected:
    // Each test gets its own fixture and so a freshly parsed story; if parsing fails, the test
    // stops here instead of searching an empty document.
    void SetUp() override { ASSERT_TRUE(document_.loadXML(kStory)); }

    // By default the search reads every field for the text as one expression and ignores case,
    // which is what most cases below need.
    bool Finds(const QString& text, SearchScope scope = SearchScope::AllFields,
               SearchOperator op = SearchOperator::ExactExpression, bool matchCase = false) const {
        return StoryMatches(document_.documentElement(), MakeStorySearchQuery(text, scope, op, matchCase));
    }

    XmlDocument document_;
};

TEST_F(StorySearchTest, EachScopeReadsItsOwnFieldsOnly) {
    struct Case {
        const char* word;
        bool all, metadata, story, images;
    };
    // The four flags give the expected answer for all fields, metadata, story text and image
    // fields, in that order. A word found by all fields and by exactly one other scope belongs to
    // that scope alone.
    const Case cases[] = {
        {"Jane", true, true, false, false},        // metadata
        {"harbour", true, true, false, false},     // a keyword list, no Name attribute
        {"annual", true, false, true, false},      // story text
        {"noted", true, false, true, false},       // a note in the text
        {"Lighthouse", true, false, false, true},  // caption
        {"Snapper", true, false, false, true},     // credit
        {"seagull", true, false, false, true},     // IPTC keywords
        // When and by whom the story was created and saved is never searched.
        {"Lastsaver", false, false, false, false},
        {"03/04/2026", false, false, false, false},
        {"09:15", false, false, false, false},
    };
    for (const Case& c : cases) {
        const QString word = QString::fromLatin1(c.word);
        // The same word goes through every scope, so a field read by the wrong scope fails on that
        // word's line.
        EXPECT_EQ(Finds(word, SearchScope::AllFields), c.all) << c.word;
        EXPECT_EQ(Finds(word, SearchScope::Metadata), c.metadata) << c.word;
        EXPECT_EQ(Finds(word, SearchScope::StoryText), c.story) << c.word;
        EXPECT_EQ(Finds(word, SearchScope::ImageFields), c.images) << c.word;
    }
}

TEST_F(StorySearchTest, TheSearchTextOfAStoryKeepsTheDocumentWhole) {
    const XmlNode root = document_.documentElement();
    // The expected text shows how it is built: the metadata words run together and are closed by a
    // line break. Each image field is then followed by a line break, and those fields appear once
    // more run together at the end.
    const QString text = StorySearchText(root, SearchScope::AllFields);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Jane WriterDaily Courierharbour\r\n"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("Lighthouse\r\nSnapper\r\nseagull\r\nLighthouseSnapperseagull")));
    // The row of the story still reads every element after the search.
    EXPECT_FALSE(root.selectSingleNode(QStringLiteral("Metadata/LastSaveAuthor")).isNull());
}

TEST_F(StorySearchTest, OperatorsCaseAndWordsInsideWords) {
    struct Case {
        const char* text;
        SearchOperator op;
        bool matchCase;
        bool found;
    };
    const Case cases[] = {
        {"red car", SearchOperator::ExactExpression, false, true},
        {"red  car", SearchOperator::ExactExpression, false, false},  // the inner blanks stay as typed
        {"car red", SearchOperator::ExactExpression, false, false},
        {"car red", SearchOperator::AllWords, false, true},
        {"red bus", SearchOperator::AllWords, false, false},
        {"red bus", SearchOperator::AnyWord, false, true},
        {"van bus", SearchOperator::AnyWord, false, false},
        {"port", SearchOperator::ExactExpression, false, true},  // inside "report"
        {"RED CAR", SearchOperator::ExactExpression, false, true},
        {"RED CAR", SearchOperator::ExactExpression, true, false},
        {"red car", SearchOperator::ExactExpression, true, true},
        {"  red car  ", SearchOperator::ExactExpression, true, true},  // blanks around do not count
        // Two blanks in a row give no word that matches every story.
        {"van  bus", SearchOperator::AnyWord, false, false},
        {"red  car", SearchOperator::AllWords, false, true},
        {"red  bus", SearchOperator::AllWords, false, false},
    };
    // Every case searches all fields; the message names the text, the operator as a number and the
    // case flag, so the failing row can be found.
    for (const Case& c : cases)
        EXPECT_EQ(Finds(QString::fromLatin1(c.text), SearchScope::AllFields, c.op, c.matchCase), c.found)
            << c.text << " op " << static_cast<int>(c.op) << " case " << c.matchCase;
}

TEST(StorySearchQueryTest, WordsOfTheSearchText) {
    // With case ignored, the outer blanks are trimmed and the words upper-cased. The two inner
    // blanks split into an empty word between RED and CAR, and that empty word does not make the
    // query select all.
    const StorySearchQuery folded =
        MakeStorySearchQuery(QStringLiteral(" Red  car "), SearchScope::AllFields, SearchOperator::AnyWord, false);
    EXPECT_EQ(folded.words, (QStringList{QStringLiteral("RED"), QString(), QStringLiteral("CAR")}));
    EXPECT_FALSE(folded.SelectsAll());
    const StorySearchQuery kept =
        MakeStorySearchQuery(QStringLiteral("Red"), SearchScope::AllFields, SearchOperator::AnyWord, true);
    // With case kept, the word stays exactly as typed.
    EXPECT_EQ(kept.words, QStringList{QStringLiteral("Red")});
    // A null text and a text of blanks alone both reduce to a single empty word, and that query
    // reports SelectsAll.
    for (const QString& empty : {QString(), QStringLiteral("   ")}) {
        const StorySearchQuery all = MakeStorySearchQuery(empty, SearchScope::Metadata, SearchOperator::AllWords, false);
        EXPECT_EQ(all.words, QStringList{QString()});
        EXPECT_TRUE(all.SelectsAll());
    }
}

TEST_F(StorySearchTest, AnEmptySearchTextSelectsEveryStory) {
    XmlDocument bare;
    ASSERT_TRUE(bare.loadXML(QStringLiteral("<Story/>")));
    const StorySearchQuery all = MakeStorySearchQuery(QString(), SearchScope::Metadata, SearchOperator::AllWords, false);
    // A story with no fields still matches the empty query. Jane, a metadata word, is not found
    // when only the story text is read.
    EXPECT_TRUE(StoryMatches(bare.documentElement(), all));
    EXPECT_FALSE(Finds(QStringLiteral("Jane"), SearchScope::StoryText));
}

TEST(SearchHistoryTest, NewestFirstOnceTrimmedAndAtMostTen) {
    QStringList history{QStringLiteral("b"), QStringLiteral("a")};
    // An entry already present moves to the front instead of being added twice.
    history = SearchHistoryAfter(history, QStringLiteral("a"));
    EXPECT_EQ(history, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    // Outer blanks are trimmed, so " c " and "c" are one entry, kept at the front.
    history = SearchHistoryAfter(history, QStringLiteral("  c "));
    history = SearchHistoryAfter(history, QStringLiteral("c"));
    EXPECT_EQ(history, (QStringList{QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("b")}));
    // A blank text leaves the history unchanged.
    history = SearchHistoryAfter(history, QStringLiteral("   "));
    EXPECT_EQ(history.size(), 3);
    EXPECT_EQ(SearchHistoryAfter(history, QStringLiteral("C")).first(), QStringLiteral("C"));  // case counts

    QStringList full;
    // Eleven searches, 1 to 11, leave 11 first and push the oldest, 1, out, so the last entry kept
    // is 2.
    for (int i = 1; i <= 11; ++i)
        full = SearchHistoryAfter(full, QString::number(i));
    ASSERT_EQ(full.size(), kSearchHistoryLimit);
    EXPECT_EQ(full.first(), QStringLiteral("11"));
    EXPECT_EQ(full.last(), QStringLiteral("2"));
}

}  // namespace
}  // namespace qb
