// The tracking window's details panel and its delete commands, over small tracking folders.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

#include "core/config_metadata_fields.h"
#include "core/config_workflow.h"
#include "core/configuration.h"
#include "core/globals.h"
#include "platform/prompts/scripted_prompts.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/widgets/tree_nodes.h"
#include "settings/preferences.h"
#include "shell/frm_quillbox.h"
#include "support/test_support.h"
#include "texts/interface_texts.h"
#include "texts/message_texts.h"
#include "tracking/frm_tracking.h"
#include "tracking/frm_tracking_message.h"
#include "workflow/message_file.h"

namespace qb {
namespace {

// Returns the UTF-8 bytes of a story whose metadata is fixed except for the last saver. The body,
// images and logs fragments are pasted in verbatim, images and logs after the body, so callers
// pass whole elements or empty strings.
QByteArray Story(const QString& lastSaver, const QString& body, const QString& images, const QString& logs) {
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Story><Metadata>"
                           "<Publication>Daily</Publication><Classification>News</Classification>"
                           "<PublicationDate>0</PublicationDate><CreationDate>1/2/2026 10:00</CreationDate>"
                           "<Author>ana</Author><LastSaveDate>3/2/2026 11:05</LastSaveDate><LastSaveAuthor>") +
            lastSaver + QStringLiteral("</LastSaveAuthor></Metadata><Body>") + body + QStringLiteral("</Body>") +
            images + logs + QStringLiteral("</Story>"))
        .toUtf8();
}

// Jane's tracking window over two stories: a.xml, last saved by bob (who has a workflow folder),
// with a large and a small photo and another file; b.xml, in layout status, last saved by carl.
class TrackingDetailsTest : public ::testing::Test {
protected:
    // Creates the main window and the scratch folders. Only jane and bob get workflow folders, so
    // carl, the last saver of b.xml, has none; the send-entry checks rely on this.
    void SetUp() override {
        test::ResetWholeProgram();
        gIniPath = scratch_.Path("Quillbox.ini");
        main_ = std::make_unique<frmQuillbox>();
        for (const char* folder : {"texts", "images", "root/jane", "root/bob"})
            QDir().mkpath(scratch_.Path(QLatin1String(folder)));
        gTrackingTextsDirectory = scratch_.Path("texts");
        gTrackingImagesDirectory = scratch_.Path("images");
        gWorkflowDirectory = scratch_.Path("root");
        gAuthor = QStringLiteral("jane");
        gTrackingMessageEnabled = true;
        gTrackingClearAllowed = true;
        // The panel builds its title and the publication summary from these captions, so strings
        // such as "Total chars=17" and "Layout: 1" in the tests follow from them.
        gTxtTotalChars = QStringLiteral("Total chars");
        gTxtNewsAllWordCount = QStringLiteral("Words");
        gTxtTrackingEditorialStatus = QStringLiteral("Editorial");
        gTxtTrackingLayoutStatus = QStringLiteral("Layout");
        gTxtOtherFiles = QStringLiteral("Other files");
        gOtherFilesVisible = true;

        // In a.xml the word "pont" appears twice, once in capitals, for the search and match-case
        // checks. The photo and file hrefs are resolved by file name in the images folder. The log
        // of type A is the one the test expects shown in red.
        test::WriteBytes(Text("a.xml"),
                         Story("bob", "<TextBox0 CharCount=\"17\" WordCount=\"4\">Le pont<p/>Un PONT</TextBox0>",
                               "<Images><ImageBag><Image href=\"file:///C:\\Photos\\big.png\"/></ImageBag>"
                               "<ImageBag><Image href=\"file:///C:\\Photos\\small.png\"/></ImageBag></Images>"
                               "<Files><FileBag><File href=\"file:///C:\\Docs\\doc.pdf\"/></FileBag></Files>",
                               "<Logs><Log Type=\"U\">sent to bob</Log><Log Type=\"A\">restored</Log></Logs>"));
        // b.xml has no photos and no WordCount. Its only log is of type L, which puts it in layout
        // status.
        test::WriteBytes(Text("b.xml"), Story("carl", "<TextBox0 CharCount=\"3\">abc</TextBox0>", QString(),
                                              "<Logs><Log Type=\"L\">to layout</Log></Logs>"));
        // The 2000x1000 photo is larger than the text area and must be scaled down at a 2:1 ratio;
        // the 20x10 one fits at its own size.
        QImage(2000, 1000, QImage::Format_RGB32).save(Image("big.png"));
        QImage(20, 10, QImage::Format_RGB32).save(Image("small.png"));
        // An other file next to the photos. The deletion test checks that deleting a story's
        // photos leaves it in place.
        test::WriteBytes(Image("doc.pdf"), "%PDF");
        prompts_.SetUnexpectedHandler([](const QString& d) { ADD_FAILURE() << "unscripted prompt: " << d.toStdString(); });
    }
    // Waits for a running scan before deleting the window, which the fixture owns because
    // delete-on-close is turned off. gNode is cleared because tests point it at tree items that
    // die with the window.
    void TearDown() override {
        if (window_) {
            window_->WaitForScan();
            delete window_;
        }
        main_.reset();
        gNode = nullptr;
        ResetConfiguration();
        ResetInterfaceTexts();
        ResetMessageTexts();
        ResetProgramState();
    }

    QString Text(const QString& name) const { return scratch_.Path("texts/") + name; }
    QString Image(const QString& name) const { return scratch_.Path("images/") + name; }

    // Created lazily, so a test can change the story files or the INI file before the first scan.
    // Each call waits for the scan, so the tree is complete before a test looks at it.
    frmTracking& Window() {
        if (!window_) {
            window_ = new frmTracking;
            window_->setAttribute(Qt::WA_DeleteOnClose, false);
            window_->resize(1200, 800);
            window_->show();
        }
        window_->WaitForScan();
        return *window_;
    }
    QTreeWidgetItem* NodeTagged(const QString& tag) {
        for (QTreeWidgetItem* node : AllNodes(*Window().treeTracking))
            if (NodeTag(node) == tag)
                return node;
        return nullptr;
    }
    // A left click on the node with that tag (nullptr: no node selected).
    void Click(QTreeWidgetItem* node) {
        // Calls the click handler directly after making the node current, so the panel loads that
        // node as a user click would.
        Window().treeTracking->setCurrentItem(node);
        Window().treeTracking_Click();
    }
    // First-column texts of the history list, in display order.
    QStringList History() {
        QStringList rows;
        for (int i = 0; i < Window().lvLogs->topLevelItemCount(); ++i)
            rows << Window().lvLogs->topLevelItem(i)->text(0);
        return rows;
    }

    test::ScratchDir scratch_;
    ScriptedPrompts prompts_;
    ScopedAppPrompts scopedPrompts_{prompts_};
    std::unique_ptr<frmQuillbox> main_;
    frmTracking* window_ = nullptr;
};

TEST_F(TrackingDetailsTest, AStoryShowsItsLinesHeadingTextHitsAndHistory) {
    frmTracking& w = Window();
    // The search text is set before the click because the hits are marked when the story loads.
    w.lstTxtSearch->setEditText(QStringLiteral("pont"));
    Click(NodeTagged("Sa.xml"));
    EXPECT_EQ(w.lblTxtCreation->text(), QStringLiteral("1/2/2026 10:00 - ana"));
    EXPECT_EQ(w.lblTxtLastSave->text(), QStringLiteral("3/2/2026 11:05 - bob"));
    EXPECT_EQ(w.lblTxtLastAuthor->text(), QStringLiteral("bob"));
    EXPECT_EQ(w.FrameInformations->title(), QStringLiteral("a.xml / Total chars=17 / Words=4"));
    // The <p/> becomes a CRLF, and the text also ends with one.
    EXPECT_EQ(w.txtStory->Text(), QStringLiteral("Le pont\r\nUn PONT\r\n"));
    // "Le pont\r\n" is 9 characters and "Un " is 3 more, so offset 12 with length 4 covers "PONT".
    // It is bold because the search ignores case.
    w.txtStory->SetSelStart(12);
    w.txtStory->SetSelLength(4);
    EXPECT_EQ(w.txtStory->SelBold(), std::optional<bool>(true));
    w.txtStory->SetSelStart(0);
    w.txtStory->SetSelLength(3);
    EXPECT_EQ(w.txtStory->SelBold(), std::optional<bool>(false));
    // bob has a workflow folder and messages are enabled, so the send entry is shown.
    EXPECT_TRUE(w.mnuPopupSendMessage->isVisible());
    EXPECT_TRUE(w.FrameLogs->isEnabled());
    EXPECT_TRUE(w.lblCreation->isEnabled());
    EXPECT_FALSE(w.txtStory->isHidden());

    // Tab 0 lists the logs in file order and tab 1 in reverse. In both, the type A row is red.
    w.TabStripLogs->setCurrentIndex(0);
    EXPECT_EQ(History(), (QStringList{"sent to bob", "restored"}));
    EXPECT_EQ(w.lvLogs->topLevelItem(1)->foreground(0).color(), QColor(255, 0, 0));
    EXPECT_FALSE(w.lvLogs->topLevelItem(0)->icon(0).isNull());
    w.TabStripLogs->setCurrentIndex(1);
    EXPECT_EQ(History(), (QStringList{"restored", "sent to bob"}));
    EXPECT_EQ(w.lvLogs->topLevelItem(0)->foreground(0).color(), QColor(255, 0, 0));

    // Match case: only the exact hit.
    w.chkMatchCase->setChecked(true);
    // The story is clicked again so that its hits are marked under the new match-case setting.
    Click(NodeTagged("Sa.xml"));
    w.txtStory->SetSelStart(12);
    w.txtStory->SetSelLength(4);
    EXPECT_EQ(w.txtStory->SelBold(), std::optional<bool>(false));

    // Last saved by someone without a folder: no send entry.
    Click(NodeTagged("Sb.xml"));
    // carl has no folder under the workflow root.
    EXPECT_FALSE(w.mnuPopupSendMessage->isVisible());
    EXPECT_EQ(w.lblTxtLastAuthor->text(), QStringLiteral("carl"));
    // With messages disabled the entry stays hidden even for bob.
    gTrackingMessageEnabled = false;
    Click(NodeTagged("Sa.xml"));
    EXPECT_FALSE(w.mnuPopupSendMessage->isVisible());
}

TEST_F(TrackingDetailsTest, AStoryThatDoesNotParseShowsItsNameAndNothingElse) {
    frmTracking& w = Window();
    QTreeWidgetItem* story = NodeTagged("Sa.xml");
    // The tree still holds the node from the scan, but the file no longer parses. The title falls
    // back to zero counts and every other field is left empty.
    test::WriteBytes(Text("a.xml"), "<Story><Metadata>");  // rewritten since the scan
    Click(story);
    EXPECT_EQ(w.FrameInformations->title(), QStringLiteral("a.xml / Total chars=0 / Words=0"));
    EXPECT_TRUE(w.txtStory->Text().isEmpty());
    EXPECT_TRUE(w.lblTxtCreation->text().isEmpty());
    EXPECT_EQ(w.lvLogs->topLevelItemCount(), 0);
    EXPECT_FALSE(w.mnuPopupSendMessage->isVisible());
    EXPECT_TRUE(w.FrameLogs->isEnabled());
}

TEST_F(TrackingDetailsTest, PhotosFitTheTextAreaAndGroupsShowTheirCounts) {
    frmTracking& w = Window();
    // The text area size is read before any photo is shown, since the photo takes the text area's
    // place.
    const QSize area = w.txtStory->size();
    Click(NodeTagged("Ibig.png"));
    EXPECT_FALSE(w.Image1->isHidden());
    EXPECT_TRUE(w.txtStory->isHidden());
    EXPECT_FALSE(w.FrameLogs->isEnabled());
    EXPECT_FALSE(w.lblCreation->isEnabled());
    EXPECT_LE(w.Image1->width(), area.width());
    EXPECT_LE(w.Image1->height(), area.height());
    // The 2000x1000 photo keeps its 2.0 ratio to within 1% after scaling.
    EXPECT_NEAR(double(w.Image1->width()) / w.Image1->height(), 2.0, 0.02);
    EXPECT_TRUE(w.lblTxtLastAuthor->text().isEmpty());

    Click(NodeTagged("Ismall.png"));
    // A photo smaller than the area is not enlarged.
    EXPECT_EQ(w.Image1->size(), QSize(20, 10));

    // An other-file node empties the panel and leaves the rest as the last click left it.
    Click(NodeTagged("Sa.xml"));
    Click(NodeTagged("Fdoc.pdf"));
    EXPECT_TRUE(w.txtStory->Text().isEmpty());
    EXPECT_TRUE(w.FrameInformations->title().isEmpty());
    EXPECT_EQ(w.lvLogs->topLevelItemCount(), 0);
    // Still bob from the a.xml click, because an other-file node clears only the text, the title
    // and the history.
    EXPECT_EQ(w.lblTxtLastAuthor->text(), QStringLiteral("bob"));
    EXPECT_TRUE(w.FrameLogs->isEnabled());

    // A story's grandparent is its publication node. The summary starts with the text of the
    // publication's parent.
    QTreeWidgetItem* publication = NodeTagged("Sa.xml")->parent()->parent();
    Click(publication);
    EXPECT_FALSE(w.txtStory->isHidden());
    EXPECT_TRUE(w.Image1->isHidden());
    EXPECT_FALSE(w.FrameLogs->isEnabled());
    // The counts come from the fixture: a.xml (editorial) and b.xml (layout), the two photos, and
    // doc.pdf.
    EXPECT_EQ(w.txtStory->Text().toStdString(),
              (publication->parent()->text(0) + QStringLiteral("\\Daily\r\nStories: 2\r\nEditorial: 1\r\nLayout: 1\r\n"
                                                               "Photos: 2\r\nOther files: 1")).toStdString());
}

TEST_F(TrackingDetailsTest, AClickWithNoSelectedNodeLeavesThePanelReset) {
    frmTracking& w = Window();
    Click(NodeTagged("Sa.xml"));
    // Hidden beforehand to show that an empty click makes the delete entries visible again.
    w.mnuPopupDeleteAllStories->setVisible(false);
    Click(nullptr);
    EXPECT_TRUE(w.txtStory->Text().isEmpty());
    EXPECT_TRUE(w.Image1->pixmap().isNull());
    EXPECT_TRUE(w.lblTxtCreation->text().isEmpty());
    EXPECT_TRUE(w.FrameInformations->title().isEmpty());
    EXPECT_EQ(w.lvLogs->topLevelItemCount(), 0);
    EXPECT_FALSE(w.mnuPopupSendMessage->isVisible());
    EXPECT_TRUE(w.mnuPopupDeleteAllStories->isVisible());
    EXPECT_TRUE(w.mnuPopupDeleteStories->isVisible());
}

TEST_F(TrackingDetailsTest, AClickOnAnEmptyTreeShowsAnEmptyPanel) {
    // Both stories are removed before the window exists, so the first scan builds an empty tree;
    // the handler is then called with no item.
    QFile::remove(Text("a.xml"));
    QFile::remove(Text("b.xml"));
    frmTracking& w = Window();
    ASSERT_EQ(w.treeTracking->topLevelItemCount(), 0);
    w.treeTracking_Click();
    EXPECT_TRUE(w.txtStory->Text().isEmpty());
    EXPECT_TRUE(w.FrameInformations->title().isEmpty());
    EXPECT_FALSE(w.mnuPopupSendMessage->isVisible());
    EXPECT_TRUE(w.mnuPopupDeleteStories->isVisible());
}

TEST_F(TrackingDetailsTest, DeletingFromThePopupRemovesTheFilesAndScansAgain) {
    frmTracking& w = Window();
    // The popup commands act on gNode, not on the current item.
    gNode = NodeTagged("Sa.xml");
    const std::string shown = gNode->text(0).toStdString();
    prompts_.Answer(PromptAnswer::Yes);
    w.mnuPopupDeleteStories_Click();
    w.WaitForScan();
    EXPECT_EQ(prompts_.Messages().at(0).text.toStdString(),
              "Delete all tracked stories and photos inside selected item\r\n" + shown);
    EXPECT_FALSE(QFile::exists(Text("a.xml")));
    // Deleting the story node also deletes the photos that story names, but not the other file.
    EXPECT_FALSE(QFile::exists(Image("big.png")));
    EXPECT_TRUE(QFile::exists(Image("doc.pdf")));
    EXPECT_EQ(NodeTagged("Sa.xml"), nullptr);
    EXPECT_NE(NodeTagged("Sb.xml"), nullptr);

    // Without the right, the command asks nothing and changes nothing.
    gTrackingClearAllowed = false;
    gNode = NodeTagged("Sb.xml");
    w.mnuPopupDeleteAllStories_Click();
    EXPECT_TRUE(QFile::exists(Text("b.xml")));

    gTrackingClearAllowed = true;
    prompts_.Answer(PromptAnswer::Yes);
    w.mnuPopupDeleteAllStories_Click();
    w.WaitForScan();
    // Delete-all empties both folders, other files included.
    EXPECT_TRUE(QDir(gTrackingTextsDirectory).isEmpty());
    EXPECT_TRUE(QDir(gTrackingImagesDirectory).isEmpty());
    EXPECT_EQ(w.treeTracking->topLevelItemCount(), 0);
}

TEST_F(TrackingDetailsTest, DeletingInsideADateGroupLeavesWhatTheDisplayFilterHides) {
    // The INI file is written before the window is created, so the editorial-only filter already
    // applies to the first scan.
    test::WriteBytes(gIniPath, "[TrackingWindow]\r\nTrackingDisplayEditorial=1\r\n");
    frmTracking& w = Window();
    ASSERT_EQ(NodeTagged("Sb.xml"), nullptr);  // in layout status
    gNode = NodeTagged("Sa.xml");
    // Climbs to the top-level node, the date group.
    while (gNode->parent())
        gNode = gNode->parent();
    prompts_.Answer(PromptAnswer::Yes);
    w.mnuPopupDeleteStories_Click();
    w.WaitForScan();
    EXPECT_FALSE(QFile::exists(Text("a.xml")));
    EXPECT_FALSE(QFile::exists(Image("small.png")));
    // b.xml was hidden by the filter and is not deleted.
    EXPECT_TRUE(QFile::exists(Text("b.xml")));
}

TEST_F(TrackingDetailsTest, AMessageSentFromThePopupReachesTheLastSaver) {
    frmTracking& w = Window();
    Click(NodeTagged("Sa.xml"));
    ASSERT_TRUE(w.mnuPopupSendMessage->isVisible());
    gNode = NodeTagged("Sa.xml");
    bool typed = false;
    // The message window is modal, so this runs inside its event loop: it fills the text and
    // presses OK, then the send call returns.
    QTimer::singleShot(0, [&typed] {
        auto* message = dynamic_cast<frmTrackingMessage*>(QApplication::activeModalWidget());
        ASSERT_NE(message, nullptr);
        message->txtMessage->setText(QStringLiteral("Check the bridge"));
        message->cmdOK->click();
        typed = true;
    });
    w.mnuPopupSendMessage_Click();
    EXPECT_TRUE(typed);
    // The message file is written into the folder of the last saver, bob.
    const std::optional<WorkflowMessage> sent = ReadMessageFile(scratch_.Path("root/bob"));
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->sender, QStringLiteral("jane"));
    EXPECT_EQ(sent->recipient, QStringLiteral("bob"));
    EXPECT_EQ(sent->story, QStringLiteral("a.xml"));
    EXPECT_EQ(sent->text, QStringLiteral("Check the bridge"));
}

}  // namespace
}  // namespace qb
