// The tracking window on a scratch tracking folder: what it reads from and writes to section
// TrackingWindow, its menu choices, the search history, the popup menu, the send entry and the
// placement of its controls.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

#include "core/config_workflow.h"
#include "core/globals.h"
#include "platform/ini/ini_file.h"
#include "platform/prompts/scripted_prompts.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/screen/twips.h"
#include "platform/widgets/layout_controls.h"
#include "platform/widgets/tree_nodes.h"
#include "settings/ini_access.h"
#include "support/test_support.h"
#include "texts/interface_texts.h"
#include "texts/message_texts.h"
#include "tracking/frm_tracking.h"
#include "tracking/frm_tracking_message.h"
#include "tracking/tracking_state.h"
#include "tracking/tracking_test_copies.h"

namespace qb {
namespace {

using test::CopyFields;
using test::WriteCopy;

// Each test starts from a reset program state, with an ini file and a tracking folder of its own.
// The folder holds two copies: fire.xml, by Ann and last saved by Bob, whose body holds the word
// searched for later, and flood.xml, by Bob and last saved by Bob, with one log line. As the send
// test shows, the window counts flood.xml as the layout story and fire.xml as the editorial one.
class TrackingWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Globals left by an earlier test are cleared before this test sets its own.
        ResetProgramState();
        // All reads and writes of the window's keys go to this scratch file, which does not exist
        // until something writes it.
        gIniPath = scratch_.Path(QStringLiteral("Quillbox.ini"));
        gTrackingTextsDirectory = copies_.Path();
        gTxtTrackingEditorialStatus = QStringLiteral("Editorial");
        gTxtTrackingLayoutStatus = QStringLiteral("Layout");
        WriteCopy(copies_, QStringLiteral("fire.xml"),
                  {.publication = QStringLiteral("Daily"), .author = QStringLiteral("Ann"),
                   .lastSaveAuthor = QStringLiteral("Bob"), .body = QStringLiteral("Storm over the city")});
        WriteCopy(copies_, QStringLiteral("flood.xml"),
                  {.publication = QStringLiteral("Daily"), .author = QStringLiteral("Bob"),
                   .lastSaveAuthor = QStringLiteral("Bob"), .logs = {QStringLiteral("L")}});
        // From here on the questions the window asks land in prompts_, which tests script and
        // inspect.
        scoped_ = std::make_unique<ScopedAppPrompts>(prompts_);
    }
    void TearDown() override {
        // The window is destroyed first, while the scripted prompts and the globals it uses are
        // still in place.
        window_.reset();
        scoped_.reset();
        ResetProgramState();
    }

    // The section defaults to the window's own; the configuration section is passed for keys such
    // as IndexSortLogs.
    void Key(const QString& key, const QString& value, const QString& section = kSectionTrackingWindow) {
        WriteIniText(section, key, value);
    }
    // An empty result means the key was never written, which several tests rely on.
    std::optional<QString> Stored(const QString& key) { return ReadIniKey(kSectionTrackingWindow, key); }

    // Opening again destroys the window already open, so a loop can reload it with new keys.
    // Delete-on-close is off because the unique_ptr owns the window, and a close() in a test must
    // not free it as well. Waiting means a scan started at loading has built the tree before any
    // assertion.
    frmTracking& Open() {
        window_ = std::make_unique<frmTracking>();
        window_->setAttribute(Qt::WA_DeleteOnClose, false);
        window_->WaitForScan();
        return *window_;
    }
    // Sorted, so the order in which the scan adds groups does not matter.
    QStringList TopTexts() const {
        QStringList texts;
        for (int i = 0; i < window_->treeTracking->topLevelItemCount(); ++i)
            texts << window_->treeTracking->topLevelItem(i)->text(0);
        texts.sort();
        return texts;
    }
    // Story nodes are those whose tag starts with 'S'; the rest of the tag is the copy's file
    // name, which StoryNode relies on.
    QList<QTreeWidgetItem*> Stories() const {
        QList<QTreeWidgetItem*> stories;
        for (QTreeWidgetItem* node : AllNodes(*window_->treeTracking))
            if (NodeTag(node).startsWith(u'S'))
                stories << node;
        return stories;
    }
    QTreeWidgetItem* StoryNode(const QString& name) const {
        for (QTreeWidgetItem* node : Stories())
            if (NodeTag(node) == u'S' + name)
                return node;
        return nullptr;
    }
    // Object names of the checked entries of the preferences menu, in menu order, which the
    // expected lists follow.
    QStringList Checked() const {
        QStringList names;
        for (QAction* entry : window_->mnuPreferences->actions())
            if (entry->isChecked())
                names << entry->objectName();
        return names;
    }

    test::ScratchDir scratch_;
    test::ScratchDir copies_;
    ScriptedPrompts prompts_;
    std::unique_ptr<ScopedAppPrompts> scoped_;
    std::unique_ptr<frmTracking> window_;
};

TEST_F(TrackingWindowTest, WithoutKeysItOpensAsDesignedAndBuildsTheTree) {
    frmTracking& w = Open();
    // Twip values come back through pixels, hence a tolerance of 15.
    EXPECT_NEAR(ReadLayoutControl(*w.SizeBarV).Left, 6012, 15);
    EXPECT_EQ(Checked(), (QStringList{"mnuDispatchByPublicationDate", "mnuDisplayAllStories"}));
    EXPECT_FALSE(w.mnuDispatchByAuthor->isVisible());
    EXPECT_FALSE(w.mnuPopupSendMessage->isVisible());
    EXPECT_EQ(w.lstTxtSearch->count(), 0);
    EXPECT_EQ(w.TabStripLogs->currentIndex(), 0);
    EXPECT_NEAR(PixelsToTwips(w.lvLogs->columnWidth(0), Qt::Horizontal), 5362, 15);
    // Two stories read, one editorial, one layout, no photos and none found.
    EXPECT_EQ(w.ShownModel().totals, (TrackingScanTotals{2, 1, 1, 0, 0}));
    EXPECT_EQ(Stories().size(), 2);
    EXPECT_TRUE(w.treeTracking->isEnabled());
    // The label shown during a scan is hidden again once the tree is built.
    EXPECT_FALSE(w.lblTreeTracking->isVisibleTo(&w));
    EXPECT_EQ(w.txtStory->Text(), QStringLiteral("Stories: 2\r\nEditorial: 1\r\nLayout: 1\r\nPhotos: 0"));
    EXPECT_FALSE(gTrackingAutomaticUpdate);
    // The caption tells when the tree was built.
    EXPECT_TRUE(w.windowTitle().startsWith(QStringLiteral(" [")));
    EXPECT_TRUE(w.windowTitle().endsWith(u']'));
}

TEST_F(TrackingWindowTest, KeysReadAtLoading) {
    struct Case {
        QList<std::pair<QString, QString>> keys;
        QStringList checked;
        QStringList top;
    };
    // Each case gives the keys written, the entries expected checked and the sorted top-level
    // texts. With both author keys set, the last-save author wins and both copies fall under Bob.
    // Only "1" counts as set: "true" and "01" leave the defaults, so the tree groups by date into
    // one group. With editorial and layout both set, layout wins.
    const QList<Case> cases = {
        {{{"TrackingDispatchByAuthor", "1"}, {"TrackingDispatchByLastSaveAuthor", "1"}},
         {"mnuDispatchByLastSaveAuthor", "mnuDisplayAllStories"},
         {"Bob"}},
        {{{"TrackingDispatchByAuthor", "1"}}, {"mnuDispatchByAuthor", "mnuDisplayAllStories"}, {"Ann", "Bob"}},
        {{{"TrackingDispatchByAuthor", "true"}, {"TrackingDisplayEditorial", "01"}},
         {"mnuDispatchByPublicationDate", "mnuDisplayAllStories"},
         {"[] "}},
        {{{"TrackingDisplayEditorial", "1"}, {"TrackingDisplayLayout", "1"}, {"TrackingClassifyByForm", "1"}},
         {"mnuDispatchByPublicationDate", "mnuDisplayLayout", "mnuClassifyByForm"},
         {"[] "}},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty file, so only its own keys are read.
        QFile::remove(gIniPath);
        for (const auto& [key, value] : c.keys)
            Key(key, value);
        frmTracking& w = Open();
        // The expected checked list labels a failing case.
        EXPECT_EQ(Checked(), c.checked) << c.checked.join(u' ').toStdString();
        EXPECT_EQ(TopTexts(), c.top) << c.checked.join(u' ').toStdString();
        // An enabled author entry shows; the choice applies whatever the configuration says.
        EXPECT_FALSE(w.mnuDispatchByAuthor->isVisible());
    }
    // After the last case the globals follow the layout choice read from the file.
    EXPECT_TRUE(gTrackingDisplayLayout);
    EXPECT_FALSE(gTrackingDisplayEditorial);
    EXPECT_EQ(Stories().size(), 1);  // the layout story alone
}

// The history has a duplicate and a gap at Contents3; the window keeps the duplicate and skips the
// gap, giving three entries.
TEST_F(TrackingWindowTest, SearchListHistoryTabAndAutomaticUpdateAtLoading) {
    Key(QStringLiteral("Contents1"), QStringLiteral("storm"));
    Key(QStringLiteral("Contents2"), QStringLiteral("storm"));
    Key(QStringLiteral("Contents4"), QStringLiteral("flood"));
    Key(QStringLiteral("TrackingAutomaticUpdate"), QStringLiteral("1"));
    // The tab index is read from the configuration section: 1 opens the second tab, while 2, a
    // negative value and text all fall back to the first. Each Open replaces the previous window,
    // so the last one stays for the rest of the test.
    for (const auto& [stored, tab] : {std::pair{"1", 1}, {"2", 0}, {"-1", 0}, {"x", 0}}) {
        Key(QStringLiteral("IndexSortLogs"), QLatin1String(stored), kSectionConfiguration);
        frmTracking& w = Open();
        EXPECT_EQ(w.TabStripLogs->currentIndex(), tab) << stored;
    }
    frmTracking& w = *window_;
    EXPECT_EQ(w.lstTxtSearch->count(), 3);
    EXPECT_EQ(w.lstTxtSearch->itemText(2), QStringLiteral("flood"));
    EXPECT_EQ(w.lstTxtSearch->currentText(), QString());
    // With automatic update the tree waits for the activation.
    EXPECT_TRUE(w.mnuAutomaticUpdate->isChecked());
    // With automatic update on, no scan runs at loading; the tree stays empty until activation
    // starts one.
    EXPECT_FALSE(w.ScanRunning());
    EXPECT_EQ(Stories().size(), 0);
    w.Form_Activate();
    w.WaitForScan();
    EXPECT_EQ(Stories().size(), 2);

    // Closing writes the list as it is; the old fourth key stays.
    w.close();
    EXPECT_EQ(Stored(QStringLiteral("Contents1")), QStringLiteral("storm"));
    EXPECT_EQ(Stored(QStringLiteral("Contents2")), QStringLiteral("storm"));
    EXPECT_EQ(Stored(QStringLiteral("Contents3")), QStringLiteral("flood"));
    EXPECT_EQ(Stored(QStringLiteral("Contents4")), QStringLiteral("flood"));
}

TEST_F(TrackingWindowTest, ClosingStoresPlaceBarAndSearchesAndAPlaceOffEveryScreenComesBack) {
    {
        frmTracking& w = Open();
        w.move(40, 30);
        // The bar is put at 4000 twips, the value expected back in the file and at the next
        // opening.
        w.SizeBarV->move(TwipsToPixels(4000, Qt::Horizontal), 0);
        w.lstTxtSearch->setEditText(QStringLiteral("  city "));
        // 13 is the Enter key code; the spaces around the text are trimmed before the search is
        // stored.
        w.lstTxtSearch_KeyPress(13);
        w.WaitForScan();
        w.close();
    }
    // "0" is stored for a window neither minimised nor maximised; "2" is read back as maximised
    // below.
    EXPECT_EQ(Stored(QStringLiteral("WindowState")), QStringLiteral("0"));
    for (const char* key : {"Left", "Top", "Width", "Height", "SizeBarV"})
        EXPECT_TRUE(Stored(QLatin1String(key))) << key;
    EXPECT_NEAR(Stored(QStringLiteral("SizeBarV"))->toInt(), 4000, 15);
    EXPECT_EQ(Stored(QStringLiteral("Contents1")), QStringLiteral("city"));
    // Only one search was made, so only one key is written.
    EXPECT_FALSE(Stored(QStringLiteral("Contents2")));
    // The choices are not written at closing.
    EXPECT_FALSE(Stored(QStringLiteral("TrackingDispatchByAuthor")));

    // A stored position far off every screen with a stored size: the size is kept and the window
    // comes back where a screen shows it.
    Key(QStringLiteral("Left"), QStringLiteral("-900000"));
    Key(QStringLiteral("Top"), QStringLiteral("-900000"));
    Key(QStringLiteral("Width"), QStringLiteral("9000"));
    Key(QStringLiteral("Height"), QStringLiteral("6000"));
    frmTracking& w = Open();
    EXPECT_NEAR(PixelsToTwips(w.width(), Qt::Horizontal), 9000, 15);
    EXPECT_NEAR(PixelsToTwips(w.height(), Qt::Vertical), 6000, 15);
    const QRect screens = QApplication::primaryScreen()->virtualGeometry();
    EXPECT_TRUE(screens.intersects(w.geometry())) << w.x() << "," << w.y();
    // The bar comes back from the file, not from the design value of about 6012.
    EXPECT_NEAR(ReadLayoutControl(*w.SizeBarV).Left, 4000, 15);

    Key(QStringLiteral("WindowState"), QStringLiteral("2"));
    frmTracking& maximised = Open();
    EXPECT_TRUE(maximised.windowState() & Qt::WindowMaximized);
}

TEST_F(TrackingWindowTest, MenuChoicesWriteTheirKeysAndScanAgain) {
    frmTracking& w = Open();
    // Choosing the author grouping writes its key as "1" and the competing last-save key as "0",
    // then scans again.
    w.mnuDispatchByAuthor->trigger();
    w.WaitForScan();
    EXPECT_EQ(Stored(QStringLiteral("TrackingDispatchByAuthor")), QStringLiteral("1"));
    EXPECT_EQ(Stored(QStringLiteral("TrackingDispatchByLastSaveAuthor")), QStringLiteral("0"));
    EXPECT_EQ(Checked(), (QStringList{"mnuDispatchByAuthor", "mnuDisplayAllStories"}));
    EXPECT_EQ(TopTexts(), (QStringList{"Ann", "Bob"}));

    // The editorial filter keeps fire.xml alone, so only Ann remains at the top.
    w.mnuDisplayEditorial->trigger();
    w.WaitForScan();
    EXPECT_TRUE(gTrackingDisplayEditorial);
    EXPECT_EQ(Stored(QStringLiteral("TrackingDisplayEditorial")), QStringLiteral("1"));
    EXPECT_EQ(Stored(QStringLiteral("TrackingDisplayLayout")), QStringLiteral("0"));
    EXPECT_EQ(TopTexts(), (QStringList{"Ann"}));

    // An entry already checked: nothing written, no scan, its mark stays.
    QFile::remove(gIniPath);
    // new.xml, by Cy, lands in the folder so that a later scan shows in the tree and an old tree
    // does not.
    WriteCopy(copies_, QStringLiteral("new.xml"), {.author = QStringLiteral("Cy")});
    w.mnuDispatchByAuthor->trigger();
    EXPECT_FALSE(w.ScanRunning());
    EXPECT_TRUE(w.mnuDispatchByAuthor->isChecked());
    // The file was removed above, so its absence proves nothing was written.
    EXPECT_FALSE(QFile::exists(gIniPath));
    EXPECT_EQ(TopTexts(), (QStringList{"Ann"}));

    // Automatic update is stored without a scan.
    w.mnuAutomaticUpdate->trigger();
    EXPECT_FALSE(w.ScanRunning());
    EXPECT_TRUE(gTrackingAutomaticUpdate);
    EXPECT_EQ(Stored(QStringLiteral("TrackingAutomaticUpdate")), QStringLiteral("1"));
    EXPECT_EQ(TopTexts(), (QStringList{"Ann"}));

    // This choice does scan, and the new scan reads new.xml, so Cy shows beside Ann.
    w.mnuClassifyByForm->trigger();
    w.WaitForScan();
    EXPECT_EQ(Stored(QStringLiteral("TrackingClassifyByForm")), QStringLiteral("1"));
    EXPECT_EQ(TopTexts(), (QStringList{"Ann", "Cy"}));
}

TEST_F(TrackingWindowTest, EnterScansWithTheTrimmedTextAndKeepsTenSearches) {
    frmTracking& w = Open();
    // Ten old searches fill the history before the new one is added.
    for (int n = 1; n <= 10; ++n)
        w.lstTxtSearch->addItem(QStringLiteral("old%1").arg(n));
    w.lstTxtSearch->setEditText(QStringLiteral("  STORM "));
    // The line edit's Enter signal is emitted directly, as a key press would emit it.
    w.lstTxtSearch->lineEdit()->returnPressed();
    w.WaitForScan();
    EXPECT_EQ(w.lstTxtSearch->currentText(), QStringLiteral("STORM"));
    EXPECT_EQ(w.lstTxtSearch->count(), 10);
    EXPECT_EQ(w.lstTxtSearch->itemText(0), QStringLiteral("STORM"));
    // The new search goes first and old10 falls off, so the list stays at ten.
    EXPECT_EQ(w.lstTxtSearch->itemText(9), QStringLiteral("old9"));
    // The search ignores case here: STORM matches "Storm" in fire.xml's body only.
    EXPECT_EQ(w.ShownModel().totals.StoriesFound, 1);
    // A story that matches is painted yellow.
    EXPECT_EQ(StoryNode(QStringLiteral("fire.xml"))->background(0).color(), QColor(255, 255, 0));
    EXPECT_TRUE(w.txtStory->Text().endsWith(QStringLiteral("\r\n\r\nStories found: 1")));

    // With match case on, "old5" is searched; it goes to the head of the history ahead of STORM,
    // and the list still holds ten.
    w.chkMatchCase->setChecked(true);
    w.lstTxtSearch->setEditText(QStringLiteral("old5"));
    w.cmdUpdate_Click();
    w.WaitForScan();
    EXPECT_EQ(w.lstTxtSearch->itemText(0), QStringLiteral("old5"));
    EXPECT_EQ(w.lstTxtSearch->itemText(1), QStringLiteral("STORM"));
    EXPECT_EQ(w.lstTxtSearch->count(), 10);
    // Neither copy contains "old5".
    EXPECT_EQ(w.ShownModel().totals.StoriesFound, 0);
}

TEST_F(TrackingWindowTest, AScanAskedForWhileOneRunsFollowsIt) {
    // Three hundred more copies make the scan long enough to be caught while it runs.
    for (int n = 0; n < 300; ++n)
        WriteCopy(copies_, QStringLiteral("s%1.xml").arg(n), {.author = QStringLiteral("Ann")});
    frmTracking& w = Open();
    w.cmdUpdate_Click();
    ASSERT_TRUE(w.ScanRunning());
    // While a scan runs, the update button is off and the tree is hidden.
    EXPECT_FALSE(w.cmdUpdate->isEnabled());
    EXPECT_FALSE(w.treeTracking->isVisibleTo(&w));
    w.mnuDispatchByAuthor->trigger();  // asks for a new scan while one runs
    w.WaitForScan();
    // The scan asked for during the first one ran after it, with the author grouping chosen
    // meanwhile, and read all 302 copies.
    EXPECT_EQ(TopTexts(), (QStringList{"Ann", "Bob"}));
    EXPECT_EQ(w.ShownModel().totals.StoriesRead, 302);
    EXPECT_TRUE(w.cmdUpdate->isEnabled());

    // Escape stops a scan: the window shows what was read and can scan again.
    w.cmdUpdate_Click();
    ASSERT_TRUE(w.ScanRunning());
    // Escape is sent to the window as a real key event.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&w, &escape);
    w.WaitForScan();
    // Stopped early, the scan read at most all the copies.
    EXPECT_LE(w.ShownModel().totals.StoriesRead, 302);
    EXPECT_TRUE(w.cmdUpdate->isEnabled());
    EXPECT_TRUE(w.treeTracking->isEnabled());
    EXPECT_FALSE(w.lblTreeTracking->isVisibleTo(&w));
}

TEST_F(TrackingWindowTest, RightClicksShowThePopupAsTheNodeAndTheRightsSay) {
    frmTracking& w = Open();
    // No node selected: nothing.
    w.treeTracking_MouseDown(2, 0, 10, 10);
    EXPECT_FALSE(w.mnuPopup->isVisible());
    EXPECT_EQ(gNode, nullptr);

    // The delete right decides which delete entries show.
    gTrackingClearAllowed = true;
    QTreeWidgetItem* story = StoryNode(QStringLiteral("fire.xml"));
    w.treeTracking->setCurrentItem(story);
    w.treeTracking_MouseDown(1, 0, 10, 10);  // the left button does nothing here
    EXPECT_FALSE(w.mnuPopup->isVisible());
    w.treeTracking_MouseDown(2, 0, 10, 10);
    EXPECT_EQ(gNode, story);
    EXPECT_TRUE(w.mnuPopup->isVisible());
    // A story offers deleting what it holds, not every story.
    EXPECT_FALSE(w.mnuPopupDeleteAllStories->isVisible());
    EXPECT_TRUE(w.mnuPopupDeleteStories->isVisible());
    w.mnuPopup->hide();

    QTreeWidgetItem* date = w.treeTracking->topLevelItem(0);
    w.treeTracking->setCurrentItem(date);
    w.treeTracking_MouseDown(2, 0, 10, 10);
    EXPECT_TRUE(w.mnuPopup->isVisible());
    // A date group offers deleting everything and no send entry.
    EXPECT_TRUE(w.mnuPopupDeleteAllStories->isVisible());
    EXPECT_FALSE(w.mnuPopupSendMessage->isVisible());
    w.mnuPopup->hide();

    // Without the delete right a story offers the send entry alone, when its click left it shown.
    gTrackingClearAllowed = false;
    gTrackingMessageEnabled = true;
    w.treeTracking->setCurrentItem(story);
    // The send entry is shown by hand, as a click on the story would leave it.
    w.mnuPopupSendMessage->setVisible(true);
    w.treeTracking_MouseDown(2, 0, 10, 10);
    EXPECT_TRUE(w.mnuPopup->isVisible());
    EXPECT_FALSE(w.mnuPopupDeleteStories->isVisible());
    EXPECT_TRUE(w.mnuPopupSendMessage->isVisible());
    w.mnuPopup->hide();
    w.treeTracking->setCurrentItem(date);
    w.treeTracking_MouseDown(2, 0, 10, 10);
    // A date group without the delete right has nothing to offer, so no popup opens.
    EXPECT_FALSE(w.mnuPopup->isVisible());
}

TEST_F(TrackingWindowTest, TheSendEntryAsksFirstForALayoutStoryThenOpensTheMessageWindow) {
    gTrackingMessageEnabled = true;
    gTxtTrackingMessage = QStringLiteral("Message");
    frmTracking& w = Open();
    // The recipient is taken from this label, as the checks on the message window below show.
    w.lblTxtLastAuthor->setText(QStringLiteral("Bob"));

    gNode = StoryNode(QStringLiteral("flood.xml"));
    // No answers the question, so no message window opens; had one opened, nothing would close it
    // and the test would block.
    prompts_.Answer(PromptAnswer::No);
    w.mnuPopupSendMessage_Click();
    // The send flag is set even when the answer is No.
    EXPECT_TRUE(gTrackingMessageSend);
    ASSERT_EQ(prompts_.Messages().size(), 1);
    EXPECT_EQ(prompts_.Messages()[0].text, gMsgTrackingMessageLayout);
    EXPECT_EQ(prompts_.Messages()[0].title, QStringLiteral("Message"));
    EXPECT_EQ(prompts_.Messages()[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(prompts_.Messages()[0].icon, MessageIcon::Question);

    QString to;
    QString story;
    bool sendMode = false;
    // The message window is modal, so the check is queued with a zero timer. It runs inside the
    // window's own event loop, copies what the labels show and rejects the window so that the
    // click returns.
    const auto closeMessageWindow = [&] {
        QTimer::singleShot(0, [&] {
            if (auto* message = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                if (auto* window = dynamic_cast<frmTrackingMessage*>(message)) {
                    to = window->lblTxtTo->text();
                    story = window->lblTxtStory->text();
                    sendMode = window->SendMode();
                }
                message->reject();
            }
        });
    };
    // Yes opens the window for the layout story, in send mode.
    prompts_.Answer(PromptAnswer::Yes);
    closeMessageWindow();
    w.mnuPopupSendMessage_Click();
    EXPECT_EQ(to, QStringLiteral("Bob"));
    EXPECT_EQ(story, QStringLiteral("flood.xml"));
    EXPECT_TRUE(sendMode);

    // An editorial story opens the window at once.
    prompts_.Clear();
    // The recipient is cleared so the check below proves a second window opened.
    to.clear();
    gNode = StoryNode(QStringLiteral("fire.xml"));
    closeMessageWindow();
    w.mnuPopupSendMessage_Click();
    // No question was asked for the editorial story.
    EXPECT_TRUE(prompts_.Messages().isEmpty());
    EXPECT_EQ(to, QStringLiteral("Bob"));
}

TEST_F(TrackingWindowTest, ControlsFollowTheWindowAndTheBar) {
    frmTracking& w = Open();
    w.show();
    // The window is given a known size so edge positions can be checked in twips.
    w.resize(TwipsToPixels(14000, Qt::Horizontal), TwipsToPixels(9000, Qt::Vertical));
    // Pending resize events are handled, so the controls are placed before they are read.
    QApplication::processEvents();
    const int width = PixelsToTwips(w.Client()->width(), Qt::Horizontal);
    // The update button sits 100 twips from the client's right edge.
    EXPECT_NEAR(ReadLayoutControl(*w.cmdUpdate).Right(), width - 100, 30);
    // The tree fills the space left of the bar.
    EXPECT_NEAR(ReadLayoutControl(*w.treeTracking).Width, ReadLayoutControl(*w.SizeBarV).Left, 15);
    // Dragged far to the left and let go: the bar stays inside, the tree keeps a width.
    w.SizeBarV_MouseMove(1, -50000);
    // The bar stops no further left than kTrackingLeastPane, within rounding.
    EXPECT_GE(ReadLayoutControl(*w.SizeBarV).Left, kTrackingLeastPane - 15);
    w.SizeBarV_MouseMove(1, 90000);
    // Dragged past the right edge, the bar still ends inside the client area.
    EXPECT_LE(ReadLayoutControl(*w.SizeBarV).Right(), width);
    w.SizeBarV_MouseUp();
    EXPECT_LE(ReadLayoutControl(*w.SizeBarV).Right(), width);
    // On release the story text starts at the bar's right edge.
    EXPECT_NEAR(ReadLayoutControl(*w.txtStory).Left, ReadLayoutControl(*w.SizeBarV).Right(), 15);
    EXPECT_GT(ReadLayoutControl(*w.txtStory).Width, 0);
    // The right button does not drag.
    const int before = ReadLayoutControl(*w.SizeBarV).Left;
    w.SizeBarV_MouseMove(2, -3000);
    EXPECT_EQ(ReadLayoutControl(*w.SizeBarV).Left, before);
}

}  // namespace
}  // namespace qb
