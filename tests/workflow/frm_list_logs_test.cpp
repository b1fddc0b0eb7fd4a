/*
 * Tests the history window frmListLogs over the story history held in W().lstLogs and
 * W().lstLogsTypes. On opening, the window reads the stored IndexSortLogs tab and fills lvLogs in
 * file order or newest first. Each entry gets a picture chosen by its type. Clear asks Yes/No,
 * then empties the history, marks the story modified and disables the menu and toolbar entries
 * that open the window. The remaining tests check when Clear is enabled and where the captions
 * come from.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>

#include "platform/ini/ini_file.h"
#include "platform/widgets/keyed_toolbar.h"
#include "settings/tool_window_settings.h"
#include "story/story_services.h"
#include "story/story_test_fixture.h"
#include "workflow/frm_list_logs.h"
#include "workflow/history_entry_look.h"

namespace qb {
namespace {

using test::ReadBytes;
using test::WriteBytes;

// There is one type per history entry, in the same order as the names set in SetUp: restored is A,
// intercepted I, layout L, group G, user U and ftp F.
const QStringList kTypes{"A", "I", "L", "G", "U", "F"};

// The editor holds a story whose history has one entry of each type, oldest first.
class ListLogsTest : public test::StoryWindowTest {
protected:
    void SetUp() override {
        StoryWindowTest::SetUp();
        gIniPath = scratch_.Path(QStringLiteral("Quillbox.ini"));
        gClearLogsAllowed = true;
        W().lstLogs = {"restored", "intercepted", "layout", "group", "user", "ftp"};
        W().lstLogsTypes = kTypes;
        W().mnuDisplayLogs->setEnabled(true);
        LogsButton()->setEnabled(true);
    }
    QAction* LogsButton() { return W().ToolbarTools->Button(QStringLiteral("Logs")); }
    // The window reads this key when it opens, so it must be written before the window is built.
    void StoreTab(const QString& value) { IniFile(gIniPath).Write(QStringLiteral("Configuration"), QStringLiteral("IndexSortLogs"), value); }

    static QStringList Lines(const frmListLogs& w) {
        QStringList lines;
        for (int i = 0; i < w.lvLogs->topLevelItemCount(); ++i)
            lines << w.lvLogs->topLevelItem(i)->text(0);
        return lines;
    }
};

TEST_F(ListLogsTest, TheStoredTabChoosesTheOrderAndAnyOtherValueTheOrderOfTheFile) {
    const QStringList fileOrder{"restored", "intercepted", "layout", "group", "user", "ftp"};
    QStringList newestFirst = fileOrder;
    std::reverse(newestFirst.begin(), newestFirst.end());
    // "1" chooses the reversed tab. "0", out-of-range numbers, text and an empty value all fall
    // back to tab 0. "1abc" gives 1, so only a leading number is read.
    for (const auto& [stored, tab] : std::vector<std::pair<QString, int>>{
             {"1", 1}, {"0", 0}, {"7", 0}, {"-1", 0}, {"junk", 0}, {"", 0}, {"1abc", 1}}) {
        StoreTab(stored);
        frmListLogs w;
        EXPECT_EQ(w.TabStripLogs->currentIndex(), tab) << stored.toStdString();
        EXPECT_EQ(Lines(w), tab == 1 ? newestFirst : fileOrder) << stored.toStdString();
    }
    frmListLogs w;
    // Changing the tab re-sorts the list at once, and Cancel stores the current tab.
    w.TabStripLogs->setCurrentIndex(1);
    EXPECT_EQ(Lines(w), newestFirst);
    w.cmdCancel->click();
    EXPECT_EQ(ReadIndexSortLogs(), 1);
}

TEST_F(ListLogsTest, EachEntryTakesThePictureOfItsTypeAndOnlyARestoredOneIsRed) {
    StoreTab("0");
    gClassicButtons = true;
    frmListLogs w;
    const ImageList pictures = HistoryImageList(16);
    // The expected pictures follow the types in file order: A→5, I→4, L→3, G→2, and both U and
    // F→1.
    const std::vector<int> icons{5, 4, 3, 2, 1, 1};
    for (int i = 0; i < 6; ++i) {
        const QTreeWidgetItem* item = w.lvLogs->topLevelItem(i);
        EXPECT_EQ(item->icon(0).pixmap(16).toImage(), pictures.Pixmap(icons[i]).toImage()) << i;
        EXPECT_EQ(item->foreground(0).color() == QColor(255, 0, 0), i == 0) << i;
    }
    // Pictures 1 to 5 are checked to differ pairwise, so a match in the loop above really
    // identifies the type.
    for (int i = 1; i <= 5; ++i)
        for (int j = i + 1; j <= 5; ++j)
            EXPECT_NE(pictures.Pixmap(i).toImage(), pictures.Pixmap(j).toImage()) << i << " " << j;
}

TEST_F(ListLogsTest, ClearingEmptiesTheHistoryInTheEditorAndTheStoryFileLosesItOnlyWhenSaved) {
    SetPart(6, QStringLiteral("Some text."));
    gStoryModified = true;
    // Saving writes the history as Log elements. gStoryModified is then reset, so only the clear
    // can set it again.
    Save(false);
    const QByteArray saved = ReadBytes(StoryPath());
    ASSERT_TRUE(saved.contains("<Log Type=\"I\">intercepted</Log>"));
    gStoryModified = false;

    frmListLogs w;
    ASSERT_TRUE(w.cmdClearLogs->isEnabled());
    // Enter takes the default answer, which keeps the history, so nothing changes and the story
    // stays unmodified.
    prompts_.PressEnter();  // Enter keeps the history
    w.cmdClearLogs->click();
    EXPECT_EQ(w.lvLogs->topLevelItemCount(), 6);
    EXPECT_FALSE(gStoryModified);

    prompts_.Answer(PromptAnswer::Yes);
    w.cmdClearLogs->click();
    EXPECT_EQ(prompts_.Messages().last().text, QStringLiteral("Confirm Logs clearing"));
    EXPECT_EQ(prompts_.Messages().last().buttons, MessageButtons::YesNo);
    EXPECT_EQ(w.lvLogs->topLevelItemCount(), 0);
    EXPECT_TRUE(W().lstLogs.isEmpty());
    EXPECT_TRUE(W().lstLogsTypes.isEmpty());
    EXPECT_FALSE(W().mnuDisplayLogs->isEnabled());
    EXPECT_FALSE(LogsButton()->isEnabled());
    EXPECT_TRUE(gStoryModified);
    // Clearing changes only the story in memory. The file keeps its logs until the next save.
    EXPECT_EQ(ReadBytes(StoryPath()), saved);

    Save(false);
    EXPECT_FALSE(ReadBytes(StoryPath()).contains("<Log "));
}

TEST_F(ListLogsTest, ClearingNeedsThePermissionAndAStoryThatIsNotReadOnly) {
    EXPECT_TRUE(frmListLogs().cmdClearLogs->isEnabled());
    gClearLogsAllowed = false;
    EXPECT_FALSE(frmListLogs().cmdClearLogs->isEnabled());
    gClearLogsAllowed = true;
    // A locked part 6 counts as a read-only story, so Clear is disabled.
    Part(6).SetLocked(true);
    EXPECT_FALSE(frmListLogs().cmdClearLogs->isEnabled());
}

TEST_F(ListLogsTest, CaptionsComeFromTheConfigurationWhenGiven) {
    // The window title is the menu caption with its & accelerator removed.
    W().mnuDisplayLogs->setText(QStringLiteral("&History"));
    {
        frmListLogs w;
        EXPECT_EQ(w.windowTitle(), QStringLiteral("History"));
        EXPECT_EQ(w.cmdClearLogs->text(), QStringLiteral("Clear Logs"));
    }
    gTxtClearLogs = QStringLiteral("Effacer");
    gTxtCancel = QStringLiteral("Annuler");
    gTxtLogsSort = QStringLiteral("Ordre");
    gTxtLogsRevertSort = QStringLiteral("Inverse");
    frmListLogs w;
    EXPECT_EQ((QStringList{w.cmdClearLogs->text(), w.cmdCancel->text(), w.TabStripLogs->tabText(0), w.TabStripLogs->tabText(1)}),
              (QStringList{"Effacer", "Annuler", "Ordre", "Inverse"}));
    // The global texts are restored so later tests see the built-in captions.
    ResetInterfaceTexts();
}

}  // namespace
}  // namespace qb
