/*
 * Tests the send window's current-story button against the story open in the main window. The
 * fixture uses a scratch ini file and an empty send folder, and puts text into part 6. Each test
 * saves the story, or makes the save fail, before opening frmWorkflow and clicking cmdAddCurrent.
 * The last test triggers the Tools menu command and reads the caption of the modal window it
 * opens.
 */
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTimer>

#include "core/window_menus.h"
#include "platform/files/file_attributes.h"
#include "platform/widgets/status_bar.h"
#include "shell/menu_commands.h"
#include "story/story_test_fixture.h"
#include "workflow/frm_workflow.h"

namespace qb {
namespace {

// The main window with a named story in the editor, and the workflow send window over an empty
// send folder.
class WorkflowCurrentStory : public test::StoryWindowTest {
protected:
    void SetUp() override {
        StoryWindowTest::SetUp();
        gIniPath = scratch_.Path(QStringLiteral("Quillbox.ini"));
        gSendFolder = scratch_.Path(QStringLiteral("Upload")) + QLatin1Char('/');
        QDir().mkpath(gSendFolder);
        SetPart(6, QStringLiteral("The harbour reopens."));
    }
    void TearDown() override {
        // The send window is destroyed before the base fixture tears down the story window and the
        // state it set up.
        workflow_.reset();
        StoryWindowTest::TearDown();
    }
    frmWorkflow& Open() {
        workflow_ = std::make_unique<frmWorkflow>();
        return *workflow_;
    }
    std::unique_ptr<frmWorkflow> workflow_;
};

TEST_F(WorkflowCurrentStory, ASavedStoryLeavesTheEditorAndTheButtonIsUsedOnce) {
    // A saved, unchanged story leaves the editor. The button then disables itself, nothing is kept
    // pending in mStoryToAdd, and the status panel is cleared.
    Save(false);
    ASSERT_FALSE(gStoryModified);
    frmWorkflow& w = Open();
    ASSERT_TRUE(w.cmdAddCurrent->isEnabled());
    w.cmdAddCurrent->click();
    EXPECT_TRUE(gStoryFileName.isEmpty());
    EXPECT_TRUE(Part(6).Text().isEmpty());
    EXPECT_FALSE(w.cmdAddCurrent->isEnabled());
    EXPECT_TRUE(w.mStoryToAdd.isEmpty());
    EXPECT_TRUE(w.StatusBarWorkflow->PanelText(1).isEmpty());
}

TEST_F(WorkflowCurrentStory, AStoryWhoseSaveIsRefusedStaysInTheEditorAndNothingIsStaged) {
    Save(false);
    // A read-only file plus a fresh edit make the save fail. The window then asks about saving
    // under another name.
    ASSERT_TRUE(SetReadOnly(StoryPath(), true));
    SetPart(6, QStringLiteral("The harbour reopens on Monday."));
    ASSERT_TRUE(gStoryModified);
    frmWorkflow& w = Open();
    prompts_.Answer(PromptAnswer::No);  // no save under another name
    w.cmdAddCurrent->click();
    // No queued answer is left, so the prompt was really shown and answered No.
    EXPECT_EQ(prompts_.PendingAnswers(), 0);
    EXPECT_EQ(gStoryFileName, QStringLiteral("Story.xml"));
    EXPECT_EQ(Part(6).Text(), QStringLiteral("The harbour reopens on Monday."));
    EXPECT_TRUE(gStoryModified);
    EXPECT_EQ(w.StatusBarWorkflow->PanelText(1), gMsgStoryOpened);
    EXPECT_TRUE(w.cmdAddCurrent->isEnabled());
    EXPECT_TRUE(QDir(gSendFolder).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(WorkflowCurrentStory, TheToolsCommandOpensTheWindowUnderItsCaption) {
    QString title;
    // trigger() blocks inside the modal window's event loop. This zero-delay timer fires inside
    // that loop, reads the caption and closes the window so trigger() can return.
    QTimer::singleShot(0, [&title] {
        if (QWidget* window = QApplication::activeModalWidget()) {
            title = window->windowTitle();
            window->close();
        }
    });
    MenusUi().mnuToolsSendWorkflow->trigger();
    EXPECT_EQ(title, QStringLiteral("Quillbox 1.0.0 - Send stories (workflow)"));
}

}  // namespace
}  // namespace qb
