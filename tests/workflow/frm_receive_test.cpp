/*
 * Tests the take-in windows frmReceive and frmIntercept. They list stories waiting in inbox
 * folders under gWorkflowDirectory, preview the selected one, and move it with its photos into the
 * personal folders. The TakeInTest fixture supplies Wait to write a file into an inbox, Inbox
 * paths and queued prompt answers. Tree contents are compared as strings from Nodes, whose first
 * two |-separated fields are the node key and its text. Windows live in unique_ptrs, so each Open
 * replaces the previous window and TearDown destroys them before the base fixture.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "platform/richtext/rich_text_box.h"
#include "platform/xml/xml_document.h"
#include "platform/widgets/status_bar.h"
#include "support/message_floods.h"
#include "take_in_fixture.h"
#include "workflow/frm_intercept.h"
#include "workflow/frm_receive.h"
#include "workflow/shared_folders.h"

namespace qb {
namespace {

using test::WaitingStory;

class TakeInWindows : public test::TakeInTest {
protected:
    void TearDown() override {
        receive_.reset();
        intercept_.reset();
        TakeInTest::TearDown();
    }
    frmReceive& OpenReceive() {
        receive_ = std::make_unique<frmReceive>();
        return *receive_;
    }
    frmIntercept& OpenIntercept() {
        intercept_ = std::make_unique<frmIntercept>();
        return *intercept_;
    }
    static void Select(QTreeWidget* tree, const QString& key) {
        // The helper sets the current item by key and fails the test when no node has that key.
        QTreeWidgetItem* node = FindNode(tree, key);
        ASSERT_NE(node, nullptr) << key.toStdString();
        tree->setCurrentItem(node);
    }
    // The user lists are 1-based: an empty entry at index 0, then one entry per pair. The count is
    // the number of pairs, so node keys carry positions starting at 1.
    static void Intercepted(const QList<QPair<QString, QString>>& entries) {
        gInterceptedUserCount = int(entries.size());
        gInterceptedUserNames = QStringList{QString()};
        gInterceptedUserTypes = QStringList{QString()};
        for (const auto& [name, type] : entries) {
            gInterceptedUserNames << name;
            gInterceptedUserTypes << type;
        }
    }
    static QStringList Buttons(const QList<QPushButton*>& buttons) {
        QStringList states;
        for (const QPushButton* button : buttons)
            states << button->text() + (button->isEnabled() ? "" : " (off)");
        return states;
    }

    std::unique_ptr<frmReceive> receive_;
    std::unique_ptr<frmIntercept> intercept_;
};

TEST_F(TakeInWindows, TheReceiveTreeListsTheUsersAndTheGroupsStories) {
    // "b.XML" is listed although its extension is in capitals. The photo and the message file are
    // not listed, and the waiting count is 3 user stories plus 2 group stories, which is 5.
    for (const char* name : {"a.xml", "b.XML", "c.xml"})
        Wait(name, WaitingStory(test::kSenderMetadata));
    Wait("Goal.jpg", "jpeg");
    Wait("{msg}.txt", "message");
    Wait("d.xml", WaitingStory(test::kSenderMetadata), "desk");
    Wait("e.xml", WaitingStory(test::kSenderMetadata), "desk");
    frmReceive& w = OpenReceive();
    const QString jane = Inbox() + "/";
    const QString desk = Inbox("desk") + "/";
    EXPECT_EQ(Nodes(*w.treeReceive),
              QStringList({"U|jane||1", "U0|a.xml|" + jane + "a.xml|3", "U1|b.XML|" + jane + "b.XML|3",
                           "U2|c.xml|" + jane + "c.xml|3", "G|desk||2", "G0|d.xml|" + desk + "d.xml|3",
                           "G1|e.xml|" + desk + "e.xml|3"}));
    EXPECT_TRUE(FindNode(w.treeReceive, "U")->isExpanded());
    EXPECT_EQ(w.WaitingCount(), 5);
    EXPECT_EQ(w.StatusBarReceive->PanelText(1), "Waiting stories: 5");
    EXPECT_EQ(Buttons({w.cmdGet, w.cmdGetAll, w.cmdGetAndOpen, w.cmdCancel}),
              QStringList({"Get", "Get all", "Get and open", "Cancel"}));
}

TEST_F(TakeInWindows, AStoryLeftClaimedByAnEndedTakeInIsListedAgain) {
    const QString tag = WorkstationClaimTag();
    // The part of the tag before its last dash is this workstation's host. A claim carrying it,
    // which the test name describes as left by an ended take-in, is listed again as a.xml. A claim
    // from another host stays hidden.
    const QString host = tag.left(tag.lastIndexOf('-'));
    Wait(".a.xml.claim-" + host + "-999999999", WaitingStory(test::kSenderMetadata));
    Wait(".b.xml.claim-elsewhere-7", WaitingStory(test::kSenderMetadata));
    frmReceive& w = OpenReceive();
    EXPECT_EQ(Nodes(*w.treeReceive), QStringList({"U|jane||1", "U0|a.xml|" + Inbox() + "/a.xml|3", "G|desk||2"}));
}

TEST_F(TakeInWindows, TheReceiveTreeFollowsTheLoginTheGroupAndTheRoot) {
    struct Case {
        const char* name;
        QString root, author, group;
        QStringList nodes;
        int waiting;
    };
    Wait("a.xml", WaitingStory(test::kSenderMetadata), "desk");
    // With no root nothing is listed. With no login only the group shows. Missing folders are
    // still named. A login of "../desk" lists no desk stories, although that path would reach
    // them.
    const Case cases[] = {
        {"no root", "", "jane", "desk", {}, 0},
        {"no login", gWorkflowDirectory, "", "desk", {"G|desk", "G0|a.xml"}, 1},
        {"missing folders", gWorkflowDirectory, "nobody", "nogroup", {"U|nobody", "G|nogroup"}, 0},
        {"a login naming no folder", gWorkflowDirectory, "../desk", "", {"U|../desk"}, 0},
    };
    // Only Cancel and Get all take configured captions here; Get and Get and open keep the
    // built-in ones.
    gTxtCancel = "Close";
    gTxtToolsReceiveAllLabel = "Take all";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gWorkflowDirectory = c.root;
        gAuthor = c.author;
        gGroup = c.group;
        frmReceive& w = OpenReceive();
        QStringList nodes;
        for (const QTreeWidgetItem* node : AllNodes(*w.treeReceive))
            nodes << NodeKey(node) + "|" + node->text(0);
        EXPECT_EQ(nodes, c.nodes);
        EXPECT_EQ(w.StatusBarReceive->PanelText(1), "Waiting stories: " + QString::number(c.waiting));
        // All three take buttons are enabled only when some story waits.
        const QString off = c.waiting > 0 ? "" : " (off)";
        EXPECT_EQ(Buttons({w.cmdGet, w.cmdGetAll, w.cmdGetAndOpen, w.cmdCancel}),
                  QStringList({"Get" + off, "Take all" + off, "Get and open" + off, "Close"}));
    }
}

TEST_F(TakeInWindows, TheInterceptTreeListsTheConfiguredFoldersAndNamesMissingOnes) {
    Wait("a.xml", WaitingStory(test::kSenderMetadata), "sport");
    Wait("b.xml", WaitingStory(test::kSenderMetadata), "sport");
    Wait("c.xml", WaitingStory(test::kSenderMetadata), "jane");
    // "missing" has no folder, so it gets no node and one invalid-directory message. The type
    // "group" in lower case lists desk as a user node. Keys keep each entry's 1-based position, as
    // in G3 and U4, and children add "/index".
    Intercepted({{"jane", "User"}, {"missing", "Group"}, {"sport", "Group"}, {"desk", "group"}});
    // One OK answers the single message shown at opening, and that message comes with one beep.
    prompts_.Answer(PromptAnswer::OK);
    frmIntercept& w = OpenIntercept();
    const QString sport = Inbox("sport") + "/";
    EXPECT_EQ(Nodes(*w.treeReceive),
              QStringList({"U1|jane||1", "U1/0|c.xml|" + Inbox() + "/c.xml|3", "G3|sport||2",
                           "G3/0|a.xml|" + sport + "a.xml|3", "G3/1|b.xml|" + sport + "b.xml|3", "U4|desk||1"}));
    EXPECT_EQ(w.StatusBarIntercept->PanelText(1), "Waiting stories: 3");
    ASSERT_EQ(prompts_.Messages().size(), 1);
    EXPECT_EQ(prompts_.Messages()[0].text,
              "Invalid directory\r\n" + gWorkflowDirectory + "/missing\r\n\r\nContact your system administrator");
    EXPECT_EQ(prompts_.Messages()[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(prompts_.BeepCount(), 1);

    // Every listing names the missing folder again; the story is taken the intercept way.
    Select(w.treeReceive, "G3/1");
    prompts_.Answer(PromptAnswer::OK);
    w.cmdGet_Click();
    EXPECT_EQ(prompts_.Messages().size(), 2);
    EXPECT_EQ(w.mReceivedStoryPath, gPersonalTextsDirectory + "/b.xml");
    EXPECT_EQ(FindNode(w.treeReceive, "G3/1"), nullptr);
    XmlDocument copy;
    ASSERT_TRUE(copy.load(gPersonalTextsDirectory + "/b.xml"));
    EXPECT_EQ(copy.selectSingleNode("Story/Logs/Log[@Type='I']").text().section(" - ", 1), "Intercepted by jane");
}

TEST_F(TakeInWindows, WithoutInterceptedFoldersNothingIsListed) {
    frmIntercept& w = OpenIntercept();
    EXPECT_EQ(w.treeReceive->topLevelItemCount(), 0);
    EXPECT_EQ(w.StatusBarIntercept->PanelText(1), "Waiting stories: 0");
    EXPECT_EQ(Buttons({w.cmdGet, w.cmdGetAndOpen}), QStringList({"Get (off)", "Get and open (off)"}));
}

TEST_F(TakeInWindows, ThePreviewShowsThePartsWithoutNotesAndTheLastHistoryEntry) {
    // Two history entries are added; the preview shows only the last one, with its escaped arrow
    // decoded.
    QByteArray story = WaitingStory(test::kSenderMetadata, {}, {}, "\r\n<Log Type=\"U\">first</Log>\r\n"
                                                                  "<Log Type=\"G\">10/03/2026 09:12 - paul -&gt; desk</Log>\r\n");
    // The preview drops the note, turns <p/> into a line break, strips tags and decodes &amp;. The
    // totals add the CharCount and WordCount attributes of both text boxes: 20 + 3 = 23 characters
    // and 4 + 1 = 5 words.
    story.replace("<TextBox0 CharCount=\"12\" WordCount=\"2\">Harbour news</TextBox0>",
                  "<TextBox0 CharCount=\"20\" WordCount=\"4\">Harbour<note>check</note> news<p/>"
                  "<b>re</b>opens &amp; more</TextBox0><TextBox1 CharCount=\"3\" WordCount=\"1\"/>");
    Wait("a.xml", story);
    // With no history, only the totals of the default text box show: 12 characters and 2 words.
    Wait("b.xml", WaitingStory(QString()));
    gTxtNewsAllWordCount = "Words";
    frmReceive& w = OpenReceive();

    Select(w.treeReceive, "U0");
    w.treeReceive_Click();
    EXPECT_EQ(w.txtStory->Text(), "Harbour news\r\nreopens & more\r\n\r\n");
    EXPECT_EQ(w.txtLastLog->toPlainText(), "10/03/2026 09:12 - paul -> desk\nTotal chars=23 / Words=5");

    Select(w.treeReceive, "U1");
    w.treeReceive_Click();
    EXPECT_EQ(w.txtLastLog->toPlainText(), "Total chars=12 / Words=2");

    // A folder node clears both preview boxes and shows no prompt.
    Select(w.treeReceive, "U");
    w.treeReceive_Click();
    EXPECT_TRUE(w.txtStory->Text().isEmpty());
    EXPECT_TRUE(w.txtLastLog->toPlainText().isEmpty());
    EXPECT_TRUE(prompts_.Asked().isEmpty());
}

TEST_F(TakeInWindows, ThePreviewOfAStoryThatDoesNotParseSaysWhyAndStaysEmpty) {
    Wait("a.xml", "<Story>\n  <Body>\n</Story>");
    frmReceive& w = OpenReceive();
    Select(w.treeReceive, "U0");
    prompts_.Answer(PromptAnswer::OK);
    w.treeReceive_Click();
    ASSERT_EQ(prompts_.Messages().size(), 1);
    EXPECT_TRUE(prompts_.Messages()[0].text.startsWith("Parsing error:" + Inbox() + "/a.xml\r\nline:3, pos:"))
        << prompts_.Messages()[0].text.toStdString();
    EXPECT_EQ(prompts_.Messages()[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(prompts_.Asked().last().kind, PromptKind::Beep);
    EXPECT_TRUE(w.txtStory->Text().isEmpty());
}

// A story that does not parse, written on one line (9 MB of references to an entity declared
// nowhere), costs the preview what the same story with line breaks costs, and the box that names its
// error shows a short text, not the whole line.
TEST_F(TakeInWindows, ThePreviewOfABrokenStoryOnOneLineCostsWhatItCostsWithLineBreaks) {
    // 9 << 20 gives 9 MiB of undeclared entity references, once on one line and once with line
    // breaks. Both fail to parse with the same error.
    const test::FaultyAndSound stories =
        test::OnOneLineAndWithLineBreaks(test::StoryOfUndeclaredReferences(9 << 20), ";");
    Wait("a.xml", stories.faulty);
    Wait("b.xml", stories.sound);
    frmReceive& w = OpenReceive();
    const auto preview = [&](const QString& node) {
        Select(w.treeReceive, node);
        prompts_.Answer(PromptAnswer::OK);
        w.treeReceive_Click();
        return prompts_.Messages().last().text;
    };

    const QString box = preview("U0");
    EXPECT_TRUE(box.startsWith("Parsing error:" + Inbox() + "/a.xml\r\nline:1, pos:")) << box.left(500).toStdString();
    EXPECT_TRUE(box.contains("<TextBox6>&u;&u;")) << box.left(500).toStdString();
    EXPECT_TRUE(box.endsWith("Entity 'u' not defined")) << box.right(500).toStdString();
    // The message keeps a short excerpt of the line: its length stays within the inbox path plus
    // 250 characters.
    EXPECT_LT(box.size(), Inbox().size() + 250);
    EXPECT_TRUE(preview("U1").endsWith("Entity 'u' not defined"));
    EXPECT_TRUE(w.txtStory->Text().isEmpty());

    prompts_.Clear();
    // The helper compares the two previews and is passed true for the one-line file.
    EXPECT_TRUE(test::ReadsAtTheCostOfTheSoundFile([&](bool faulty) { return preview(faulty ? "U0" : "U1"); }));
}

TEST_F(TakeInWindows, GetWantsAStoryNodeAndAnExistingFolder) {
    Wait("a.xml", WaitingStory(test::kSenderMetadata));
    frmReceive& w = OpenReceive();

    // Get with nothing selected shows "Select story" after a beep.
    prompts_.Answer(PromptAnswer::OK);
    w.cmdGet_Click();
    ASSERT_EQ(prompts_.Messages().size(), 1);
    EXPECT_EQ(prompts_.Messages()[0].text, "Select story");
    EXPECT_EQ(prompts_.Asked().first().kind, PromptKind::Beep);

    Select(w.treeReceive, "U");
    // Double-clicking a folder node beeps again and clears its selection instead of taking
    // anything.
    w.treeReceive_DblClick();
    EXPECT_EQ(prompts_.BeepCount(), 2);
    EXPECT_FALSE(FindNode(w.treeReceive, "U")->isSelected());

    Select(w.treeReceive, "U0");
    // The inbox is removed after listing, so Get finds no folder. It reports that under the
    // application title and leaves the tree as it was.
    ASSERT_TRUE(QDir(Inbox()).removeRecursively());
    prompts_.Answer(PromptAnswer::OK);
    w.cmdGet_Click();
    ASSERT_EQ(prompts_.Messages().size(), 2);
    EXPECT_EQ(prompts_.Messages()[1].text,
              "Invalid directory\r\n" + Inbox() + "\r\n\r\nContact your system administrator");
    EXPECT_EQ(prompts_.Messages()[1].title, "Quillbox 1.0.0");
    EXPECT_NE(FindNode(w.treeReceive, "U0"), nullptr) << "the tree stays as it was";
}

TEST_F(TakeInWindows, GetTakesTheStoryInAndListsAgain) {
    // The story names Goal.jpg, so the photo goes to the personal images folder along with it. The
    // tree is then rebuilt without a.xml and no prompt is shown.
    Wait("a.xml", WaitingStory(test::kSenderMetadata, {"Goal.jpg"}));
    Wait("Goal.jpg", "jpeg");
    Wait("b.xml", WaitingStory(test::kSenderMetadata), "desk");
    frmReceive& w = OpenReceive();
    Select(w.treeReceive, "U0");
    w.treeReceive_DblClick();
    EXPECT_EQ(w.mReceivedStoryPath, gPersonalTextsDirectory + "/a.xml");
    EXPECT_EQ(test::ReadBytes(gPersonalImagesDirectory + "/Goal.jpg"), "jpeg");
    EXPECT_EQ(Nodes(*w.treeReceive), QStringList({"U|jane||1", "G|desk||2", "G0|b.xml|" + Inbox("desk") + "/b.xml|3"}));
    EXPECT_EQ(w.StatusBarReceive->PanelText(1), "Waiting stories: 1");
    EXPECT_TRUE(prompts_.Asked().isEmpty());

    // Declined: nothing moves and the tree stays.
    test::WriteBytes(gPersonalTextsDirectory + "/b.xml", "mine");
    Select(w.treeReceive, "G0");
    prompts_.Answer(PromptAnswer::No);
    w.cmdGet_Click();
    EXPECT_TRUE(w.mReceivedStoryPath.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(Inbox("desk") + "/b.xml"));
    EXPECT_EQ(FindNode(w.treeReceive, "G0"), w.treeReceive->currentItem());
}

TEST_F(TakeInWindows, GetAllStopsAtADeclinedStoryAndGoesOnAfterOneThatDoesNotParse) {
    // 3.xml already exists, so answering No there stops Get all. 1 and 2 are taken, 3 and 4 stay,
    // and the desk's 5.xml is never reached. The window still closes with Accepted.
    for (const char* name : {"1.xml", "2.xml", "3.xml", "4.xml"})
        Wait(name, WaitingStory(test::kSenderMetadata));
    Wait("5.xml", WaitingStory(test::kSenderMetadata), "desk");
    test::WriteBytes(gPersonalTextsDirectory + "/3.xml", "mine");
    frmReceive& w = OpenReceive();
    w.show();
    prompts_.Answer(PromptAnswer::No);
    w.cmdGetAll_Click();
    EXPECT_EQ(FilesIn(gPersonalTextsDirectory), QStringList({"1.xml", "2.xml", "3.xml"}));
    EXPECT_EQ(test::ReadBytes(gPersonalTextsDirectory + "/3.xml"), "mine");
    EXPECT_EQ(FilesIn(Inbox()), QStringList({"3.xml", "4.xml"}));
    EXPECT_EQ(FilesIn(Inbox("desk")), QStringList({"5.xml"}));
    EXPECT_FALSE(w.isVisible()) << "the window closes";
    EXPECT_EQ(w.result(), QDialog::Accepted);

    // "<Story>" does not parse. Yes overwrites 3.xml, and OK acknowledges the critical message for
    // 6.xml, which stays while the others are taken.
    Wait("6.xml", "<Story>", "desk");
    frmReceive& again = OpenReceive();
    again.show();
    prompts_.Answer(PromptAnswer::Yes).Answer(PromptAnswer::OK);
    again.cmdGetAll_Click();
    EXPECT_EQ(FilesIn(gPersonalTextsDirectory), QStringList({"1.xml", "2.xml", "3.xml", "4.xml", "5.xml"}));
    EXPECT_EQ(FilesIn(Inbox("desk")), QStringList({"6.xml"}));
    EXPECT_EQ(prompts_.Messages().last().icon, MessageIcon::Critical);
    EXPECT_FALSE(again.isVisible());
}

TEST_F(TakeInWindows, GetAllEndsWithoutClosingWhenAFolderHasGone) {
    Wait("1.xml", WaitingStory(test::kSenderMetadata), "desk");
    frmReceive& w = OpenReceive();
    w.show();
    // Removing the folder after listing makes Get all show one message and leave the window open.
    ASSERT_TRUE(QDir(Inbox("desk")).removeRecursively());
    prompts_.Answer(PromptAnswer::OK);
    w.cmdGetAll_Click();
    EXPECT_TRUE(w.isVisible());
    ASSERT_EQ(prompts_.Messages().size(), 1);
    EXPECT_TRUE(prompts_.Messages()[0].text.startsWith("Invalid directory\r\n" + Inbox("desk")));
}

}  // namespace
}  // namespace qb
