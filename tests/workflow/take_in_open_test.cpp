/*
 * Tests the receive window's Get and Get-and-open commands and the signature of an interception.
 * The GetAndOpen fixture saves a story, copies it as Match.xml into jane's workflow folder and
 * deletes the saved file. It then changes the editor's story, so every test starts with unsaved
 * work in the editor and one story waiting. Open() shows the receive window with that story
 * selected.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTimer>
#include <QTreeWidget>

#include "core/config_workflow.h"
#include "core/window_display.h"
#include "platform/dates/date_formats.h"
#include "platform/widgets/status_bar.h"
#include "platform/xml/xml_document.h"
#include "story/story_test_fixture.h"
#include "take_in_fixture.h"
#include "workflow/frm_intercept.h"
#include "workflow/frm_receive.h"

namespace qb {
namespace {

// The main window with a story in the editor, and a story waiting in the user's folder.
class GetAndOpen : public test::StoryWindowTest {
protected:
    void SetUp() override {
        StoryWindowTest::SetUp();
        gAuthor = "jane";
        gGroup.clear();
        // Tracking is switched off after the folders are set, so the take-in writes no tracking
        // copy.
        test::UseTakeInFolders(scratch_.Path("Newsroom"));
        gTrackingEnabled = false;
        // A story of this program, as a colleague would have sent it.
        SetPart(6, "Sent from the desk.");
        Save(false);
        // The waiting story is a byte copy of a file saved by this program.
        test::WriteBytes(gWorkflowDirectory + "/jane/Match.xml", test::ReadBytes(StoryPath()));
        QFile::remove(StoryPath());
        // This change leaves the editor modified, so Get-and-open must ask to save it first.
        SetPart(6, "The harbour reopens.");
        ASSERT_TRUE(gStoryModified);
    }
    void TearDown() override {
        receive_.reset();
        StoryWindowTest::TearDown();
    }
    frmReceive& Open() {
        receive_ = std::make_unique<frmReceive>();
        receive_->show();
        receive_->treeReceive->setCurrentItem(FindNode(receive_->treeReceive, "U0"));
        return *receive_;
    }
    std::unique_ptr<frmReceive> receive_;
};

TEST_F(GetAndOpen, TheEditorsStoryIsSavedThenTheTakenStoryOpens) {
    const QString editorStory = StoryPath();
    frmReceive& w = Open();
    // The main window's inbox poll stays off while the receive window is open, and closing the
    // window switches it on.
    EXPECT_FALSE(W().Timer1->isActive()) << "the inbox poll waits for the window";
    w.cmdGetAndOpen_Click();
    EXPECT_TRUE(test::ReadBytes(editorStory).contains("The harbour reopens."));
    EXPECT_EQ(gStoryFolder, gPersonalTextsDirectory);
    EXPECT_EQ(gStoryFileName, "Match.xml");
    EXPECT_FALSE(gStoryModified);
    EXPECT_EQ(Part(6).Text(), "Sent from the desk.");
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(W().Timer1->isActive()) << "closing switches the poll on";
}

TEST_F(GetAndOpen, GetWritesItsSummaryInTheMainWindow) {
    // A picture set beforehand must be cleared by Get, which then appends its summary to the
    // panel.
    W().StatusBarQuillbox->SetPanelPicture(1, QPixmap(8, 8));
    Open().cmdGet_Click();
    EXPECT_TRUE(W().StatusBarQuillbox->PanelText(1).endsWith(
        " - Received stories: 1, Received photos: 0, Received other files: 0"));
    EXPECT_TRUE(W().StatusBarQuillbox->PanelPicture(1).isNull());
}

TEST_F(GetAndOpen, ASaveThatIsCancelledKeepsTheEditorAndTheWindow) {
    gStoryFolder.clear();
    gStoryFileName.clear();
    frmReceive& w = Open();
    // Yes agrees to save, but the save dialog is cancelled. The take-in still completes, yet the
    // editor and the window stay as they were.
    prompts_.Answer(PromptAnswer::Yes).CancelDialog();  // save it, but no name is given
    w.cmdGetAndOpen_Click();
    EXPECT_EQ(prompts_.PendingAnswers(), 0);
    EXPECT_TRUE(gStoryModified);
    EXPECT_TRUE(gStoryFileName.isEmpty());
    EXPECT_EQ(Part(6).Text(), "The harbour reopens.");
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.mReceivedStoryPath, gPersonalTextsDirectory + "/Match.xml") << "the take-in itself is done";
}

TEST_F(GetAndOpen, ADeclinedGetNeitherSavesNorOpens) {
    // An existing Match.xml in the personal folder brings a question, and answering No stops both
    // the save and the open.
    test::WriteBytes(gPersonalTextsDirectory + "/Match.xml", "mine");
    frmReceive& w = Open();
    prompts_.Answer(PromptAnswer::No);
    w.cmdGetAndOpen_Click();
    EXPECT_FALSE(QFileInfo::exists(StoryPath()));
    EXPECT_TRUE(gStoryModified);
    EXPECT_EQ(gStoryFileName, "Story.xml");
    EXPECT_TRUE(w.isVisible());
}

// Whoever wrote the story on screen, the interception is signed by the user who intercepts.
TEST_F(GetAndOpen, TheInterceptionIsSignedByTheUser) {
    // The author shown on screen differs from gAuthor, and only gAuthor may sign the log.
    W().lblTxtAuthor->setText("tbrezel");  // as another user's story shows it
    QFile::rename(gWorkflowDirectory + "/jane/Match.xml", gWorkflowDirectory + "/sport/Match.xml");
    gInterceptedUserCount = 1;
    gInterceptedUserNames = {QString(), "sport"};
    gInterceptedUserTypes = {QString(), "Group"};
    // Dates are taken before and after the Get, so a run that crosses midnight still matches one
    // of them.
    const QString before = FormatShortDate(QDate::currentDate()) + " ";
    frmIntercept w;
    w.treeReceive->setCurrentItem(FindNode(w.treeReceive, "G1/0"));
    w.cmdGet_Click();
    const QString after = FormatShortDate(QDate::currentDate()) + " ";

    XmlDocument taken;
    ASSERT_TRUE(taken.load(gPersonalTextsDirectory + "/Match.xml"));
    const QString text = taken.selectSingleNode("Story/Logs/Log[@Type='I']").text();
    EXPECT_TRUE(text.endsWith(" - Intercepted by jane")) << text.toStdString();
    EXPECT_TRUE(text.startsWith(before) || text.startsWith(after)) << text.toStdString();
}

}  // namespace
}  // namespace qb
