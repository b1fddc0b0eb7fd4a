// The news window on a scratch agency folder: listing, marks, filters, search, sorting, the
// formats and columns it stores, and the NewsWindow section it leaves for the next window.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <memory>

#include "core/config_story_sections.h"
#include "core/globals.h"
#include "news/frm_news.h"
#include "platform/ini/ini_file.h"
#include "platform/prompts/scripted_prompts.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/screen/twips.h"
#include "platform/widgets/status_bar.h"
#include "settings/ini_access.h"
#include "support/message_floods.h"
#include "support/test_support.h"
#include "texts/interface_texts.h"

namespace qb {
namespace {

using test::FixturePath;
using test::ReadBytes;
using test::ScratchDir;
using test::WriteBytes;

// Each test gets a scratch ini and a Wire folder of fixture items and crafted files. Captions and
// category lists are set so that status texts and category codes can be compared literally.
class NewsWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        gIniPath = scratch_.Path(QStringLiteral("Quillbox.ini"));
        // Status panel prefixes; "Total: 8" and "Selected: 7" are built from these.
        gTxtNewsTotal = QStringLiteral("Total: ");
        gTxtNewsSelected = QStringLiteral("Selected: ");
        gTxtNewsHeadLine = QStringLiteral("Headline");
        // Parallel lists: index 0 holds the names shown in the category box, index 1 their codes.
        // "POL/SPO" yields the two codes POL and SPO.
        lstNewsCategories[0] = QStringList{QStringLiteral("Weather"), QStringLiteral("Politics and sport")};
        lstNewsCategories[1] = QStringList{QStringLiteral("WEA"), QStringLiteral("POL/SPO")};
        QDir().mkpath(Folder());
        // Seven fixture items copied byte for byte. malformed.xml is the broken one whose error
        // the status bar names.
        for (const char* name : {"nitf_storm.xml", "xhtml_head_deeper.xml", "xhtml_no_head.xml", "missing_fields.xml",
                                 "status_Embargoed.xml", "no_body_storm.xml", "malformed.xml"}) {
            WriteBytes(Folder() + QLatin1Char('/') + QLatin1String(name),
                       ReadBytes(FixturePath(QStringLiteral("news/") + QLatin1String(name))));
        }
        // An upper-case extension is listed; a folder named like an item and other files are not.
        WriteBytes(Folder() + QStringLiteral("/WIRE-REVISION.XML"),
                   "<NewsML><NewsEnvelope><DateAndTime>20060101T000000Z</DateAndTime><Priority FormalName=\"9\"/>"
                   "</NewsEnvelope><NewsItem><Identification><NewsIdentifier><RevisionId>9</RevisionId></NewsIdentifier>"
                   "</Identification><NewsComponent><NewsLines><HeadLine>Nine</HeadLine></NewsLines></NewsComponent>"
                   "</NewsItem></NewsML>");
        // A folder whose name ends in .xml must not be read as an item.
        QDir().mkpath(Folder() + QStringLiteral("/folder.xml"));
        // A file without the .xml extension is neither read nor counted.
        WriteBytes(Folder() + QStringLiteral("/notes.txt"), "not news");
        // Copied whole, and copied in part.
        WriteBytes(Folder() + QStringLiteral("/nitf_storm.xml.log"), "0 5\\Ann 15/04/2006 10:31\r\nAnn 15/04/2006 10:32\r\n");
        WriteBytes(Folder() + QStringLiteral("/xhtml_no_head.xml.log"), "0 5\\Ann 15/04/2006 10:31\r\n");
        // Prompts are scoped per test. TearDown releases them before resetting program state.
        scoped_ = std::make_unique<ScopedAppPrompts>(prompts_);
    }
    void TearDown() override {
        scoped_.reset();
        ResetProgramState();
    }

    // No trailing separator. Callers add "/" or "\\" to try the forms a configuration may hold.
    QString Folder() const { return scratch_.Path(QStringLiteral("Wire")); }

    // The window is kept alive after close() so tests can read it. Archives are enabled only when
    // an archives path is passed.
    std::unique_ptr<frmNews> Open(const QString& repository, const QString& archives = QString()) {
        auto window = std::make_unique<frmNews>();
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        NewsWindowSetup setup;
        setup.index = 0;
        setup.caption = QStringLiteral("Wire");
        setup.repository = repository;
        setup.archivesRepository = archives;
        setup.archivesEnabled = !archives.isEmpty();
        window->SetUp(setup);
        return window;
    }
    // cmdSearch_Click starts the listing. WaitForListing returns once it has delivered, so rows
    // can be read straight after.
    void List(frmNews& window) {
        window.cmdSearch_Click();
        window.WaitForListing();
    }
    // Headlines in display order, so sort checks compare against this list.
    static QStringList Headlines(const frmNews& window) {
        QStringList headlines;
        for (int i = 0; i < window.lvNewsML->topLevelItemCount(); ++i)
            headlines << window.lvNewsML->topLevelItem(i)->text(kNewsColHeadline);
        return headlines;
    }
    // Matches by contains, so a "!!" prefix need not be given. The first matching row wins, and
    // null comes back when none matches.
    static QTreeWidgetItem* Row(const frmNews& window, const QString& headline) {
        for (int i = 0; i < window.lvNewsML->topLevelItemCount(); ++i) {
            if (window.lvNewsML->topLevelItem(i)->text(kNewsColHeadline).contains(headline))
                return window.lvNewsML->topLevelItem(i);
        }
        return nullptr;
    }
    // nullopt means the key was never written, as opposed to a stored "0".
    std::optional<QString> Ini(const char* key) const {
        return IniFile(gIniPath).Read(QStringLiteral("NewsWindow"), QLatin1String(key));
    }

    ScratchDir scratch_;
    ScriptedPrompts prompts_;
    std::unique_ptr<ScopedAppPrompts> scoped_;
};

TEST_F(NewsWindowTest, ListsTheFolderWithMarksAndGoesOnPastABrokenFile) {
    auto window = Open(Folder() + QStringLiteral("/"));  // as the configuration keeps it
    List(*window);
    // Newest first: the rows sort on the raw date, descending; the item without a date last.
    EXPECT_EQ(Headlines(*window),
              QStringList({"Storm photo caption without text", "!!Coastal towns brace for the weekend", "Status Embargoed",
                           "Council votes on the harbour budget", "!!First lines win", "Nine", ""}));
    // Storm's row: raw date shown as day/month/year with seconds, word count padded to four
    // digits, and the category shown by its code.
    QTreeWidgetItem* storm = Row(*window, QStringLiteral("Coastal towns brace for the weekend"));
    ASSERT_NE(storm, nullptr);
    EXPECT_EQ(storm->text(kNewsColDate), QStringLiteral("15/04/2006 10:30:00"));
    EXPECT_EQ(storm->text(kNewsColWordCount), QStringLiteral("0312"));
    EXPECT_EQ(storm->text(kNewsColPriority), QStringLiteral("2"));
    EXPECT_EQ(storm->text(kNewsColCategory), QStringLiteral("WEA"));
    // The row keeps its file name in column 0's UserRole.
    EXPECT_EQ(storm->data(0, Qt::UserRole).toString(), QStringLiteral("nitf_storm.xml"));
    // Weight follows priority: storm's 2 is bold, the undated item's missing priority counts as 0
    // and is bold, and 3 is not.
    EXPECT_TRUE(storm->font(kNewsColHeadline).bold());
    EXPECT_EQ(storm->foreground(kNewsColHeadline).color(), QColor(0, 0, 255));
    QTreeWidgetItem* part = Row(*window, QStringLiteral("First lines win"));
    EXPECT_EQ(part->foreground(kNewsColHeadline).color(), QColor(128, 128, 128));
    EXPECT_FALSE(part->font(kNewsColHeadline).bold());  // priority 3
    // This headline carries no prefix: its text starts with its own first letter.
    EXPECT_TRUE(Row(*window, QStringLiteral("Council votes"))->text(kNewsColHeadline).startsWith(u'C'));
    // An embargoed status puts an icon in the headline column; a usable item has none.
    EXPECT_FALSE(Row(*window, QStringLiteral("Status Embargoed"))->icon(kNewsColHeadline).isNull());
    EXPECT_TRUE(Row(*window, QStringLiteral("Council votes"))->icon(kNewsColHeadline).isNull());
    QTreeWidgetItem* undated = window->lvNewsML->topLevelItem(window->lvNewsML->topLevelItemCount() - 1);
    // An item without a date shows a single space in the date column.
    EXPECT_EQ(undated->text(kNewsColDate), QStringLiteral(" "));
    EXPECT_TRUE(undated->font(kNewsColHeadline).bold());  // no priority: 0

    // Eight files read (the folder and the text file are not), seven listed, the broken one named.
    EXPECT_EQ(window->StatusBarNews->PanelText(1), QStringLiteral("Total: 8"));
    EXPECT_EQ(window->StatusBarNews->PanelText(2), QStringLiteral("Selected: 7"));
    // Panel 3 names the broken file with its line and position.
    EXPECT_TRUE(window->StatusBarNews->PanelText(3).startsWith(QStringLiteral("Parsing error:malformed.xml, Ligne: 4, position: ")))
        << window->StatusBarNews->PanelText(3).toStdString();
    EXPECT_TRUE(window->cmdSearch->isEnabled());
    // A fresh listing leaves no row checked.
    EXPECT_EQ(window->mCheckedCount, 0);
}

// Broken items written on one line (eight of 1 MB, each cut short) cost the listing what the same
// items with line breaks cost: the status bar's panel and its tooltip name their errors in short
// texts, not in the whole lines.
TEST_F(NewsWindowTest, BrokenItemsOnOneLineCostTheListingWhatTheyCostWithLineBreaks) {
    // Eight copies of one item of 1 MiB, cut short. One folder gets the form on one line, the
    // other the same item with line breaks.
    const test::FaultyAndSound items = test::OnOneLineAndWithLineBreaks(test::NewsItemCutShort(1 << 20), "</p>");
    const QString oneLine = scratch_.Path(QStringLiteral("OneLine"));
    const QString withLineBreaks = scratch_.Path(QStringLiteral("WithLineBreaks"));
    for (int i = 0; i < 8; ++i) {
        WriteBytes(oneLine + QStringLiteral("/item%1.xml").arg(i), items.faulty);
        WriteBytes(withLineBreaks + QStringLiteral("/item%1.xml").arg(i), items.sound);
    }
    // The longest tooltip of any status bar child. The bound of 8 * 300 allows eight errors under
    // 300 characters each.
    const auto longestToolTip = [](const QWidget& bar) {
        qsizetype longest = 0;
        for (const QWidget* child : bar.findChildren<QWidget*>())
            longest = std::max(longest, child->toolTip().size());
        return longest;
    };
    auto oneLineWindow = Open(oneLine + QLatin1Char('/'));
    List(*oneLineWindow);
    const QString panel = oneLineWindow->StatusBarNews->PanelText(3);
    EXPECT_TRUE(panel.startsWith(QStringLiteral("Parsing error:item"))) << panel.left(300).toStdString();
    EXPECT_TRUE(panel.contains(QStringLiteral(".xml, Ligne: 1, position: 966"))) << panel.left(300).toStdString();
    EXPECT_TRUE(panel.endsWith(QStringLiteral("Premature end of data in tag p line 1")))
        << panel.right(300).toStdString();
    // However long the broken line is, the panel stays short.
    EXPECT_LT(panel.size(), 300);
    EXPECT_LT(longestToolTip(*oneLineWindow->StatusBarNews), 8 * 300);
    auto withLineBreaksWindow = Open(withLineBreaks + QLatin1Char('/'));
    List(*withLineBreaksWindow);
    EXPECT_TRUE(withLineBreaksWindow->StatusBarNews->PanelText(3).startsWith(QStringLiteral("Parsing error:item")));

    // Listed and painted, as the user sees it.
    const auto listShown = [&](frmNews& window) {
        // Showing, repainting and processing events put the painting of the error texts inside the
        // measured time.
        window.show();
        List(window);
        window.repaint();
        QApplication::processEvents();
    };
    // The quickest of three runs is compared for each folder.
    const test::Cost oneLineCost{test::QuickestMilliseconds([&] { listShown(*oneLineWindow); }, 3), 0};
    const test::Cost withLineBreaksCost{test::QuickestMilliseconds([&] { listShown(*withLineBreaksWindow); }, 3), 0};
    EXPECT_TRUE(test::TakesAboutTheTimeOf(oneLineCost, withLineBreaksCost))
        << oneLineCost << " against " << withLineBreaksCost;
}

TEST_F(NewsWindowTest, CategoriesAndSearchNarrowTheList) {
    auto window = Open(Folder());
    // Three entries: "All" followed by the two configured names.
    ASSERT_EQ(window->lstNewsCategories[0]->count(), 3);
    EXPECT_EQ(window->lstNewsCategories[0]->itemText(0), QStringLiteral("All"));
    // Index 2 is "Politics and sport", whose code string holds both codes.
    window->lstNewsCategories[0]->setCurrentIndex(2);
    // The click itself starts a listing, so only the wait is needed.
    window->lstNewsCategories_Click(0);  // a folder is set: the listing follows
    window->WaitForListing();
    EXPECT_EQ(window->mCategoryCode1, QStringLiteral("POL"));
    EXPECT_EQ(window->mCategoryCode2, QStringLiteral("SPO"));
    EXPECT_EQ(Headlines(*window), QStringList({"Council votes on the harbour budget", "!!First lines win"}));

    // Back to "All" before searching, so the category no longer narrows the list.
    window->lstNewsCategories[0]->setCurrentIndex(0);
    window->lstNewsCategories_Click(0);
    window->WaitForListing();
    // The box keeps the text trimmed; the search uses it trimmed and upper-cased while match case
    // is off.
    window->lstTxtSearch->setEditText(QStringLiteral("  storm "));
    List(*window);
    EXPECT_EQ(window->mSearchText, QStringLiteral("STORM"));
    EXPECT_EQ(window->lstTxtSearch->currentText(), QStringLiteral("storm"));
    // Body, body again, and not the item without a body, though its headline says storm.
    EXPECT_EQ(Headlines(*window), QStringList({"!!Coastal towns brace for the weekend", "!!First lines win"}));
    window->chkMatchCase->setChecked(true);
    List(*window);
    // Only the file name still matches, whatever its case.
    EXPECT_EQ(Headlines(*window), QStringList({"!!Coastal towns brace for the weekend"}));
    window->lstTxtSearch->setEditText(QStringLiteral("revision"));
    List(*window);
    EXPECT_TRUE(Headlines(*window).isEmpty());  // a file name matches only when the item has a body
    // A repeated search moves to the top of the history and is not added twice: two entries,
    // newest first.
    window->lstTxtSearch->setEditText(QStringLiteral("storm"));
    List(*window);
    ASSERT_EQ(window->lstTxtSearch->count(), 2);
    EXPECT_EQ(window->lstTxtSearch->itemText(0), QStringLiteral("storm"));
    EXPECT_EQ(window->lstTxtSearch->itemText(1), QStringLiteral("revision"));
}

TEST_F(NewsWindowTest, HeadersSortAndFormatsRewriteTheDates) {
    auto window = Open(Folder());
    window->chkMatchCase->setChecked(false);
    List(*window);
    window->lvNewsML_ColumnClick(kNewsColRevision);  // ascending, as numbers: 9 before 10
    const QStringList ascending = Headlines(*window);
    EXPECT_LT(ascending.indexOf(QStringLiteral("Nine")), ascending.indexOf(QStringLiteral("!!Coastal towns brace for the weekend")));
    // Only the sorted column's header shows the sort icon.
    EXPECT_FALSE(window->lvNewsML->headerItem()->icon(kNewsColRevision).isNull());
    EXPECT_TRUE(window->lvNewsML->headerItem()->icon(kNewsColDate).isNull());
    window->lvNewsML_ColumnClick(kNewsColDate);  // descending again, on the raw date
    EXPECT_EQ(Headlines(*window).first(), QStringLiteral("Storm photo caption without text"));

    // A format choice is written to the ini at once, and only the chosen item stays checked.
    window->mnuDateFormat_Click(2);
    EXPECT_EQ(Ini("DateFormat"), QStringLiteral("2"));
    EXPECT_TRUE(window->mnuDateFormat[2]->isChecked());
    EXPECT_FALSE(window->mnuDateFormat[0]->isChecked());
    window->mnuTimeFormat_Click(1);
    EXPECT_EQ(Ini("TimeFormat"), QStringLiteral("1"));
    // Date format 2 with time format 1 shows day/month and hours:minutes.
    EXPECT_EQ(Row(*window, QStringLiteral("Coastal towns"))->text(kNewsColDate), QStringLiteral("15/04 10:30"));
    // The undated row keeps the separators with empty fields.
    EXPECT_EQ(window->lvNewsML->topLevelItem(window->lvNewsML->topLevelItemCount() - 1)->text(kNewsColDate),
              QStringLiteral("/ :"));
}

TEST_F(NewsWindowTest, ColumnsAndChoicesAreStoredAtOnce) {
    auto window = Open(Folder());
    window->show();
    // Turning a column off sets its width to 0 and stores "0".
    window->mnuCategory->trigger();  // off
    EXPECT_EQ(window->lvNewsML->columnWidth(kNewsColCategory), 0);
    EXPECT_EQ(Ini("Category"), QStringLiteral("0"));
    window->mnuCategory->trigger();  // on again: its designed width, whatever it had
    // The stored value is the designed width, 800, not the width the column had before.
    EXPECT_EQ(Ini("Category"), QStringLiteral("800"));
    window->mnuSlug->trigger();
    EXPECT_EQ(window->lvNewsML->columnWidth(kNewsColSlug), 0);
    EXPECT_EQ(Ini("SlugLine"), QStringLiteral("0"));
    // Opening the Columns menu unticks a column dragged to zero width, without writing its key.
    window->lvNewsML->setColumnWidth(kNewsColPriority, 0);  // dragged shut
    window->mnuColumns_Click();
    EXPECT_FALSE(window->mnuPriority->isChecked());
    EXPECT_EQ(Ini("Priority"), std::nullopt);

    window->mnuSelect[0]->trigger();  // already checked: still swaps
    EXPECT_TRUE(window->mnuSelect[1]->isChecked());
    EXPECT_FALSE(window->mnuSelect[0]->isChecked());
    // Selection mode 1 selects by hovering, so the list tracks the mouse.
    EXPECT_TRUE(window->lvNewsML->hasMouseTracking());
    EXPECT_EQ(Ini("Select"), QStringLiteral("1"));
    window->mnuCopyHeadlines->trigger();
    // CopyHeadlines starts on, so one trigger stores "0".
    EXPECT_EQ(Ini("CopyHeadlines"), QStringLiteral("0"));

    // A window opened afterwards reads every choice stored above.
    auto next = Open(Folder());
    EXPECT_EQ(next->lvNewsML->columnWidth(kNewsColSlug), 0);
    EXPECT_FALSE(next->mnuSlug->isChecked());
    EXPECT_TRUE(next->mnuSelect[1]->isChecked());
    EXPECT_FALSE(next->mnuCopyHeadlines->isChecked());
}

TEST_F(NewsWindowTest, TheWindowClosedLastDecidesWhatTheNextOpensWith) {
    auto first = Open(Folder());
    auto second = Open(Folder());
    first->show();
    second->show();
    first->setGeometry(40, 50, 700, 420);
    second->setGeometry(60, 70, 720, 440);
    first->SizeBarV->move(TwipsToPixels(3000, Qt::Horizontal), first->SizeBarV->y());
    second->SizeBarV->move(TwipsToPixels(4000, Qt::Horizontal), second->SizeBarV->y());
    first->lstTxtSearch->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    second->lstTxtSearch->addItems({QStringLiteral("x")});
    // A history entry already in the ini before either window closes.
    IniFile(gIniPath).Write(QStringLiteral("NewsWindow"), QStringLiteral("Contents5"), QStringLiteral("older"));
    // Closing order matters: second is closed last, so its place, splitter and history take
    // precedence.
    first->close();
    second->close();

    EXPECT_EQ(Ini("Contents1"), QStringLiteral("x"));
    EXPECT_EQ(Ini("Contents2"), QStringLiteral("b"));  // beyond the last window's entries, the first's stay
    // The splitter is stored in twips converted from its pixel position, so the expected value
    // goes through the same round trip.
    EXPECT_EQ(Ini("SizeBarV"), QString::number(PixelsToTwips(TwipsToPixels(4000, Qt::Horizontal), Qt::Horizontal)));
    EXPECT_EQ(Ini("WindowState"), QStringLiteral("0"));
    auto third = Open(Folder());
    EXPECT_EQ(third->pos(), second->pos());
    EXPECT_EQ(third->size(), second->size());
    EXPECT_EQ(third->SizeBarV->x(), second->SizeBarV->x());
    QStringList history;
    for (int i = 0; i < third->lstTxtSearch->count(); ++i)
        history << third->lstTxtSearch->itemText(i);
    // The last window's entry comes first. The first window's entries beyond it stay, then the
    // older stored entry.
    EXPECT_EQ(history, QStringList({"x", "b", "c", "older"}));
}

TEST_F(NewsWindowTest, ClosedMinimisedOpensNormalAtItsDesignedPlaceClosedMaximisedOpensMaximised) {
    auto designed = Open(Folder());
    // The stored minimised state comes with a stored place and width. The window must open normal
    // at the designed place regardless of them.
    IniFile(gIniPath).Write(QStringLiteral("NewsWindow"), QStringLiteral("WindowState"), QStringLiteral("1"));
    IniFile(gIniPath).Write(QStringLiteral("NewsWindow"), QStringLiteral("Left"), QStringLiteral("1500"));
    IniFile(gIniPath).Write(QStringLiteral("NewsWindow"), QStringLiteral("Width"), QStringLiteral("3000"));
    auto minimised = Open(Folder());
    EXPECT_FALSE(minimised->windowState() & Qt::WindowMinimized);
    EXPECT_EQ(minimised->pos(), designed->pos());
    EXPECT_EQ(minimised->size(), designed->size());
    // State 2 reopens the window maximised.
    IniFile(gIniPath).Write(QStringLiteral("NewsWindow"), QStringLiteral("WindowState"), QStringLiteral("2"));
    auto maximised = Open(Folder());
    EXPECT_TRUE(maximised->windowState() & Qt::WindowMaximized);
}

TEST_F(NewsWindowTest, ASwitchOfFolderDropsWhatTheListingUnderWayStillDelivers) {
    auto window = Open(Folder(), scratch_.Path(QStringLiteral("Archives")));
    window->cmdSearch_Click();
    // Switching to the archives while a listing runs. The archives folder is never created, so
    // rows the first listing still delivers must be dropped.
    window->optRepository[1]->click();
    window->WaitForListing();
    EXPECT_EQ(window->lvNewsML->topLevelItemCount(), 0);
    EXPECT_TRUE(window->cmdSearch->isEnabled());
}

TEST_F(NewsWindowTest, MissingFolderIsReportedAndArchivesEmptyTheList) {
    // The archives folder does not exist, yet the archives choice is still offered.
    auto window = Open(Folder(), scratch_.Path(QStringLiteral("Gone")));
    EXPECT_TRUE(window->optRepository[1]->isEnabled());
    List(*window);
    ASSERT_GT(window->lvNewsML->topLevelItemCount(), 0);
    // Choosing the archives empties the list before any listing.
    window->optRepository[1]->click();
    EXPECT_EQ(window->CurrentFolder(), scratch_.Path(QStringLiteral("Gone")));
    EXPECT_EQ(window->lvNewsML->topLevelItemCount(), 0);
    // The next listing of the missing folder shows one exclamation message: the invalid-directory
    // text, then the path on its own line.
    prompts_.Answer(PromptAnswer::OK);
    List(*window);
    ASSERT_EQ(prompts_.Messages().size(), 1);
    EXPECT_EQ(prompts_.Messages()[0].text, gMsgInvalidDirectory + QStringLiteral("\r\n") + scratch_.Path(QStringLiteral("Gone")));
    EXPECT_EQ(prompts_.Messages()[0].icon, MessageIcon::Exclamation);

    // Without an archives path the choice is disabled and its label blank.
    auto single = Open(Folder());
    EXPECT_FALSE(single->optRepository[1]->isEnabled());
    EXPECT_TRUE(single->lblArchivesRepository->text().isEmpty());
}

TEST_F(NewsWindowTest, WindowsSeparatorsInTheConfiguredFolderAreTurned) {
    // A backslashed folder with a trailing separator lists the same seven items with no message.
    auto window = Open(Folder().replace(QLatin1Char('/'), QLatin1Char('\\')) + QLatin1Char('\\'));
    List(*window);
    EXPECT_EQ(window->lvNewsML->topLevelItemCount(), 7);
    EXPECT_TRUE(prompts_.Messages().isEmpty());
}

}  // namespace
}  // namespace qb
