/*
 * Tests the tracking message window in its two modes, the workflow inbox poll that opens it, and
 * the story search behind its Open button. Sending goes through a window built with a recipient
 * and a story. Its OK button writes a message file into the recipient's folder under the workflow
 * root and remembers the typed text for the next send window. Receiving starts from a message file
 * left in the current user's folder: CheckWorkflowInbox finds it and ReceivedMessageWindow then
 * returns the read-only window that shows it. Prompts run from a script, and any prompt the script
 * does not expect fails the test.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

#include "core/config_metadata_fields.h"
#include "core/config_workflow.h"
#include "core/configuration.h"
#include "core/globals.h"
#include "core/window_controls.h"
#include "platform/ini/ini_file.h"
#include "platform/prompts/scripted_prompts.h"
#include "platform/screen/twips_geometry.h"
#include "settings/preferences.h"
#include "settings/tool_window_settings.h"
#include "shell/frm_quillbox.h"
#include "support/test_support.h"
#include "texts/interface_texts.h"
#include "texts/message_texts.h"
#include "tracking/frm_tracking_message.h"
#include "tracking/story_finder.h"
#include "workflow/message_file.h"
#include "workflow/workflow_services.h"

namespace qb {
namespace {

using test::FixturePath;
using test::ReadBytes;
using test::WriteBytes;

// Field order is sender, recipient, date, story, text. The second message names no story.
const WorkflowMessage kAboutStory{"bob", "jane", "1/2/2026 10:00", "Flood.xml", "Check the figures"};
const WorkflowMessage kFromSendWindow{"bob", "jane", "1/2/2026 10:05", "", "Call the desk"};

// A main window with the workflow folders of "jane" (this user), "bob" and "carl" under a scratch
// root, and an INI file of its own.
class MessageWindowTest : public ::testing::Test {
protected:
    // Unlike the tracking fixture, carl has a folder here. The stories folder is the root that the
    // Open command searches.
    void SetUp() override {
        test::ResetWholeProgram();
        gIniPath = scratch_.Path("Quillbox.ini");
        window_ = std::make_unique<frmQuillbox>();
        for (const char* folder : {"root/jane", "root/bob", "root/carl", "stories"})
            QDir().mkpath(scratch_.Path(QLatin1String(folder)));
        gWorkflowVisible = true;
        gWorkflowDirectory = scratch_.Path("root");
        gAuthor = QStringLiteral("jane");
        gDirStories = scratch_.Path("stories");
        prompts_.SetUnexpectedHandler([](const QString& d) { ADD_FAILURE() << "unscripted prompt: " << d.toStdString(); });
    }
    // Deletes any received window still open before the main window goes.
    void TearDown() override {
        delete ReceivedMessageWindow();
        window_.reset();
        gAuthor.clear();
        ResetConfiguration();
        ResetInterfaceTexts();
        ResetMessageTexts();
        ResetProgramState();
    }

    QString Folder(const char* login) const { return scratch_.Path("root/") + QLatin1String(login); }
    // Written into jane's folder, the current user's, so the next poll finds it.
    void Leave(const WorkflowMessage& message) { ASSERT_TRUE(WriteMessageFile(Folder("jane"), message)); }
    std::optional<WorkflowMessage> Waiting(const char* login = "jane") const { return ReadMessageFile(Folder(login)); }

    // The window the poll shows for the waiting message.
    frmTrackingMessage& Received() {
        // Expects the poll to return 0 and to have opened a received window.
        EXPECT_EQ(CheckWorkflowInbox(), 0);
        EXPECT_NE(ReceivedMessageWindow(), nullptr);
        return *ReceivedMessageWindow();
    }
    // Shown straight away so that the visibility checks behave as they do on screen.
    std::unique_ptr<frmTrackingMessage> Compose(const QString& recipient, const QString& story = "Flood.xml") {
        auto window = std::make_unique<frmTrackingMessage>(recipient, story);
        window->show();
        return window;
    }

    // Thirteen entries in a fixed order, the window title last; the tests compare slices of this
    // list.
    static QStringList Fields(const frmTrackingMessage& w) {
        return {w.lblFrom->text(), w.lblTxtFrom->text(), w.lblTo->text(), w.lblTxtTo->text(), w.lblDate->text(),
                w.lblTxtDate->text(), w.lblStory->text(), w.lblTxtStory->text(), w.lblMessage->text(),
                w.txtMessage->text(), w.cmdOK->text(), w.cmdCancel->text(), w.windowTitle()};
    }

    test::ScratchDir scratch_;
    ScriptedPrompts prompts_;
    ScopedAppPrompts scopedPrompts_{prompts_};
    std::unique_ptr<frmQuillbox> window_;
};

// ---- Captions and fields ------------------------------------------------------------------------

TEST_F(MessageWindowTest, SendModeShowsTheUserTheRecipientTheMomentAndTheStory) {
    // The remembered text becomes the initial message of the next send window.
    WriteTrackingMessage(QStringLiteral("Last note"));
    // Taken before and after creating the window, so the check also passes when the minute changes
    // in between.
    const QString before = MessageDateTime(QDateTime::currentDateTime());
    const auto w = Compose(QStringLiteral("bob"));
    const QString after = MessageDateTime(QDateTime::currentDateTime());

    EXPECT_TRUE(w->SendMode());
    EXPECT_EQ(Fields(*w).mid(0, 6), (QStringList{"From:", "jane", "To:", "bob", "Date/Time:", w->lblTxtDate->text()}));
    EXPECT_TRUE(w->lblTxtDate->text() == before || w->lblTxtDate->text() == after) << w->lblTxtDate->text().toStdString();
    // In send mode without a configured title, the window title is empty.
    EXPECT_EQ(Fields(*w).mid(6), (QStringList{"Story", "Flood.xml", "Message", "Last note", "OK", "Cancel", ""}));
    EXPECT_FALSE(w->txtMessage->isReadOnly());
    EXPECT_TRUE(w->cmdOpen->isHidden());
    EXPECT_TRUE(w->cmdOK->isEnabled());
    // OK follows the text: an empty message disables it.
    w->txtMessage->clear();
    EXPECT_FALSE(w->cmdOK->isEnabled());
}

TEST_F(MessageWindowTest, ConfiguredTextsReplaceTheDesignCaptionsInBothModes) {
    gTxtTrackingMessageFrom = QStringLiteral("De :");
    gTxtTrackingMessageTo = QStringLiteral("A :");
    gTxtTrackingMessageDateTime = QStringLiteral("Date :");
    gTxtToolsSMTPLabelMessage = QStringLiteral("Texte");
    gMsgStoryLabel = QStringLiteral("Article");
    gTxtCancel = QStringLiteral("Annuler");
    gTxtUpload = QStringLiteral("Envoyer");
    gTxtRemoveLabel = QStringLiteral("Supprimer");
    gTxtTrackingMessage = QStringLiteral("Message au dernier auteur");
    // The Open button takes its caption from the main menu's File Open action.
    MenusUi().mnuFileOpen->setText(QStringLiteral("&Ouvrir"));

    const auto send = Compose(QStringLiteral("bob"));
    // In send mode OK shows the upload text and the title uses the tracking message text; in
    // received mode OK shows the remove text and the title stays empty.
    EXPECT_EQ(Fields(*send), (QStringList{"De :", "jane", "A :", "bob", "Date :", send->lblTxtDate->text(), "Article",
                                          "Flood.xml", "Texte", "", "Envoyer", "Annuler", "Message au dernier auteur"}));
    send->reject();

    Leave(kAboutStory);
    frmTrackingMessage& w = Received();
    EXPECT_EQ(Fields(w), (QStringList{"De :", "bob", "A :", "jane", "Date :", "1/2/2026 10:00", "Article", "Flood.xml",
                                      "Texte", "Check the figures", "Supprimer", "Annuler", ""}));
    EXPECT_EQ(w.cmdOpen->text(), QStringLiteral("&Ouvrir"));
}

TEST_F(MessageWindowTest, AReceivedMessageIsReadOnlyWithItsStoryRowAndOneBeep) {
    Leave(kAboutStory);
    frmTrackingMessage& w = Received();
    EXPECT_FALSE(w.SendMode());
    EXPECT_EQ(Fields(w), (QStringList{"From:", "bob", "To:", "jane", "Date/Time:", "1/2/2026 10:00", "Story", "Flood.xml",
                                      "Message", "Check the figures", "Remove", "Cancel", ""}));
    EXPECT_TRUE(w.txtMessage->isReadOnly());
    EXPECT_FALSE(w.cmdOpen->isHidden());
    EXPECT_FALSE(w.lblStory->isHidden());
    // With the story row shown, the message box has fixed twips geometry.
    EXPECT_EQ(TwipsGeometry(*w.txtMessage), (TwipsRect{120, 1440, 4452, 1092}));
    EXPECT_TRUE(w.cmdOK->isEnabled());
    // One beep per message shown.
    EXPECT_EQ(prompts_.BeepCount(), 1);
}

TEST_F(MessageWindowTest, AMessageWithoutStoryHasNoStoryRowAndATallerBox) {
    Leave(kFromSendWindow);
    frmTrackingMessage& w = Received();
    EXPECT_TRUE(w.lblStory->isHidden());
    EXPECT_TRUE(w.lblTxtStory->isHidden());
    EXPECT_TRUE(w.cmdOpen->isHidden());
    // With no story row the message caption moves up to 840 twips.
    EXPECT_EQ(TwipsGeometry(*w.lblMessage).Top, 840);
    // The caption is as high as its text (the design's 192 twips are lower than the desktop font).
    const int boxTop = 840 + TwipsGeometry(*w.lblMessage).Height + 50;
    EXPECT_GE(TwipsGeometry(*w.lblMessage).Height, 192);
    EXPECT_EQ(TwipsGeometry(*w.txtMessage), (TwipsRect{120, boxTop, 4452, 2640 - boxTop - 100}));
}

TEST_F(MessageWindowTest, ALongReceivedMessageShowsWholeWrappedInItsBox) {
    const QString text = QStringLiteral("Check the figures of the third paragraph against the council's report. ")
                             .repeated(6)
                             .trimmed();
    Leave({"bob", "jane", "1/2/2026 10:00", "Flood.xml", text});
    frmTrackingMessage& w = Received();
    // A separate plain-text view covers the hidden line edit with the same geometry and wraps at
    // its width, so no horizontal scrolling is needed.
    w.show();
    ASSERT_NE(w.txtMessageShown, nullptr);
    EXPECT_TRUE(w.txtMessage->isHidden());
    EXPECT_EQ(w.txtMessage->text(), text);  // the commands still find it there
    EXPECT_TRUE(w.txtMessageShown->isVisible());
    EXPECT_TRUE(w.txtMessageShown->isReadOnly());
    EXPECT_EQ(w.txtMessageShown->toPlainText(), text);
    EXPECT_EQ(w.txtMessageShown->geometry(), w.txtMessage->geometry());
    EXPECT_EQ(w.txtMessageShown->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(w.txtMessageShown->horizontalScrollBar()->maximum(), 0);
    w.hide();
}

TEST_F(MessageWindowTest, FieldsShowAsPlainText) {
    // Markup in every field must show literally.
    Leave({"<b>bob</b>", "jane", "<i>now</i>", "<a href='x'>Flood.xml</a>", "<b>bold</b>"});
    frmTrackingMessage& w = Received();
    for (const QLabel* label : {w.lblTxtFrom, w.lblTxtDate, w.lblTxtStory})
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(w.lblTxtStory->text(), QStringLiteral("<a href='x'>Flood.xml</a>"));
}

// ---- Remove ---------------------------------------------------------------------------------------

TEST_F(MessageWindowTest, RemoveIsDisabledForAnEmptyTextAndCancelLeavesTheMessageForTheNextPoll) {
    // An empty text disables Remove. Cancel closes the window but keeps the file, so the next poll
    // shows the message again with a second beep.
    Leave({"bob", "jane", "1/2/2026 10:00", "Flood.xml", ""});
    frmTrackingMessage* w = &Received();
    EXPECT_FALSE(w->cmdOK->isEnabled());
    w->cmdCancel->click();
    EXPECT_EQ(ReceivedMessageWindow(), nullptr);
    ASSERT_TRUE(Waiting());
    w = &Received();  // loaded again, with a new beep
    EXPECT_EQ(prompts_.BeepCount(), 2);
}

TEST_F(MessageWindowTest, RemoveDeletesTheMessageShownButKeepsANewerOne) {
    Leave(kAboutStory);
    Received().cmdOK->click();
    EXPECT_FALSE(Waiting());
    EXPECT_EQ(ReceivedMessageWindow(), nullptr);

    // A newer message is left after the window has loaded the first one. Remove then keeps that
    // newer message, and the folder still holds a single message file.
    Leave(kAboutStory);
    frmTrackingMessage& w = Received();
    Leave(kFromSendWindow);
    w.cmdOK->click();
    EXPECT_EQ(Waiting(), kFromSendWindow);
    EXPECT_EQ(QDir(Folder("jane")).entryList(QDir::Files | QDir::Hidden), QStringList{"{msg}.txt"});
}

// ---- Send -----------------------------------------------------------------------------------------

TEST_F(MessageWindowTest, OKWritesTheFiveLinesToTheRecipientAndRemembersTheTextWithoutLeadingBlanks) {
    const auto w = Compose(QStringLiteral("bob"));
    // The file keeps the leading blanks; only the remembered text drops them.
    w->txtMessage->setText(QStringLiteral("   Figures?"));
    w->cmdOK->click();
    EXPECT_EQ(Waiting("bob"),
              (WorkflowMessage{"jane", "bob", w->lblTxtDate->text(), "Flood.xml", "   Figures?"}));
    EXPECT_EQ(ReadTrackingMessage(), QStringLiteral("Figures?"));
    EXPECT_FALSE(Waiting("jane"));
}

TEST_F(MessageWindowTest, ARecipientWithoutFolderGetsNothingAndNothingIsSaid) {
    WriteTrackingMessage(QStringLiteral("kept"));
    // These recipients do not name an existing folder directly under the root: unknown, dot names,
    // a path through another folder and empty. The window closes, nothing is written and the
    // remembered text is unchanged.
    for (const char* recipient : {"nobody", "..", ".", "bob/../carl", ""}) {
        const auto w = Compose(QLatin1String(recipient));
        w->txtMessage->setText(QStringLiteral("lost"));
        w->cmdOK->click();
        EXPECT_FALSE(w->isVisible()) << recipient;
    }
    EXPECT_EQ(ReadTrackingMessage(), QStringLiteral("kept"));
    EXPECT_EQ(QDir(scratch_.Path("root")).entryList(QDir::Files | QDir::Hidden), QStringList());
    for (const char* login : {"jane", "bob", "carl"})
        EXPECT_FALSE(Waiting(login)) << login;
    EXPECT_TRUE(prompts_.Asked().isEmpty());
}

TEST_F(MessageWindowTest, AFailedWriteIntoAnExistingFolderIsReported) {
    const auto w = Compose(QStringLiteral("bob"));
    w->txtMessage->setText(QStringLiteral("Figures?"));
    prompts_.Answer(PromptAnswer::OK);
    {
        // Writes fail while this scope lasts. A single critical message naming bob's folder is
        // expected, and no file is left.
        const test::FullDiskScope fullDisk;
        w->cmdOK->click();
    }
    ASSERT_EQ(prompts_.Messages().size(), 1);
    EXPECT_EQ(prompts_.Messages()[0].icon, MessageIcon::Critical);
    EXPECT_TRUE(prompts_.Messages()[0].text.startsWith(Folder("bob")));
    EXPECT_FALSE(Waiting("bob"));
}

TEST_F(MessageWindowTest, ARememberedMessageOf300CharactersComesBackWhole) {
    const QString text = QString(150, u'a') + QString(150, u'b');
    const auto first = Compose(QStringLiteral("bob"));
    first->txtMessage->setText(text);
    first->cmdOK->click();
    // The remembered text is read back whole from a new send window.
    EXPECT_EQ(Compose(QStringLiteral("carl"))->txtMessage->text(), text);
}

TEST_F(MessageWindowTest, ATextLongerThanAMessageFileHoldsIsCutAndTheUserTold) {
    const auto w = Compose(QStringLiteral("bob"));
    w->txtMessage->clear();
    prompts_.Answer(PromptAnswer::OK);
    // Inserting one character past the limit raises a single exclamation prompt, and the text is
    // cut to kMessageTextLimit.
    w->txtMessage->insert(QString(kMessageTextLimit + 1, u'a'));
    ASSERT_EQ(prompts_.Messages().size(), 1);
    EXPECT_EQ(prompts_.Messages()[0].icon, MessageIcon::Exclamation);
    w->cmdOK->click();
    EXPECT_EQ(Waiting("bob")->text, QString(kMessageTextLimit, u'a'));
}

// ---- The poll and the open windows ---------------------------------------------------------------

TEST_F(MessageWindowTest, AMessageArrivingWhileOneIsComposedWaitsUntilTheNoteIsSent) {
    const auto w = Compose(QStringLiteral("bob"));
    w->txtMessage->setText(QStringLiteral("Figures?"));
    Leave(kAboutStory);
    // While a send window is open the poll opens nothing. The waiting message stays in jane's
    // folder and appears at the first poll after the send.
    EXPECT_EQ(CheckWorkflowInbox(), 0);
    EXPECT_EQ(ReceivedMessageWindow(), nullptr);
    EXPECT_TRUE(w->SendMode());
    EXPECT_EQ(w->lblTxtTo->text(), QStringLiteral("bob"));
    w->cmdOK->click();
    EXPECT_EQ(Waiting("bob")->text, QStringLiteral("Figures?"));
    EXPECT_EQ(Waiting("jane"), kAboutStory);
    EXPECT_EQ(Received().txtMessage->text(), kAboutStory.text);
}

TEST_F(MessageWindowTest, AMessageFoundWhileAModalWindowIsOpenIsShownAfterItCloses) {
    Leave(kAboutStory);
    QDialog modal;
    // An application-modal dialog holds back the received window until it closes.
    modal.setWindowModality(Qt::ApplicationModal);
    modal.show();
    EXPECT_EQ(CheckWorkflowInbox(), 0);
    EXPECT_EQ(ReceivedMessageWindow(), nullptr);
    modal.close();
    EXPECT_EQ(Received().lblTxtFrom->text(), QStringLiteral("bob"));
}

// ---- Open -----------------------------------------------------------------------------------------

class OpenStoryTest : public MessageWindowTest {
protected:
    // Copies a fixture story to the given path under the stories folder, creating the folders.
    void Story(const QString& relative) {
        QDir().mkpath(QFileInfo(scratch_.Path("stories/" + relative)).path());
        WriteBytes(scratch_.Path("stories/" + relative), ReadBytes(FixturePath(QStringLiteral("stories/superscript.xml"))));
    }
    // Open on a message naming the story; the message box of an unknown story, if any.
    QString Open(const QString& story) {
        // Leaves a message naming the story, polls and presses Open. Returns the last prompt text,
        // or an empty string when none was shown.
        Leave({"bob", "jane", "1/2/2026 10:00", story, "see"});
        frmTrackingMessage& w = Received();
        w.cmdOpen->click();
        return prompts_.Messages().isEmpty() ? QString() : prompts_.Messages().last().text;
    }
};

TEST_F(OpenStoryTest, AStoryNamedInOtherLetterCaseIsFoundOpenedAndTheMessageDeleted) {
    Story(QStringLiteral("other.xml"));
    // The search ignores letter case and goes into subfolders. Opening sets the story globals,
    // deletes the message and closes its window.
    Story(QStringLiteral("2026/January/FLOOD.XML"));
    EXPECT_EQ(Open(QStringLiteral("flood.xml")), QString());
    EXPECT_EQ(gOpenStoryPath, scratch_.Path("stories/2026/January/FLOOD.XML"));
    EXPECT_EQ(gStoryFolder, scratch_.Path("stories/2026/January"));
    EXPECT_EQ(gStoryFileName, QStringLiteral("FLOOD.XML"));
    EXPECT_FALSE(gStoryModified);
    EXPECT_FALSE(Waiting());
    EXPECT_EQ(ReceivedMessageWindow(), nullptr);
}

TEST_F(OpenStoryTest, AStoryUnderAPointFolderIsNotFoundAndTheMessageGoesAllTheSame) {
    // Folders whose names start with a point are skipped. The unknown-story prompt is shown and
    // the message is deleted anyway.
    Story(QStringLiteral(".hidden/Flood.xml"));
    Story(QStringLiteral("a/.trash/b/Flood.xml"));
    prompts_.Answer(PromptAnswer::OK);
    EXPECT_EQ(Open(QStringLiteral("Flood.xml")), QStringLiteral("Flood.xml\nUnknown story"));
    EXPECT_EQ(prompts_.Messages().last().icon, MessageIcon::Exclamation);
    EXPECT_EQ(prompts_.Messages().last().title, QStringLiteral("Quillbox - 1.0.0"));
    EXPECT_FALSE(Waiting());
    EXPECT_EQ(gOpenStoryPath, QString());
}

TEST_F(OpenStoryTest, ALinkLoopEnds) {
    QDir().mkpath(scratch_.Path("stories/a"));
    // Two links form a cycle; the search must still end and report the story as unknown.
    ASSERT_TRUE(QFile::link(scratch_.Path("stories"), scratch_.Path("stories/a/loop")));
    ASSERT_TRUE(QFile::link(scratch_.Path("stories/a"), scratch_.Path("stories/back")));
    prompts_.Answer(PromptAnswer::OK);
    EXPECT_EQ(Open(QStringLiteral("Flood.xml")), QStringLiteral("Flood.xml\nUnknown story"));
}

TEST_F(OpenStoryTest, ANeverSavedStoryWhoseSaveIsCancelledKeepsTheWindowOpen) {
    Story(QStringLiteral("Flood.xml"));
    gStoryModified = true;
    gStoryFolder.clear();
    gStoryFileName.clear();
    // Yes to saving the changed story, then the file dialog is cancelled. Opening is abandoned,
    // the window and message stay, and every scripted answer is used.
    prompts_.Answer(PromptAnswer::Yes).CancelDialog();  // the save's own question, then its file dialog
    EXPECT_EQ(Open(QStringLiteral("Flood.xml")), QStringLiteral("Save current story"));
    ASSERT_NE(ReceivedMessageWindow(), nullptr);
    EXPECT_TRUE(gStoryModified);
    EXPECT_EQ(gOpenStoryPath, QString());
    EXPECT_EQ(Waiting(), (WorkflowMessage{"bob", "jane", "1/2/2026 10:00", "Flood.xml", "see"}));
    EXPECT_EQ(prompts_.PendingAnswers(), 0);
}

TEST(FindStoryFile, FilesOfAFolderComeBeforeItsSubFoldersAndTheWalkStopsAtTheFirst) {
    test::ScratchDir tree;
    // In the root, FLOOD.xml is checked before folder a, so the first match is the root's file.
    // The search skips .hidden, takes no wildcards, matches whole names only, and returns nothing
    // for an empty name or a missing root. A trailing slash on the root is accepted, and case
    // folding covers accented letters.
    for (const char* file : {"a/Flood.xml", "FLOOD.xml", "b/c/x.xml", "b/.hidden/y.xml"})
        WriteBytes(tree.Path(QLatin1String(file)), "x");
    EXPECT_EQ(FindStoryFile(tree.Path(), QStringLiteral("flood.XML")), tree.Path("FLOOD.xml"));
    EXPECT_EQ(FindStoryFile(tree.Path() + QStringLiteral("/"), QStringLiteral("X.XML")), tree.Path("b/c/x.xml"));
    EXPECT_EQ(FindStoryFile(tree.Path(), QStringLiteral("y.xml")), std::nullopt);
    EXPECT_EQ(FindStoryFile(tree.Path(), QStringLiteral("*.xml")), std::nullopt);  // no wildcard
    EXPECT_EQ(FindStoryFile(tree.Path(), QStringLiteral("Flood")), std::nullopt);  // whole names
    EXPECT_EQ(FindStoryFile(tree.Path(), QString()), std::nullopt);
    EXPECT_EQ(FindStoryFile(tree.Path("missing"), QStringLiteral("x.xml")), std::nullopt);
    WriteBytes(tree.Path(QStringLiteral("b/c/\u00C9t\u00E9.xml")), "x");
    EXPECT_EQ(FindStoryFile(tree.Path(), QStringLiteral("\u00E9t\u00C9.XML")), tree.Path(QStringLiteral("b/c/\u00C9t\u00E9.xml")));
}

}  // namespace
}  // namespace qb
