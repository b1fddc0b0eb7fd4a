// The row, preview and parse-error message of story files, read from small fixture stories.

#include <gtest/gtest.h>

#include "core/config_metadata_fields.h"
#include "library/story_summary.h"
#include "platform/prompts/scripted_prompts.h"
#include "support/test_support.h"
#include "texts/interface_texts.h"

namespace qb {
namespace {

using test::FixturePath;

XmlDocument Parsed(const QString& fixture) {
    XmlDocument document;
    EXPECT_TRUE(document.load(FixturePath(QStringLiteral("library/") + fixture))) << fixture.toStdString();
    return document;
}

StorySummary RowOf(const QString& fixture) {
    StorySummary row;
    SetStoryFileColumns(fixture, row);
    ReadStorySummary(Parsed(fixture), row);
    return row;
}

StorySummary Row(std::initializer_list<const char*> texts) {
    StorySummary row;
    int column = 0;
    for (const char* text : texts) row[column++] = QString::fromUtf8(text);
    return row;
}

TEST(StorySummaryTest, RowsOfFixtureStories) {
    gColdStoryName = QStringLiteral("Cold");
    struct Case {
        const char* fixture;
        StorySummary row;
    };
    const Case cases[] = {
        // Publication path with gaps, date and its sort key, two images, 7 characters padded.
        {"full_metadata.xml", Row({"full_metadata", "xml", "Daily/Sport/Rugby", "3/5/2024", "Brief", "2", "00007",
                                   "20240305"})},
        // No Publication: the path starts with "/"; a cold story has no sort key; an empty Form
        // and empty counts give nothing; six digits stay whole.
        {"cold_story.xml", Row({"cold_story", "xml", "/Local", "Cold", "", "0", "124456", ""})},
        // Without Metadata and Body only the name columns (images are counted only with Metadata).
        {"no_metadata_no_body.xml", Row({"no_metadata_no_body", "xml", "", "", "", "", "", ""})},
        // A date that is no date is shown as stored and sorts with the cold stories.
        {"not_a_date.xml", Row({"not_a_date", "xml", "", "next week", "", "0", "00000", ""})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        EXPECT_EQ(RowOf(QString::fromUtf8(c.fixture)).columns, c.row.columns);
    }
}

TEST(StorySummaryTest, ImagesAreCountedAsTheirXPathCountsThem) {
    const char* stories[] = {
        "<Story><Images><ImageBag><Image/><Image/></ImageBag><ImageBag><Caption/><Image/></ImageBag></Images>"
        "<Images><ImageBag><Image/></ImageBag></Images><ImageBag><Image/></ImageBag></Story>",
        "<Story xmlns='urn:other'><Images><ImageBag><Image/></ImageBag></Images></Story>",
        "<Story xmlns:p='urn:p'><p:Images><ImageBag><Image/></ImageBag></p:Images>"
        "<Images><ImageBag><Image xmlns='urn:x'/><p:Image/><Image/></ImageBag></Images></Story>",
        "<Story><Images><ImageBag>text<!--Image--><Image><Image/></Image></ImageBag></Images></Story>",
    };
    for (const char* story : stories) {
        SCOPED_TRACE(story);
        XmlDocument document;
        ASSERT_TRUE(document.loadXML(QString::fromUtf8(story)));
        const XmlNode root = document.documentElement();
        EXPECT_EQ(StoryImageCount(root), root.selectNodes(QStringLiteral("Images/ImageBag/Image")).size());
    }
}

TEST(StorySummaryTest, TheSortDateFollowsTheLocaleOfTheMoment) {
    const test::DefaultLocaleScope restored;
    const auto sortDate = [](const char* date) {
        XmlDocument document;
        EXPECT_TRUE(document.loadXML(QStringLiteral("<Story><Metadata><PublicationDate>%1</PublicationDate></Metadata></Story>")
                                         .arg(QLatin1String(date))));
        StorySummary row;
        ReadStorySummary(document, row);
        return row[kSummarySortDate];
    };
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(sortDate("3/5/2024"), QStringLiteral("20240305"));
    EXPECT_EQ(sortDate("3/5/2024"), QStringLiteral("20240305"));
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    EXPECT_EQ(sortDate("3/5/2024"), QStringLiteral("20240503"));  // a date read before is read again
    EXPECT_EQ(sortDate("13/5/2024"), QStringLiteral("20240513"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(sortDate("13/5/2024"), QString());
}

TEST(StorySummaryTest, NameAndExtensionFromTheRelativePath) {
    struct Case {
        const char* relative;
        const char* name;
        const char* extension;
    };
    const Case cases[] = {
        {"Match.XML", "Match", "xml"},
        {"2006/Match.bml", "2006/Match", "bml"},
        {"README", "README", ""},
        {"v1.2/notes", "v1.2/notes", ""},  // a dot in a folder's name is not the extension's
        {"a.b.Txt", "a.b", "txt"},
        {".profile", "", "profile"},
    };
    for (const Case& c : cases) {
        StorySummary row;
        SetStoryFileColumns(QString::fromUtf8(c.relative), row);
        EXPECT_EQ(row[kSummaryName], QString::fromUtf8(c.name)) << c.relative;
        EXPECT_EQ(row[kSummaryExtension], QString::fromUtf8(c.extension)) << c.relative;
    }
}

TEST(StorySummaryTest, PreviewDropsMarkupAndNotesAndDecodesReferencesLast) {
    XmlDocument document = Parsed(QStringLiteral("preview.xml"));
    const StoryBodyText body = ReadStoryBodyText(document.documentElement().selectSingleNode(QStringLiteral("Body")));
    // The file's own line breaks go; <p/> makes one; a note directly in the part goes, one nested
    // in other markup keeps its text; unknown markup stays; an empty part gives an empty line and
    // an element that is no part (TextBox9) gives none.
    EXPECT_EQ(body.text, QString::fromUtf8("Match\r\n"
                                           "Fans cheered at 3 < 4 & more\r\n"
                                           "Second\tline with nested a <span>tag</span> 10\u20AC \u0153uvre "
                                           "\u0152eInter\r\n"
                                           "\r\n"));
    EXPECT_EQ(body.charTotal, 45);
    EXPECT_EQ(body.wordTotal, 10);

    gTxtTotalChars = QStringLiteral("Total chars");
    gTxtNewsAllWordCount = QStringLiteral("Words");
    EXPECT_EQ(StoryCountsCaption(body), QStringLiteral("Total chars=45\r\nWords=10"));
}

TEST(StorySummaryTest, BrokenFileGivesItsMessageThenABeep) {
    XmlDocument document;
    const QString path = FixturePath(QStringLiteral("library/broken.xml"));
    ASSERT_FALSE(document.load(path));
    ScriptedPrompts prompts;
    ScopedAppPrompts scoped(prompts);
    prompts.Answer(PromptAnswer::OK);
    ShowStoryParseError(QStringLiteral("/stories/broken"), document.parseError());

    ASSERT_EQ(prompts.Asked().size(), 2);
    const RecordedPrompt& box = prompts.Asked()[0];
    EXPECT_EQ(box.icon, MessageIcon::Critical);
    EXPECT_EQ(box.buttons, MessageButtons::OK);
    EXPECT_EQ(box.text, QStringLiteral("Parsing error:/stories/broken\r\n"
                                       "line:4, pos:34\r\n"
                                       "<TextBox0>Unclosed</TextBox1>\r\n"
                                       "Opening and ending tag mismatch: TextBox0 line 4 and TextBox1"));
    EXPECT_EQ(prompts.Asked()[1].kind, PromptKind::Beep);
}

}  // namespace
}  // namespace qb
