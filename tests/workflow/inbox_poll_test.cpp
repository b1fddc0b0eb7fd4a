/*
 * Tests for the workflow inbox. LookIntoWorkflowInbox is checked as a plain folder scan against a
 * table of folder layouts, and WaitingStoriesTip is checked on its own. CheckWorkflowInbox is
 * checked through the main window's state: the tray icon, its Timer2 blink, and the Receive
 * command and button. The poll tests share program-wide globals (gWorkflowDirectory, gAuthor,
 * gGroup, gTrayIconData), so SetUp resets the whole program before building the window, and
 * TearDown resets it again after the window is gone.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <memory>

#include "core/config_metadata_fields.h"
#include "core/config_workflow.h"
#include "core/configuration.h"
#include "core/globals.h"
#include "core/window_controls.h"
#include "platform/prompts/scripted_prompts.h"
#include "settings/preferences.h"
#include "shell/frm_quillbox.h"
#include "support/test_support.h"
#include "texts/interface_texts.h"
#include "texts/message_texts.h"
#include "tracking/frm_tracking_message.h"
#include "workflow/inbox_poll.h"
#include "workflow/message_file.h"
#include "workflow/workflow_services.h"

namespace qb {
namespace {

using test::WriteBytes;

// A workflow root with the folders of login "jane" and group "desk"; what lies in them is the case.
class InboxTest : public ::testing::Test {
protected:
    QString Root() const { return root_.Path(); }
    // File content does not matter for counting, so Put writes a dummy byte unless a case needs
    // more.
    void Put(const QString& relative, const QByteArray& bytes = "x") { WriteBytes(root_.Path(relative), bytes); }
    void MakeFolders() {
        QDir().mkpath(root_.Path("jane"));
        QDir().mkpath(root_.Path("desk"));
    }
    test::ScratchDir root_;
};

struct InboxCase {
    const char* name;
    QStringList files;  // under the root; a name ending in "/" is a folder
    const char* author;
    const char* group;
    // Holds whether a message waits for the user, then the number of folders (not files) that hold
    // stories.
    WorkflowInbox expected;
};

TEST_F(InboxTest, ATableOfFoldersGivesTheMessageOrTheFoldersHoldingStories) {
    // With four files over both folders the count is 2, which shows that folders are counted. A
    // message in the login folder gives {true, 0} whatever stories there are. A login of ".."
    // names no folder, so only the group folder counts.
    const std::vector<InboxCase> cases = {
        {"nothing", {}, "jane", "desk", {false, 0}},
        {"login story", {"jane/a.xml"}, "jane", "desk", {false, 1}},
        {"group story", {"desk/b.xml"}, "jane", "desk", {false, 1}},
        {"both folders, many stories", {"jane/a.xml", "jane/b.xml", "desk/c.XML", "desk/d.xml"}, "jane", "desk", {false, 2}},
        {"group of a user without login", {"desk/b.xml"}, "", "desk", {false, 1}},
        {"login without group", {"jane/a.xml", "desk/b.xml"}, "jane", "", {false, 1}},
        {"message and stories", {"jane/{msg}.txt", "jane/a.xml", "desk/b.xml"}, "jane", "desk", {true, 0}},
        {"message in the group folder is not the user's", {"desk/{msg}.txt"}, "jane", "desk", {false, 0}},
        {"not stories", {"jane/photo.jpg", "jane/notes.txt", "jane/story.xml.bak", "desk/x.nc"}, "jane", "desk", {false, 0}},
        {"hidden and temporary names", {"jane/.a.xml", "jane/.b.xml.k3j.part", "desk/.c.xml.claim-host-1"}, "jane", "desk",
         {false, 0}},
        {"a folder named as a story", {"jane/folder.xml/", "desk/{msg}.txt/"}, "jane", "desk", {false, 0}},
        {"a story in a sub-folder", {"jane/sub/a.xml"}, "jane", "desk", {false, 0}},
        {"login that names no folder", {"jane/a.xml", "desk/b.xml"}, "..", "desk", {false, 1}},
        {"missing folders", {}, "nobody", "nogroup", {false, 0}},
    };
    // Each case gets a fresh ScratchDir, so files from one case never leak into the next; the
    // fixture's root_ is not used here.
    for (const InboxCase& c : cases) {
        test::ScratchDir root;
        QDir().mkpath(root.Path("jane"));
        QDir().mkpath(root.Path("desk"));
        for (const QString& file : c.files) {
            // A trailing slash makes a folder, so names like "folder.xml/" check that directories
            // are never taken for stories or messages.
            if (file.endsWith(u'/'))
                QDir().mkpath(root.Path(file));
            else
                WriteBytes(root.Path(file), "<Story/>");
        }
        EXPECT_EQ(LookIntoWorkflowInbox(root.Path(), QLatin1String(c.author), QLatin1String(c.group)), c.expected)
            << c.name;
    }
    // An empty workflow root finds nothing, even with a valid login and group.
    EXPECT_EQ(LookIntoWorkflowInbox(QString(), QStringLiteral("jane"), QStringLiteral("desk")), (WorkflowInbox{false, 0}));
}

TEST_F(InboxTest, ALinkToAStoryIsNotAStory) {
    MakeFolders();
    Put("elsewhere.xml");
    // ASSERT because creating the link can fail on the host; with no link the check below would
    // prove nothing.
    ASSERT_TRUE(QFile::link(root_.Path("elsewhere.xml"), root_.Path("jane/link.xml")));
    EXPECT_EQ(LookIntoWorkflowInbox(Root(), QStringLiteral("jane"), QString()), (WorkflowInbox{false, 0}));
}

TEST(WaitingStoriesTip, NamesTheProgramAndTheCountAndIsCutAsTheTrayRecordCutsIt) {
    ResetInterfaceTexts();
    // The version is set here because the poll tests below see "1.0.0" after a whole-program
    // reset.
    gAppVersion = QStringLiteral("2.3.4");
    EXPECT_EQ(WaitingStoriesTip(2), QStringLiteral("Quillbox 2.3.4 - Waiting stories: 2"));
    gTxtToolsWaitingStories = QString(80, u'w');
    const QString tip = WaitingStoriesTip(1);
    // An 80-character label gives a 63-character tip that keeps its start, so the text is cut from
    // the end.
    EXPECT_EQ(tip.size(), 63);
    EXPECT_TRUE(tip.startsWith(QStringLiteral("Quillbox 2.3.4 - www")));
    // Restores the default texts so later tests see the standard label.
    ResetInterfaceTexts();
}

// The poll in the main window: the icon, Timer2, the Receive command and button.
class InboxPollTest : public InboxTest {
protected:
    void SetUp() override {
        test::ResetWholeProgram();
        // Points the ini file into the scratch folder so the window reads and writes no real
        // settings.
        gIniPath = root_.Path("Quillbox.ini");
        window_ = std::make_unique<frmQuillbox>();
        MakeFolders();
        gWorkflowVisible = true;
        gWorkflowDirectory = Root();
        gAuthor = QStringLiteral("jane");
        gGroup = QStringLiteral("desk");
        // Starts from a disabled Receive command, matching kNothingWaiting before the first poll.
        SetReceiveEnabled(false);
    }
    void TearDown() override {
        // The received message window is deleted before the main window is reset.
        if (frmTrackingMessage* shown = ReceivedMessageWindow())
            delete shown;
        window_.reset();
        gAuthor.clear();
        gGroup.clear();
        ResetConfiguration();
        ResetProgramState();
    }
    static QAction* ReceiveButton() { return ToolbarsUi().ToolbarTools->Button(QStringLiteral("ReceiveWorkflow")); }
    static void SetReceiveEnabled(bool enabled) {
        MenusUi().mnuToolsReceiveWorkflow->setEnabled(enabled);
        ReceiveButton()->setEnabled(enabled);
    }
    // Icon shown, blinking, command enabled, and the tip: one line per state.
    static QString State() {
        // Booleans format as 0 or 1. The tip is read only while an icon is shown (hWnd nonzero),
        // so a stale tip never shows in the nothing-waiting state.
        return QStringLiteral("icon %1, blink %2, menu %3, button %4, tip \"%5\"")
            .arg(gTrayIconData.hWnd != 0)
            .arg(DisplayUi().Timer2->isActive())
            .arg(MenusUi().mnuToolsReceiveWorkflow->isEnabled())
            .arg(ReceiveButton()->isEnabled())
            .arg(gTrayIconData.hWnd != 0 ? gTrayIconData.szTip : QString());
    }
    static QImage Picture(int phase) { return DisplayUi().PictureReceive[phase]->pixmap().toImage(); }

    ScriptedPrompts prompts_;
    // Declared after prompts_ so it is built from an already constructed script; the tests read
    // its beep count.
    ScopedAppPrompts scopedPrompts_{prompts_};
    std::unique_ptr<frmQuillbox> window_;
};

const QString kNothingWaiting = QStringLiteral("icon 0, blink 0, menu 0, button 0, tip \"\"");

TEST_F(InboxPollTest, StoriesShowTheBlinkingIconAndTheReceiveCommandUntilTheyAreGone) {
    EXPECT_EQ(CheckWorkflowInbox(), 0);
    EXPECT_EQ(State(), kNothingWaiting);

    Put("desk/b.xml");
    EXPECT_EQ(CheckWorkflowInbox(), 1);
    EXPECT_EQ(State(), QStringLiteral("icon 1, blink 1, menu 1, button 1, tip \"Quillbox 1.0.0 - Waiting stories: 1\""));
    // The blink timer runs every 300 ms while stories wait.
    EXPECT_EQ(DisplayUi().Timer2->interval(), 300);

    // A shown icon keeps the tip of the moment it was added.
    Put("jane/a.xml");
    EXPECT_EQ(CheckWorkflowInbox(), 2);
    // The count rises to 2, but the tip still reads 1 because the icon is not added again.
    EXPECT_EQ(State(), QStringLiteral("icon 1, blink 1, menu 1, button 1, tip \"Quillbox 1.0.0 - Waiting stories: 1\""));

    QFile::remove(root_.Path("desk/b.xml"));
    QFile::remove(root_.Path("jane/a.xml"));
    EXPECT_EQ(CheckWorkflowInbox(), 0);
    EXPECT_EQ(State(), kNothingWaiting);

    // The next stories add a new icon with a new tip.
    Put("jane/a.xml");
    Put("desk/b.xml");
    EXPECT_EQ(CheckWorkflowInbox(), 2);
    EXPECT_EQ(State(), QStringLiteral("icon 1, blink 1, menu 1, button 1, tip \"Quillbox 1.0.0 - Waiting stories: 2\""));

    // With no workflow folder the poll returns 0 and takes down the icon, the timer and the
    // command.
    gWorkflowDirectory.clear();
    EXPECT_EQ(CheckWorkflowInbox(), 0);
    EXPECT_EQ(State(), kNothingWaiting);
}

TEST_F(InboxPollTest, TheIconAlternatesItsTwoPicturesAtEveryBlink) {
    // The two frames must differ, or the alternation checks below would pass trivially.
    ASSERT_NE(Picture(0), Picture(1));
    Put("jane/a.xml");
    CheckWorkflowInbox();
    // Right after the icon is added it shows frame 0.
    EXPECT_EQ(gTrayIconData.hIcon.pixmap(32).toImage(), Picture(0));
    const QString tip = gTrayIconData.szTip;
    // Each BlinkTrayIcon flips gTrayIconBlink 0 to 1 and back, swaps the picture to match, and
    // leaves the tip untouched.
    for (const int phase : {1, 0, 1}) {
        BlinkTrayIcon();
        EXPECT_EQ(gTrayIconBlink, phase);
        EXPECT_EQ(gTrayIconData.hIcon.pixmap(32).toImage(), Picture(phase));
        EXPECT_EQ(gTrayIconData.szTip, tip);
    }
}

TEST_F(InboxPollTest, AMessageIsShownAndLeavesEverythingElseAsItWas) {
    Put("jane/a.xml");
    CheckWorkflowInbox();
    const QString waiting = State();
    // The last field becomes the text shown in the message window.
    ASSERT_TRUE(WriteMessageFile(root_.Path("jane"), {"bob", "jane", "1/2/2026 10:00", "", "Call me"}));
    Put("desk/b.xml");

    EXPECT_EQ(CheckWorkflowInbox(), 0);
    // A waiting message makes the poll return 0 yet leaves the icon, blink and command exactly as
    // the stories had left them.
    EXPECT_EQ(State(), waiting);
    ASSERT_NE(ReceivedMessageWindow(), nullptr);
    EXPECT_FALSE(ReceivedMessageWindow()->SendMode());
    EXPECT_EQ(ReceivedMessageWindow()->txtMessage->text(), QStringLiteral("Call me"));

    // The same window stays while the message waits; once it is gone the stories count again.
    frmTrackingMessage* shown = ReceivedMessageWindow();
    EXPECT_EQ(CheckWorkflowInbox(), 0);
    EXPECT_EQ(ReceivedMessageWindow(), shown);
    // Two polls but one beep: the second poll reuses the open window without beeping again.
    EXPECT_EQ(prompts_.BeepCount(), 1);
    // OK removes the message and closes the window, after which both folders count again.
    shown->cmdOK->click();
    EXPECT_EQ(ReceivedMessageWindow(), nullptr);
    EXPECT_EQ(CheckWorkflowInbox(), 2);
}

}  // namespace
}  // namespace qb
