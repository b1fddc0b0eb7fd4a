// The tracking scan over small story copies: the tree in each dispatch mode, the status, filters,
// counters, date groups, search, summary, and the copies the scan must pass over.

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QSet>

#include "core/globals.h"
#include "platform/dates/date_formats.h"
#include "support/test_support.h"
#include "texts/interface_texts.h"
#include "texts/message_texts.h"
#include "tracking/tracking_scan.h"
#include "tracking/tracking_test_copies.h"

namespace qb {
namespace {

using test::CopyFields;
using test::DrawTree;
using test::WriteCopy;

// Drives ScanTrackingFolder over a scratch folder of small story copies and compares the result as
// text lines from DrawTree, so each case checks a whole tree at once: nodes, image numbers, tags,
// looks and expansion. The fixture resets program state around every case and sets the two status
// names and the cold-story name. It scans with this fixed today, so date groups fall into past,
// today or later the same way on every run. Totals, the four-line summary and ReadTrackedStory's
// status are checked beside the tree.
const QDate kToday(2026, 3, 5);

// SetUp writes program-wide globals, so state is reset on both sides of each case to keep those
// values from leaking between cases.
class TrackingScanTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        gTxtTrackingEditorialStatus = QStringLiteral("Editorial");
        gTxtTrackingLayoutStatus = QStringLiteral("Layout");
        options_.coldStoryName = QStringLiteral("Cold");
        // With 3, the headline is read from TextBox3, where CopyFields puts the headline; the last
        // case shows 0 reading the body in TextBox0 instead.
        options_.headLineRecipient = 3;
    }
    void TearDown() override { ResetProgramState(); }

    TrackingScanResult Scan(const TrackingSearch& search = {}) {
        // Every scan made through the fixture uses kToday; the default search is empty, and an
        // empty search finds nothing.
        return ScanTrackingFolder(folder_.Path(), options_, search, kToday, 2);
    }

    // Three stories: two of one date and publication, one of another date.
    void WriteThree() {
        WriteCopy(folder_, QStringLiteral("a.xml"),
                  {.publication = QStringLiteral("Daily"), .classification = QStringLiteral("News"),
                   .section = QStringLiteral("City"), .publicationDate = QStringLiteral("3/4/2026"),
                   .form = QStringLiteral("Brief"), .author = QStringLiteral("Ann"), .lastSaveAuthor = QStringLiteral("Bob"),
                   .headline = QStringLiteral("Fire")});
        // b.xml ends its history with L, so it is the one layout story; a and c stay editorial.
        WriteCopy(folder_, QStringLiteral("b.xml"),
                  {.publication = QStringLiteral("Daily"), .classification = QStringLiteral("News"),
                   .section = QStringLiteral("City"), .publicationDate = QStringLiteral("3/4/2026"),
                   .form = QStringLiteral("Long"), .author = QStringLiteral("Bob"), .lastSaveAuthor = QStringLiteral("Bob"),
                   .headline = QStringLiteral("Flood"), .logs = {QStringLiteral("U"), QStringLiteral("L")}});
        // c.xml has no section and no headline, so its story sits straight under the
        // classification and shows only its file name.
        WriteCopy(folder_, QStringLiteral("c.xml"),
                  {.publication = QStringLiteral("Weekly"), .classification = QStringLiteral("Sport"),
                   .publicationDate = QStringLiteral("3/9/2026"), .form = QStringLiteral("Brief"),
                   .author = QStringLiteral("Ann"), .lastSaveAuthor = QStringLiteral("Cy")});
    }

    test::ScratchDir folder_;
    TrackingScanOptions options_;
};

TEST_F(TrackingScanTest, GroupsByDateAuthorOrLastSaverWithAndWithoutForms) {
    WriteThree();
    // A date group's text is the date as yyyymmdd in brackets, then the long date; since DrawTree
    // sorts siblings by line, this prefix puts date groups in date order.
    const QString past = QStringLiteral("[20260304] ") + FormatLongDate(QDate(2026, 3, 4));
    const QString later = QStringLiteral("[20260309] ") + FormatLongDate(QDate(2026, 3, 9));
    struct Case {
        TrackingDispatch dispatch;
        bool forms;
        QStringList tree;
    };
    // The image numbers in these trees are 1 date, 2 publication, 3 classification, 4 section, 6
    // form, 7 editorial story, 8 layout story and 10 dispatch group; 4 March is before kToday, so
    // it is red bold, and 9 March is later, so it is grey.
    const QList<Case> cases = {
        {TrackingDispatch::ByPublicationDate, false,
         {past + " #1 =R red bold +", "  Daily #2 +", "    News #3 +", "      City #4 +",
          "        [a.xml] Fire #7 =Sa.xml highlight", "        [b.xml] Flood #8 =Sb.xml black",
          later + " #1 =R grey +", "  Weekly #2 +", "    Sport #3 +", "      [c.xml] #7 =Sc.xml highlight"}},
        {TrackingDispatch::ByPublicationDate, true,
         {past + " #1 =R red bold +", "  Daily #2 +", "    News #3 +", "      City #4 +", "        Brief #6 +",
          "          [a.xml] Fire #7 =Sa.xml highlight", "        Long #6 +", "          [b.xml] Flood #8 =Sb.xml black",
          later + " #1 =R grey +", "  Weekly #2 +", "    Sport #3 +", "      Brief #6 +",
          "        [c.xml] #7 =Sc.xml highlight"}},
        {TrackingDispatch::ByAuthor, false,
         {"Ann #10 bold +", "  " + past + " #1 =R red bold +", "    Daily #2 +", "      News #3 +", "        City #4 +",
          "          [a.xml] Fire #7 =Sa.xml highlight", "  " + later + " #1 =R grey +", "    Weekly #2 +",
          "      Sport #3 +", "        [c.xml] #7 =Sc.xml highlight", "Bob #10 bold +", "  " + past + " #1 =R red bold +",
          "    Daily #2 +", "      News #3 +", "        City #4 +", "          [b.xml] Flood #8 =Sb.xml black"}},
        {TrackingDispatch::ByLastSaveAuthor, true,
         {"Bob #10 bold +", "  " + past + " #1 =R red bold +", "    Daily #2 +", "      News #3 +", "        City #4 +",
          "          Brief #6 +", "            [a.xml] Fire #7 =Sa.xml highlight", "          Long #6 +",
          "            [b.xml] Flood #8 =Sb.xml black", "Cy #10 bold +", "  " + later + " #1 =R grey +",
          "    Weekly #2 +", "      Sport #3 +", "        Brief #6 +", "          [c.xml] #7 =Sc.xml highlight"}},
    };
    // Each dispatch mode only regroups: the totals stay at three read, two editorial, one layout,
    // no attachments and no hits.
    for (const Case& c : cases) {
        options_.dispatch = c.dispatch;
        options_.classifyByForm = c.forms;
        const TrackingScanResult result = Scan();
        EXPECT_EQ(DrawTree(result.model), c.tree) << int(c.dispatch) << " forms " << c.forms;
        EXPECT_EQ(result.model.totals, (TrackingScanTotals{3, 2, 1, 0, 0}));
    }
}

TEST_F(TrackingScanTest, StoriesAreNumberedInListingOrderAndGroupsAreMadeOnce) {
    WriteThree();
    const TrackingTreeModel model = Scan().model;
    QStringList storyKeys;
    QSet<QString> keys;
    for (const TrackingNode& node : model.nodes) {
        if (node.tag.startsWith(u'S'))
            storyKeys << node.key;
        // Groups are made once per key, so no key may appear twice; nodes without a key are not
        // checked.
        if (!node.key.isEmpty()) {
            EXPECT_FALSE(keys.contains(node.key)) << "key used twice";
            keys.insert(node.key);
        }
        // Nodes are stored parents-first, so a parent's index is below its child's; a negative
        // parent marks a root.
        if (node.parent >= 0)
            EXPECT_LT(node.parent, &node - model.nodes.constData()) << "a parent comes before its children";
    }
    // Story keys follow the order in which the files are listed, S1 to S3, while tags carry the
    // file name.
    EXPECT_EQ(storyKeys, (QStringList{"S1", "S2", "S3"}));
}

TEST_F(TrackingScanTest, TheLastHistoryEntryDecidesTheStatus) {
    // Only the last entry counts, and only an exact upper-case L means layout: no history, a
    // trailing U, a lower-case l or an empty Type all give editorial.
    const QList<std::pair<QStringList, TrackingStatus>> cases = {
        {{}, TrackingStatus::Editorial},
        {{"L"}, TrackingStatus::Layout},
        {{"U", "L"}, TrackingStatus::Layout},
        {{"L", "U"}, TrackingStatus::Editorial},
        {{"L", "l"}, TrackingStatus::Editorial},
        {{"L", ""}, TrackingStatus::Editorial},
    };
    XmlDocument document;
    for (const auto& [logs, status] : cases) {
        ASSERT_TRUE(document.loadXML(QString::fromUtf8(test::CopyXml({.logs = logs}))));
        EXPECT_EQ(ReadTrackedStory(document, QStringLiteral("x.xml"), options_, {}).Status, status) << logs.join(u',').toStdString();
    }
}

TEST_F(TrackingScanTest, FiltersLeaveStoriesOutOfTheTreeButNotOutOfTheCounts) {
    WriteThree();
    // d.xml is in layout status, has two photos and a file, has the date 0 and holds the only
    // match for water.
    WriteCopy(folder_, QStringLiteral("d.xml"),
              {.publicationDate = QStringLiteral("0"), .body = QStringLiteral("the WATER rises"),
               .logs = {QStringLiteral("L")}, .photos = {QStringLiteral("file:///p/one.jpg"), QStringLiteral("file:///p/two.jpg")},
               .files = {QStringLiteral("file:///p/notes.pdf")}});
    struct Case {
        bool editorial, layout;
        TrackingScanTotals totals;
        qsizetype storyNodes;
    };
    // Unfiltered, the totals count 4 read, 2 editorial (a, c), 2 layout (b, d), 3 attachments of d
    // and 1 hit. Showing editorial only drops b, d and d's attachments from the tree and the shown
    // counts, while read and found stay at 4 and 1.
    for (const Case& c : {Case{false, false, {4, 2, 2, 3, 1}, 4}, Case{true, false, {4, 2, 0, 0, 1}, 2},
                          Case{false, true, {4, 0, 2, 3, 1}, 2}}) {
        options_.displayEditorial = c.editorial;
        options_.displayLayout = c.layout;
        const TrackingScanResult result = Scan({QStringLiteral("water"), false});
        EXPECT_EQ(result.model.totals, c.totals) << c.editorial << c.layout;
        const auto stories = std::count_if(result.model.nodes.cbegin(), result.model.nodes.cend(),
                                           [](const TrackingNode& n) { return n.tag.startsWith(u'S'); });
        EXPECT_EQ(stories, c.storyNodes);
    }
}

TEST_F(TrackingScanTest, DateGroupsOfPastTodayLaterColdMissingAndUnreadableDates) {
    // Dates are month/day/year. A date before kToday is red bold, and today or later is grey. 0 is
    // grouped under the cold-story name, and an empty, unreadable or impossible date such as 30
    // February keeps its raw text with the default look. With no long date, an empty text follows
    // the bracket, hence the two blanks.
    const QList<std::pair<QString, QString>> cases = {
        {"3/4/2026", "[20260304] " + FormatLongDate(QDate(2026, 3, 4)) + " #1 =R red bold +"},
        {"3/5/2026", "[20260305] " + FormatLongDate(kToday) + " #1 =R grey +"},
        {"12/31/2027", "[20271231] " + FormatLongDate(QDate(2027, 12, 31)) + " #1 =R grey +"},
        {"0", "[Cold]  #1 =R +"},
        {"", "[]  #1 =R +"},
        {"someday", "[someday]  #1 =R +"},
        {"2/30/2026", "[2/30/2026]  #1 =R +"},
    };
    for (const auto& [date, line] : cases) {
        // The folder is emptied for each case, so the first line is this copy's own date group.
        QDir(folder_.Path()).removeRecursively();
        QDir().mkpath(folder_.Path());
        WriteCopy(folder_, QStringLiteral("s.xml"), {.publicationDate = date});
        const QStringList tree = DrawTree(Scan().model);
        ASSERT_FALSE(tree.isEmpty());
        EXPECT_EQ(tree.first(), line) << date.toStdString();
    }
}

TEST_F(TrackingScanTest, SearchWithAndWithoutMatchCase) {
    // The bold markup sits inside TextBox0, yet the search still matches HARBOUR across it; the
    // euro element is matched by the € in the search text.
    WriteCopy(folder_, QStringLiteral("up.xml"), {.body = QStringLiteral("The <b>HARBOUR</b> is closed")});
    WriteCopy(folder_, QStringLiteral("low.xml"), {.body = QStringLiteral("a harbour<euro/>")});
    WriteCopy(folder_, QStringLiteral("none.xml"), {.body = QStringLiteral("nothing here")});
    struct Case {
        QString text;
        bool matchCase;
        int found;
    };
    // Without match case, harbour hits both copies; with it, each spelling hits one; an empty
    // search finds nothing.
    for (const Case& c : {Case{"harbour", false, 2}, Case{"harbour", true, 1}, Case{"HARBOUR", true, 1},
                          Case{"harbour€", true, 1}, Case{"closed", false, 1}, Case{"", false, 0}}) {
        const TrackingScanResult result = Scan({c.text, c.matchCase});
        EXPECT_EQ(result.model.totals.StoriesFound, c.found) << c.text.toStdString() << c.matchCase;
        // Each hit marks exactly one node as found, so the marked count equals StoriesFound.
        const auto marked = std::count_if(result.model.nodes.cbegin(), result.model.nodes.cend(),
                                          [](const TrackingNode& n) { return n.found; });
        EXPECT_EQ(marked, c.found);
    }
}

TEST_F(TrackingScanTest, SummaryOfFourLinesAndTheFoundStoriesAfterAnEmptyLine) {
    // Lines end with CRLF, and with no search the found line is left out; a missing folder gives
    // the same all-zero summary as an empty one.
    EXPECT_EQ(Scan().summary, QStringLiteral("Stories: 0\r\nEditorial: 0\r\nLayout: 0\r\nPhotos: 0"));
    EXPECT_EQ(ScanTrackingFolder(folder_.Path(QStringLiteral("missing")), options_, {}, kToday).summary,
              QStringLiteral("Stories: 0\r\nEditorial: 0\r\nLayout: 0\r\nPhotos: 0"));
    WriteCopy(folder_, QStringLiteral("a.xml"), {.body = QStringLiteral("storm"), .photos = {QStringLiteral("x.jpg")}});
    WriteCopy(folder_, QStringLiteral("b.xml"), {.logs = {QStringLiteral("L")}});
    // a.xml is editorial with one photo and is the hit, while b.xml is in layout, so each count is
    // one; the found count follows an empty line.
    EXPECT_EQ(Scan({QStringLiteral("storm"), false}).summary,
              QStringLiteral("Stories: 2\r\nEditorial: 1\r\nLayout: 1\r\nPhotos: 1\r\n\r\nStories found: 1"));
}

TEST_F(TrackingScanTest, CopiesThatDoNotParseOrAreBeingWrittenAreCountedNowhere) {
    // Only good.xml counts: a copy cut to 60 bytes does not parse, a .txt file is not a copy, a
    // leading-dot temporary file is passed over, a subfolder is not entered, and a folder named
    // like a copy is skipped.
    WriteCopy(folder_, QStringLiteral("good.xml"), {.publication = QStringLiteral("Daily")});
    test::WriteBytes(folder_.Path(QStringLiteral("half.xml")), test::CopyXml({.publication = QStringLiteral("Daily")}).left(60));
    test::WriteBytes(folder_.Path(QStringLiteral("notes.txt")), "plain text");
    WriteCopy(folder_, QStringLiteral(".good.xml.1234.tmp"), {.publication = QStringLiteral("Hidden")});
    QDir().mkpath(folder_.Path(QStringLiteral("sub")));
    WriteCopy(folder_, QStringLiteral("sub/deeper.xml"), {.publication = QStringLiteral("Deeper")});
    QDir().mkpath(folder_.Path(QStringLiteral("folder.xml")));
    const TrackingScanResult result = Scan();
    EXPECT_EQ(result.model.totals, (TrackingScanTotals{1, 1, 0, 0, 0}));
    // good.xml has no date and no classification, so it sits under an empty date group and an
    // empty classification node.
    EXPECT_EQ(DrawTree(result.model),
              (QStringList{"[]  #1 =R +", "  Daily #2 +", "     #3 +", "      [good.xml] #7 =Sgood.xml highlight"}));
}

TEST_F(TrackingScanTest, GroupsThatPlainJoiningWouldMergeStayApart) {
    // "A" + "BC" and "AB" + "C"; a sub-section without section and a section of that name.
    WriteCopy(folder_, QStringLiteral("1.xml"), {.publication = QStringLiteral("A"), .classification = QStringLiteral("BC")});
    WriteCopy(folder_, QStringLiteral("2.xml"), {.publication = QStringLiteral("AB"), .classification = QStringLiteral("C")});
    WriteCopy(folder_, QStringLiteral("3.xml"),
              {.publication = QStringLiteral("P"), .classification = QStringLiteral("K"), .subSection = QStringLiteral("X")});
    WriteCopy(folder_, QStringLiteral("4.xml"),
              {.publication = QStringLiteral("P"), .classification = QStringLiteral("K"), .section = QStringLiteral("X")});
    // Section X is image 4, and a sub-section X without section is image 5, so both stay as
    // separate siblings under K.
    EXPECT_EQ(DrawTree(Scan().model),
              (QStringList{"[]  #1 =R +", "  A #2 +", "    BC #3 +", "      [1.xml] #7 =S1.xml highlight", "  AB #2 +",
                           "    C #3 +", "      [2.xml] #7 =S2.xml highlight", "  P #2 +", "    K #3 +", "      X #4 +",
                           "        [4.xml] #7 =S4.xml highlight", "      X #5 +", "        [3.xml] #7 =S3.xml highlight"}));

    // An author named like a date group of another author, and stories without author.
    test::ScratchDir other;
    WriteCopy(other, QStringLiteral("5.xml"), {.author = QStringLiteral("D")});
    WriteCopy(other, QStringLiteral("6.xml"), {.author = QStringLiteral("DD")});
    WriteCopy(other, QStringLiteral("7.xml"), {});
    WriteCopy(other, QStringLiteral("8.xml"), {});
    options_.dispatch = TrackingDispatch::ByAuthor;
    const QStringList tree = DrawTree(ScanTrackingFolder(other.Path(), options_, {}, kToday).model);
    // A line that does not start with two blanks is a top-level author group.
    EXPECT_EQ(tree.filter(QRegularExpression(QStringLiteral("^(?!  )"))), (QStringList{" #10 bold +", "D #10 bold +", "DD #10 bold +"}));
    EXPECT_EQ(tree.filter(QStringLiteral("[7.xml]")).size() + tree.filter(QStringLiteral("[8.xml]")).size(), 2);
    // Each of the three author groups draws author, date, publication, classification and story
    // lines, five each, plus one more line for the second nameless story.
    EXPECT_EQ(tree.size(), 3 * 5 + 1);  // one shared nameless branch
}

TEST_F(TrackingScanTest, LocalSectionsReplaceTheGeneralOnesEvenWhenEmpty) {
    WriteCopy(folder_, QStringLiteral("s.xml"),
              {.publication = QStringLiteral("P"), .classification = QStringLiteral("K"), .section = QStringLiteral("General"),
               .subSection = QStringLiteral("Sub"),
               .extraMetadata = {{QStringLiteral("SectionLocal"), QString()}}});
    // SectionLocal is present but empty, yet General disappears; with no SubSectionLocal, the
    // general sub-section Sub stays as an image-5 node.
    EXPECT_EQ(DrawTree(Scan().model),
              (QStringList{"[]  #1 =R +", "  P #2 +", "    K #3 +", "      Sub #5 +", "        [s.xml] #7 =Ss.xml highlight"}));
    // Rewriting s.xml with both local elements set replaces both general values.
    WriteCopy(folder_, QStringLiteral("s.xml"),
              {.publication = QStringLiteral("P"), .classification = QStringLiteral("K"), .section = QStringLiteral("General"),
               .extraMetadata = {{QStringLiteral("SectionLocal"), QStringLiteral("Local")},
                                 {QStringLiteral("SubSectionLocal"), QStringLiteral("Here")}}});
    EXPECT_EQ(DrawTree(Scan().model),
              (QStringList{"[]  #1 =R +", "  P #2 +", "    K #3 +", "      Local #4 +", "        Here #5 +",
                           "          [s.xml] #7 =Ss.xml highlight"}));
}

TEST_F(TrackingScanTest, PhotoAndFileNodesCarryBareNamesWhateverTheSeparator) {
    // The hrefs mix Windows backslashes, slashes and an escaped space, and a null href is written
    // by CopyXml as an Image without href.
    WriteCopy(folder_, QStringLiteral("s.xml"),
              {.photos = {QStringLiteral("file:///C:\\Photos\\2026\\fire.jpg"), QStringLiteral("file:///srv/photos/flood%20one.jpg"),
                          QStringLiteral("plain.jpg"), QStringLiteral("Photos\\sub/mixed.png"), QString()},
               .files = {QStringLiteral("file:///srv/files/notes.pdf"), QStringLiteral("http://host/a/remote.doc")}});
    const QStringList tree = DrawTree(Scan().model);
    EXPECT_EQ(tree.mid(3), (QStringList{"      [s.xml] #7 =Ss.xml highlight", "         #9 =I plain", "        fire.jpg #9 =Ifire.jpg plain",
                                        "        flood one.jpg #9 =Iflood one.jpg plain", "        mixed.png #9 =Imixed.png plain",
                                        "        notes.pdf #11 =Fnotes.pdf plain", "        plain.jpg #9 =Iplain.jpg plain",
                                        "        remote.doc #11 =Fremote.doc plain"}));
    // Five photos and two files, the href-less one included, make seven.
    EXPECT_EQ(Scan().model.totals.AttachmentsShown, 7);
}

TEST_F(TrackingScanTest, TheHeadlineComesFromTheConfiguredPart) {
    WriteCopy(folder_, QStringLiteral("s.xml"), {.headline = QStringLiteral("Third"), .body = QStringLiteral("First")});
    options_.headLineRecipient = 0;
    // Recipient 0 takes the body's text as the headline; recipient 1 reads the empty TextBox1, so
    // nothing follows the file name.
    EXPECT_EQ(DrawTree(Scan().model).last(), QStringLiteral("      [s.xml] First #7 =Ss.xml highlight"));
    options_.headLineRecipient = 1;
    EXPECT_EQ(DrawTree(Scan().model).last(), QStringLiteral("      [s.xml] #7 =Ss.xml highlight"));
}

}  // namespace
}  // namespace qb
