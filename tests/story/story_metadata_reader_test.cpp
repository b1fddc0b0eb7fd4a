// The metadata of an opened story: publication fields, dates, history, keywords, taxonomy terms,
// story type, status and genre, and the highlights of the trees.

#include <QAction>
#include <QCheckBox>
#include <QIcon>
#include <QImage>
#include <QPushButton>

#include "metadata/metadata_services.h"
#include "metadata/keywords.h"
#include "metadata/story_dates.h"
#include "platform/colors/system_colors.h"
#include "platform/dates/date_formats.h"
#include "platform/widgets/list_item_data.h"
#include "print_qstring.h"
#include "platform/widgets/control_pictures.h"
#include "story/story_services.h"
#include "story_test_fixture.h"

namespace qb {
namespace {

using test::WriteBytes;

// The open path must be set before LoadStoryXML runs.
class StoryMetadataReader : public test::StoryWindowTest {
protected:
    // The metadata goes inside a Metadata element, rest goes between it and Body, and the body
    // always holds TextBox6 with "Text", so each test checks metadata on an otherwise ordinary
    // story.
    void OpenMetadata(const QByteArray& metadata, const QByteArray& rest = QByteArray()) {
        const QString path = scratch_.Path(QStringLiteral("Story.xml"));
        WriteBytes(path, "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<Story AppName=\"Quillbox\"><Metadata>" +
                             metadata + "</Metadata>" + rest + "<Body><TextBox6>Text</TextBox6></Body></Story>");
        gOpenStoryPath = path;
        LoadStoryXML();
    }
    // Highlighted tree nodes show bold text in column 0.
    static bool Bold(const QTreeWidgetItem* node) { return node->font(0).bold(); }
};

// Each metadata element lands in its own control, with entities decoded ("&amp;" becomes "&").
TEST_F(StoryMetadataReader, FieldsAndStampsGoToTheirControls) {
    W().txtPublicationNumber->setText(QStringLiteral("left over"));
    OpenMetadata("<Author Name=\"a\">Jane &amp; co</Author><Group>Desk</Group><Email>j@x.org</Email>"
                 "<Initials>JD</Initials><CreationDate>1/2/2026</CreationDate><CreationTime>09:15</CreationTime>"
                 "<LastSaveDate>3/4/2026</LastSaveDate><LastSaveTime>10:20</LastSaveTime>"
                 "<Publication>Daily</Publication><Classification>News</Classification>"
                 "<PublicationDate>3/5/2026</PublicationDate><EventDate>soon</EventDate>");
    EXPECT_EQ(W().lblTxtAuthor->text(), QStringLiteral("Jane & co"));
    EXPECT_EQ(W().lblTxtGroup->text(), QStringLiteral("Desk"));
    EXPECT_EQ(W().lblTxtEmail->text(), QStringLiteral("j@x.org"));
    EXPECT_EQ(W().lblTxtInitials->text(), QStringLiteral("JD"));
    // Creation date and time are joined by a space in one label.
    EXPECT_EQ(W().lblTxtCreationDate[0]->text(), QStringLiteral("1/2/2026 09:15"));
    // Index 1 holds the last save date alone with its time as the tag; index 0 joins them, as
    // shown below.
    EXPECT_EQ(W().lblTxtLastSaveDate[1]->text(), QStringLiteral("3/4/2026"));
    EXPECT_EQ(Tag(W().lblTxtLastSaveDate[1]), QStringLiteral("10:20"));
    EXPECT_EQ(W().lblTxtLastSaveDate[0]->text(), QStringLiteral("3/4/2026 10:20"));
    EXPECT_EQ(W().txtPublication->text(), QStringLiteral("Daily"));
    EXPECT_EQ(W().txtClassification->text(), QStringLiteral("News"));
    EXPECT_EQ(W().txtPublicationDate->text(), QStringLiteral("3/5/2026"));
    EXPECT_FALSE(W().chkColdStory->isChecked());
    EXPECT_EQ(W().txtEventDate->text(), QStringLiteral("soon"));
    // The publication number typed before opening is cleared, though the file has none.
    EXPECT_TRUE(W().txtPublicationNumber->text().isEmpty());
    // Loading a story must not mark it changed.
    EXPECT_FALSE(gStoryModified);
}

// A publication date of "0" ticks the cold story box and leaves the date field empty.
TEST_F(StoryMetadataReader, PublicationDateZeroIsAColdStory) {
    OpenMetadata("<PublicationDate>0</PublicationDate>");
    EXPECT_TRUE(W().chkColdStory->isChecked());
    EXPECT_TRUE(W().txtPublicationDate->text().isEmpty());
}

TEST_F(StoryMetadataReader, DateButtonsShowTheMonthOfADateAndKeepTheirPictureOtherwise) {
    const int thisMonth = QDate::currentDate().month();
    // The month after the current one, wrapping 12 to 1 (3 gives 4), so it always differs from the
    // current month and the two buttons can be told apart.
    const int otherMonth = thisMonth % 12 + 1;
    OpenMetadata("<PublicationDate>" + FormatShortDate(QDate(2026, otherMonth, 14)).toUtf8() +
                 "</PublicationDate><EventDate>soon</EventDate>");
    // The publication date's month picks the date button's picture; "soon" is no date, so the
    // event button keeps the current month.
    EXPECT_EQ(CalendarButtonPicture(W().cmdDate), otherMonth);
    EXPECT_EQ(W().cmdDate->icon().pixmap(16, 16).toImage(), MonthPicture(otherMonth).toImage());
    EXPECT_EQ(CalendarButtonPicture(W().cmdEventDate), thisMonth);  // what a new story shows
}

// A local section or local code clears gClassificationIsGeneral and makes the general section
// read-only.
TEST_F(StoryMetadataReader, LocalSectionWinsAndALocalCodeLocksTheGeneralSection) {
    gClassificationIsGeneral = true;
    OpenMetadata("<SectionGeneral>Sport</SectionGeneral><SectionLocal>Local sport</SectionLocal>"
                 "<CodeLocal1>L1</CodeLocal1>");
    EXPECT_FALSE(gClassificationIsGeneral);
    EXPECT_EQ(W().txtSectionLocal->text(), QStringLiteral("Local sport"));
    EXPECT_TRUE(W().txtSectionGeneral->isReadOnly());
}

// The tree is Daily > News > Sport > Football, with Arts beside Sport. Sport and Football in the
// file select Football and paint it and each ancestor bold and in gColorInformations; Arts stays
// white and not bold.
TEST_F(StoryMetadataReader, TheStorySectionIsHighlightedInThePublicationsTree) {
    gHighlightInformations = true;
    gColorInformations = RGB(255, 255, 0);
    QTreeWidgetItem* paper = AddNode(W().treePublications, nullptr, "P0", "Daily");
    SetNodeTag(paper, "P");
    QTreeWidgetItem* news = AddNode(W().treePublications, paper, "C0", "News");
    QTreeWidgetItem* sport = AddNode(W().treePublications, news, "S0", "Sport");
    QTreeWidgetItem* foot = AddNode(W().treePublications, sport, "T0", "Football");
    QTreeWidgetItem* other = AddNode(W().treePublications, news, "S1", "Arts");
    OpenMetadata("<SectionGeneral>Sport</SectionGeneral><SubSectionGeneral>Football</SubSectionGeneral>");
    EXPECT_TRUE(foot->isSelected());
    for (QTreeWidgetItem* node : {foot, sport, news, paper}) {
        EXPECT_TRUE(Bold(node)) << node->text(0).toStdString();
        EXPECT_EQ(node->background(0).color(), QColor(255, 255, 0)) << node->text(0).toStdString();
    }
    EXPECT_FALSE(Bold(other));
    EXPECT_EQ(other->background(0).color(), QColor(255, 255, 255));
    EXPECT_TRUE(W().treePublications->isEnabled());
}

// The Type L log has no text and is skipped; the untyped one keeps an empty type, so lstLogs and
// lstLogsTypes stay the same length. The menu starts disabled to show that loading enables it.
TEST_F(StoryMetadataReader, HistoryLinesSkipEmptyTextsAndEnableTheHistory) {
    W().mnuDisplayLogs->setEnabled(false);
    OpenMetadata("", "<Logs><Log Type=\"F\">Sent</Log><Log Type=\"L\"/><Log>Kept</Log></Logs>");
    ASSERT_EQ(W().lstLogs.size(), 2);
    EXPECT_EQ(W().lstLogs[1], QStringLiteral("Kept"));
    EXPECT_EQ(W().lstLogsTypes[0], QStringLiteral("F"));
    EXPECT_EQ(W().lstLogsTypes[1], QString());
    EXPECT_TRUE(W().mnuDisplayLogs->isEnabled());
}

// CategoryIndex counts the categories from 1: 2 goes under People with tag "1", 1 under Places.
// Index 9, "x" and a missing index are skipped, loading goes on, and the child left under People
// is removed.
TEST_F(StoryMetadataReader, KeywordsGoUnderTheirCategoryAndUnknownCategoriesAreSkipped) {
    gKeywordsVisible = true;
    QTreeWidgetItem* root = AddNode(W().treeKeywords, nullptr, "K", "Keywords");
    QTreeWidgetItem* places = AddNode(W().treeKeywords, root, "K0", "Places");
    QTreeWidgetItem* people = AddNode(W().treeKeywords, root, "K1", "People");
    AddNode(W().treeKeywords, people, QString(), "left from the last story");
    OpenMetadata("<Keywords><Keyword CategoryIndex=\"2\">Jane</Keyword><Keyword CategoryIndex=\"9\">Far</Keyword>"
                 "<Keyword CategoryIndex=\"x\">Bad</Keyword><Keyword>None</Keyword>"
                 "<Keyword CategoryIndex=\"1\">Lyon</Keyword></Keywords>");
    ASSERT_EQ(people->childCount(), 1);
    EXPECT_EQ(people->child(0)->text(0), QStringLiteral("Jane"));
    EXPECT_EQ(NodeTag(people->child(0)), QStringLiteral("1"));
    EXPECT_TRUE(Bold(people->child(0)));
    ASSERT_EQ(places->childCount(), 1);
    EXPECT_EQ(places->child(0)->text(0), QStringLiteral("Lyon"));
    EXPECT_EQ(Part(6).Text(), QStringLiteral("Text"));  // the story went on loading
}

// A keyword the user adds reads like the story's own around it, locked or not.
TEST_F(StoryMetadataReader, AKeywordAddedAfterLoadingLooksLikeTheLoadedOnes) {
    // Both lock states reopen the same story, so People again holds only the loaded keyword before
    // "Paul" is added through AddKeyword and the label edit, which need People as the current
    // item.
    gKeywordsVisible = true;
    QTreeWidgetItem* root = AddNode(W().treeKeywords, nullptr, "K", "Keywords");
    QTreeWidgetItem* people = AddNode(W().treeKeywords, root, "K0", "People");
    SetNodeTag(people, "0");
    for (bool locked : {false, true}) {
        SCOPED_TRACE(locked);
        gLockMetadata = locked;
        OpenMetadata("<Keywords><Keyword CategoryIndex=\"1\">Jane</Keyword></Keywords>");
        ASSERT_EQ(people->childCount(), 1);
        W().treeKeywords->setCurrentItem(people);
        AddKeyword();
        bool cancel = false;
        treeKeywords_AfterLabelEdit(cancel, QStringLiteral("Paul"));
        ASSERT_EQ(people->childCount(), 2);
        const QTreeWidgetItem* loaded = people->child(0);
        const QTreeWidgetItem* added = people->child(1);
        EXPECT_EQ(added->background(0), loaded->background(0));
        EXPECT_EQ(added->foreground(0), loaded->foreground(0));
        EXPECT_EQ(added->font(0), loaded->font(0));
        EXPECT_EQ(NodeImage(added), NodeImage(loaded));
        EXPECT_FALSE(loaded->icon(0).isNull());
        EXPECT_EQ(added->icon(0).pixmap(16).toImage(), loaded->icon(0).pixmap(16).toImage());
        EXPECT_EQ(NodeTag(added), NodeTag(loaded));
    }
}

// The topic "12" matches Elections by its tag and ticks it; "abc" is no number and is skipped, so
// the list has one entry.
TEST_F(StoryMetadataReader, TopicsFillTheListAndTickTheirNodes) {
    gTaxonomyVisible = true;
    QTreeWidgetItem* root = AddNode(W().treeTaxonomy, nullptr, "T0", "Subjects");
    QTreeWidgetItem* politics = AddNode(W().treeTaxonomy, root, "T1", "Politics");
    SetNodeTag(politics, "11000000");
    politics->setCheckState(0, Qt::Unchecked);
    QTreeWidgetItem* elections = AddNode(W().treeTaxonomy, politics, "T2", "Elections");
    SetNodeTag(elections, "12");
    elections->setCheckState(0, Qt::Unchecked);
    OpenMetadata("<Taxonomy><Topic FormalItem=\"12\">Elections</Topic><Topic FormalItem=\"abc\">Bad</Topic>"
                 "</Taxonomy>");
    ASSERT_EQ(W().lstTaxonomy.size(), 1);
    EXPECT_EQ(W().lstTaxonomy[0].code, 12);
    EXPECT_EQ(elections->checkState(0), Qt::Checked);
    // The parent is not ticked, but it is bold and expanded so the ticked node shows.
    EXPECT_EQ(politics->checkState(0), Qt::Unchecked);
    EXPECT_TRUE(Bold(politics));
    EXPECT_TRUE(politics->isExpanded());
}

// The form is matched by its text, "Article", giving index 1 whatever Index says; an unknown
// status keeps index 0; the genre is matched by its formal name "review".
TEST_F(StoryMetadataReader, StoryTypeStatusAndGenreAreMatched) {
    W().lstStoryTypes->addItems({QStringLiteral("Brief"), QStringLiteral("Article")});
    W().lstStatus->addItems({QStringLiteral("Draft"), QStringLiteral("Usable")});
    W().lstStatus->setCurrentIndex(0);
    gStatusFormalNames = {QStringLiteral("draft"), QStringLiteral("usable")};
    W().lstGenre->addItems({QStringLiteral("News"), QStringLiteral("Review")});
    W().lstGenre->setCurrentIndex(0);
    gGenreFormalNames = {QStringLiteral("news"), QStringLiteral("review")};
    OpenMetadata("<Form Index=\"0\">Article</Form><Status FormalItem=\"unknown\">X</Status>"
                 "<Genre FormalItem=\"review\">Y</Genre>");
    EXPECT_EQ(W().lstStoryTypes->currentIndex(), 1);
    EXPECT_EQ(gStoryTypeIndex, 1);
    EXPECT_EQ(W().lstStatus->currentIndex(), 0);
    EXPECT_EQ(W().lstGenre->currentIndex(), 1);
}

// A story with no Metadata element empties the publication field, and its Log is not loaded.
TEST_F(StoryMetadataReader, NoMetadataEmptiesThePublicationFields) {
    W().txtPublication->setText(QStringLiteral("old"));
    const QString path = scratch_.Path(QStringLiteral("Story.xml"));
    WriteBytes(path, "<Story AppName=\"Quillbox\"><Logs><Log>x</Log></Logs></Story>");
    gOpenStoryPath = path;
    LoadStoryXML();
    EXPECT_TRUE(W().txtPublication->text().isEmpty());
    EXPECT_EQ(W().lstLogs.size(), 0);
}

}  // namespace
}  // namespace qb
