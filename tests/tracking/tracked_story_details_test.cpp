/*
 * Tests reading one tracked story file into TrackedStoryDetails: its creation and last-save lines,
 * a heading with totals, plain body text, search hit ranges and history. They also cover what
 * happens when the file cannot be read, and how the result is shown in a RichTextBox. The fixture
 * points the tracking texts folder and the workflow folder into a scratch directory and turns
 * messaging on. It also creates a workflow folder for "bob", so bob is a valid message recipient.
 * Read writes the given XML as story.xml, then reads it back with an optional search.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/config_workflow.h"
#include "core/globals.h"
#include "platform/richtext/rich_text_box.h"
#include "support/test_support.h"
#include "texts/interface_texts.h"
#include "tracking/tracked_story_details.h"
#include "workflow/history_entry_look.h"

namespace qb {
namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Metadata, body and logs are placed in that order inside the Story root. An empty argument leaves
// that element out altogether.
QString Story(const QString& metadata, const QString& body, const QString& logs = QString()) {
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Story>") + metadata + body + logs +
           QStringLiteral("</Story>");
}

class TrackedStoryDetailsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        gTrackingTextsDirectory = folder_.Path(QStringLiteral("texts"));
        gWorkflowDirectory = folder_.Path(QStringLiteral("workflow"));
        QDir().mkpath(gTrackingTextsDirectory);
        // Only "bob" gets a folder, so the cases below can contrast a last saver who has one with
        // one who has none.
        QDir().mkpath(gWorkflowDirectory + QStringLiteral("/bob"));
        gTrackingMessageEnabled = true;
        gTxtTotalChars = QStringLiteral("Total chars");
        gTxtNewsAllWordCount = QStringLiteral("Words");
    }

    // Every call overwrites the same story.xml, so each read sees only the latest XML passed in.
    TrackedStoryDetails Read(const QString& xml, const QString& search = QString(), bool matchCase = false) {
        test::WriteBytes(gTrackingTextsDirectory + QStringLiteral("/story.xml"), xml.toUtf8());
        return ReadTrackedStoryDetails(gTrackingTextsDirectory, QStringLiteral("story.xml"), search, matchCase);
    }

    test::ScratchDir folder_;
};

// A creation line is "date - author" and keeps the " - " even with no date. A last-save line with
// an empty saver is just the date. The send entry appears only when the last saver has a workflow
// folder, which is why zed gets no entry while bob does.
TEST_F(TrackedStoryDetailsTest, CreationAndLastSaveLinesShowWhatTheFileHolds) {
    struct Case {
        const char* name;
        QString metadata;
        QString creation;
        QString lastSave;
        QString lastSaver;
        bool send;
    };
    const Case cases[] = {
        {"all four",
         "<Metadata><CreationDate>1/2/2026 10:00</CreationDate><Author>ana</Author>"
         "<LastSaveDate>3/2/2026 11:05</LastSaveDate><LastSaveAuthor>bob</LastSaveAuthor></Metadata>",
         "1/2/2026 10:00 - ana", "3/2/2026 11:05 - bob", "bob", true},
        {"author without a creation date", "<Metadata><Author>ana</Author></Metadata>", " - ana", "", "", false},
        {"empty last saver", "<Metadata><LastSaveDate>3/2/2026</LastSaveDate><LastSaveAuthor/></Metadata>", "",
         "3/2/2026", "", false},
        {"last saver without a folder",
         "<Metadata><LastSaveDate>d</LastSaveDate><LastSaveAuthor>zed</LastSaveAuthor></Metadata>", "", "d - zed",
         "zed", false},
        {"no metadata", "", "", "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TrackedStoryDetails details = Read(Story(c.metadata, QString()));
        EXPECT_TRUE(details.parsed);
        EXPECT_EQ(details.creationLine, c.creation);
        EXPECT_EQ(details.lastSaveLine, c.lastSave);
        EXPECT_EQ(details.lastSaver, c.lastSaver);
        EXPECT_EQ(details.sendEntryVisible, c.send);
    }
}

// The totals add up each TextBox's counts: chars 100 + 200 + 300 = 600, and words 10 + 0 + 0 = 10.
// The word count "abc" and the missing attribute both add nothing, and Style is ignored.
TEST_F(TrackedStoryDetailsTest, HeadingAddsTheCountsOfEveryPartWhateverTheOtherAttributes) {
    const QString body = QStringLiteral(
        "<Body><TextBox0 CharCount=\"100\" WordCount=\"10\" Style=\"x\">a</TextBox0>"
        "<TextBox3 CharCount=\"200\" WordCount=\"abc\">b</TextBox3>"
        "<TextBox6 CharCount=\"300\">c</TextBox6></Body>");
    TrackedStoryDetails details = Read(Story(QString(), body));
    EXPECT_EQ(details.heading, QStringLiteral("story.xml / Total chars=600 / Words=10"));
    EXPECT_EQ(details.charTotal, 600);

    // An empty word label still leaves "=10", so the heading's layout does not depend on the
    // label's text.
    gTxtNewsAllWordCount.clear();
    details = Read(Story(QString(), body));
    EXPECT_EQ(details.heading, QStringLiteral("story.xml / Total chars=600 / =10"));
}

// Every TextBox present ends with CR LF, each p element adds another CR LF, and tab gives a tab.
// The euro, oe and OE elements become their characters. A note is dropped at the top level of a
// part but kept inside a bold run. The file's own whitespace is ignored.
TEST_F(TrackedStoryDetailsTest, BodyTextIsPlainTextOfThePartsPresent) {
    struct Case {
        const char* name;
        QString body;
        QString text;
    };
    const Case cases[] = {
        {"marks become characters, notes go",
         "<Body><TextBox0>Le <b>pont</b><note>hidden</note> co&#251;te 5<euro/> <oe/>uvre <OE/>"
         "<tab/>x<p/><p/>fin</TextBox0></Body>",
         QStringLiteral("Le pont coûte 5€ œuvre Œ\tx\r\n\r\nfin\r\n")},
        {"a note inside a bold run keeps its text", "<Body><TextBox1><b>a<note>n</note></b>b</TextBox1></Body>",
         "anb\r\n"},
        {"escaped tags stay characters", "<Body><TextBox2>&lt;b&gt;x&amp;y</TextBox2></Body>", "<b>x&y\r\n"},
        {"the file's own line breaks and tabs are dropped", "<Body><TextBox0>a\r\n\tb</TextBox0></Body>", "ab\r\n"},
        {"a missing part gives nothing, an empty one an empty line",
         "<Body><TextBox0>a</TextBox0><TextBox2/><TextBox4>c</TextBox4></Body>", "a\r\n\r\nc\r\n"},
        {"inter-titles and superscripts lose their tags",
         "<Body><TextBox6><inter1>T</inter1>1<sup>er</sup></TextBox6></Body>", "T1er\r\n"},
        {"no body", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Read(Story(QString(), c.body)).bodyText, c.text);
    }
}

// A range is a start and a length. In "aaaa", "aa" is found at 0, 1 and 2; these hits overlap, so
// they merge into {0, 4}. Without match case, "le" is found at 0, 9 and 20, and with match case
// only at 9.
TEST_F(TrackedStoryDetailsTest, SearchHitsOverlapAndFollowMatchCase) {
    struct Case {
        const char* name;
        QString text;
        QString search;
        bool matchCase;
        QList<TextRange> ranges;
    };
    const Case cases[] = {
        {"no search", "Le pont", "", false, {}},
        {"found nowhere", "Le pont", "zz", false, {}},
        {"overlapping hits join", "aaaa", "aa", false, {{0, 4}}},
        {"any case without match case", "Le pont, le PONT et lE", "le", false, {{0, 2}, {9, 2}, {20, 2}}},
        {"only the exact ones with match case", "Le pont, le PONT et lE", "le", true, {{9, 2}}},
        {"separate hits stay apart", "ab ab", "ab", true, {{0, 2}, {3, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SearchHitRanges(c.text, c.search, c.matchCase), c.ranges);
    }

    // On a story, positions count each line break as CR LF.
    const TrackedStoryDetails details =
        Read(Story(QString(), "<Body><TextBox0>un pont</TextBox0><TextBox1>deux PONTS</TextBox1></Body>"), "pont");
    // The body reads "un pont\r\ndeux PONTS\r\n". The first hit is at 3, and the second is at 7 +
    // 2 + 5 = 14, counting both characters of the CR LF.
    EXPECT_EQ(details.boldRanges, (QList<TextRange>{{3, 4}, {14, 4}}));
    EXPECT_EQ(details.bodyText.mid(14, 4), QStringLiteral("PONT"));
}

// Each Log becomes an entry holding its Type and text, in file order. A Log without Type gets an
// empty type.
TEST_F(TrackedStoryDetailsTest, HistoryInBothOrdersWithItsPictures) {
    const QString logs = QStringLiteral(
        "<Logs><Log Type=\"U\">sent to bob</Log><Log Type=\"A\">restored</Log><Log Type=\"L\">layout</Log>"
        "<Log>no type</Log><Log Type=\"I\">intercepted</Log></Logs>");
    const TrackedStoryDetails details = Read(Story(QString(), QString(), logs));
    ASSERT_EQ(details.history.size(), 5);
    EXPECT_EQ(details.history[3], (TrackedHistoryEntry{QString(), QStringLiteral("no type")}));

    QStringList texts;
    QStringList types;
    for (const TrackedHistoryEntry& entry : details.history) {
        texts << entry.text;
        types << entry.type;
    }
    const QList<HistoryRow> first = HistoryRowsForTab(texts, types, 1);
    const QList<HistoryRow> reversed = HistoryRowsForTab(texts, types, 2);
    const QStringList firstTexts = {"sent to bob", "restored", "layout", "no type", "intercepted"};
    const QList<int> firstIcons = {1, 5, 3, 1, 4};
    ASSERT_EQ(first.size(), 5);
    ASSERT_EQ(reversed.size(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(first[i].text, firstTexts[i]);
        EXPECT_EQ(first[i].icon, firstIcons[i]);
        EXPECT_EQ(reversed[4 - i].text, firstTexts[i]);
        EXPECT_EQ(reversed[4 - i].icon, firstIcons[i]);
        // Only the restored entry is red, in both orders.
        EXPECT_EQ(first[i].colour.has_value(), i == 1);
        EXPECT_EQ(reversed[4 - i].colour, first[i].colour);
    }
    EXPECT_TRUE(HistoryRowsForTab({}, {}, 2).isEmpty());
}

TEST_F(TrackedStoryDetailsTest, AStoryThatCannotBeReadShowsOnlyItsNameWithZeroTotals) {
    struct Case {
        const char* name;
        QString fileName;
    };
    // The outside file is well formed and names an author. So only the check on the name, not a
    // parse failure, can keep its creation line empty.
    test::WriteBytes(gTrackingTextsDirectory + QStringLiteral("/broken.xml"), "<Story><Metadata>");
    test::WriteBytes(folder_.Path(QStringLiteral("outside.xml")),
                     Story("<Metadata><Author>x</Author></Metadata>", QString()).toUtf8());
    const Case cases[] = {{"not well-formed", "broken.xml"},
                          {"missing", "gone.xml"},
                          {"a name leading out of the folder", "../outside.xml"},
                          {"empty", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TrackedStoryDetails details =
            ReadTrackedStoryDetails(gTrackingTextsDirectory, c.fileName, QStringLiteral("x"), false);
        EXPECT_FALSE(details.parsed);
        // Even when nothing can be read, the heading still shows the name given, with both totals
        // at zero and the current labels.
        EXPECT_EQ(details.heading, c.fileName + QStringLiteral(" / Total chars=0 / Words=0"));
        EXPECT_TRUE(details.creationLine.isEmpty());
        EXPECT_TRUE(details.bodyText.isEmpty());
        EXPECT_TRUE(details.history.isEmpty());
        EXPECT_FALSE(details.sendEntryVisible);
    }
}

TEST_F(TrackedStoryDetailsTest, ReadingLeavesTheTrackedFileAsItWas) {
    const QString xml = Story("<Metadata><LastSaveAuthor>bob</LastSaveAuthor></Metadata>",
                              "<Body><TextBox0 CharCount=\"3\">a<note>n</note>b</TextBox0></Body>");
    const QString path = gTrackingTextsDirectory + QStringLiteral("/story.xml");
    Read(xml);
    // The file is made read-only after writing, so the read below must succeed without write
    // access. The read calls ReadTrackedStoryDetails directly, because Read would rewrite the
    // file.
    QFile::setPermissions(path, QFile::ReadOwner);
    const QDateTime modified = QFileInfo(path).lastModified();
    const TrackedStoryDetails details =
        ReadTrackedStoryDetails(gTrackingTextsDirectory, QStringLiteral("story.xml"), QString(), false);
    EXPECT_EQ(details.bodyText, QStringLiteral("ab\r\n"));
    EXPECT_EQ(test::ReadBytes(path), xml.toUtf8());
    EXPECT_EQ(QFileInfo(path).lastModified(), modified);
    // Listing hidden files too shows that reading leaves no temporary or backup file beside the
    // story.
    EXPECT_EQ(QDir(gTrackingTextsDirectory).entryList(QDir::Files | QDir::Hidden), QStringList{"story.xml"});
}

// Only a plain name that is an existing real folder directly under the workflow root qualifies.
// These are rejected: dot names, paths with either separator, empty names, the file carol, the
// link eve leading outside the root, and zed, which does not exist.
TEST_F(TrackedStoryDetailsTest, SendEntryOnlyForAPlainNameWithAFolderUnderTheWorkflowRoot) {
    test::WriteBytes(gWorkflowDirectory + QStringLiteral("/carol"), "a file, not a folder");
    QDir().mkpath(folder_.Path(QStringLiteral("elsewhere")));
    QFile::link(folder_.Path(QStringLiteral("elsewhere")), gWorkflowDirectory + QStringLiteral("/eve"));
    struct Case {
        QString name;
        bool offered;
    };
    const Case cases[] = {{"bob", true},   {"..", false},   {".", false},   {"bob/..", false}, {"a\\bob", false},
                          {"", false},     {"carol", false}, {"eve", false}, {"zed", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(CanSendMessageTo(c.name), c.offered);
    }
    // Turning messaging off overrides a valid folder, both in the check itself and in the send
    // entry of a freshly read story.
    gTrackingMessageEnabled = false;
    EXPECT_FALSE(CanSendMessageTo(QStringLiteral("bob")));
    EXPECT_FALSE(Read(Story("<Metadata><LastSaveAuthor>bob</LastSaveAuthor></Metadata>", QString())).sendEntryVisible);
}

// The box starts out bold and blue, so the test shows ShowTextWithBoldRanges replaces the old
// formatting rather than adding to it. The "<b>" in the text stays literal characters.
TEST_F(TrackedStoryDetailsTest, TheBoxShowsPlainTextWithTheHitsBoldOnly) {
    RichTextBox box;
    box.SetText(QStringLiteral("previous"));
    box.SetSelStart(0);
    box.SetSelLength(8);
    box.SetSelBold(true);
    box.SetSelColor(QColor(0, 0, 255));
    gColorText = 0x000080;  // a dark red, as a BGR value

    const QString text = QStringLiteral("<b>pont</b>\r\nLe PONT");
    ShowTextWithBoldRanges(box, text, SearchHitRanges(text, QStringLiteral("pont"), false));
    EXPECT_EQ(box.Text(), text);
    const auto boldAt = [&box](int start, int length) {
        box.SetSelStart(start);
        box.SetSelLength(length);
        return box.SelBold();
    };
    // "<b>pont</b>" takes 11 characters and CR LF takes 2, so with "Le " the second hit starts at
    // 16. The span from 7 to 16 covers exactly the text between the two hits.
    EXPECT_EQ(boldAt(3, 4), std::optional<bool>(true));
    EXPECT_EQ(boldAt(16, 4), std::optional<bool>(true));
    EXPECT_EQ(boldAt(0, 3), std::optional<bool>(false));
    EXPECT_EQ(boldAt(7, 9), std::optional<bool>(false));
    box.SetSelStart(0);
    box.SetSelLength(box.TextLength());
    EXPECT_EQ(box.SelColor(), std::optional<qint32>(0x000080));
}

}  // namespace
}  // namespace qb
