// Two program folders on one workflow tree: this test program is workstation B (user "jane"),
// started on its own program folder with a note and a story waiting; workstation A (user "bob")
// is the same program started again on the child case below, on a program folder of its own.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <iostream>
#include <memory>

#include "core/config_metadata_fields.h"
#include "core/config_workflow.h"
#include "core/globals.h"
#include "core/window_controls.h"
#include "peer_workstation.h"
#include "platform/prompts/scripted_prompts.h"
#include "platform/widgets/keyed_toolbar.h"
#include "shell/frm_quillbox.h"
#include "shell/main_window_events.h"
#include "shell/startup.h"
#include "support/test_support.h"
#include "tracking/frm_tracking_message.h"
#include "workflow/message_file.h"

namespace qb {
namespace {

const char kHomeVariable[] = "QUILLBOX_HOME";
const char kRootVariable[] = "QB_TEST_WORKFLOW_ROOT";

QString Root() {
    return qEnvironmentVariable(kRootVariable);
}

// A workflow configuration for `user`, whose personal folders lie in its own program folder.
QByteArray Configuration(const QString& home, const QString& user) {
    QString attributes;
    for (const char* name : {"PersonalTextsDirectory", "PersonalArchivesDirectory", "PersonalImagesDirectory",
                             "TrackingTextsDirectory", "TrackingImagesDirectory", "UpdatesDirectory",
                             "ExportTextsDirectory", "ExportImagesDirectory"}) {
        const QString folder = home + QStringLiteral("/shared/") + QLatin1String(name);
        QDir().mkpath(folder);
        attributes += QStringLiteral(" %1=\"%2\"").arg(QLatin1String(name), folder);
    }
    return QStringLiteral("<Quillbox><FTPTransmission><FTPServer IPNumber=\"10.0.0.1\"/></FTPTransmission><Workflow Visible=\"true\" WorkflowDirectory=\"%1\"%2><Users>"
                          "<User Type=\"User\">jane</User><User Type=\"User\">bob</User></Users></Workflow>"
                          "<Metadata><Author Name=\"Author\">%3</Author></Metadata><Story/>"
                          "<Publications><Publication Name=\"P\"/></Publications></Quillbox>")
        .arg(Root(), attributes, user)
        .toUtf8();
}

// Starts the program on the program folder named by QUILLBOX_HOME, as the executable does, short
// of the event loop; the tip of the day stays off.
std::unique_ptr<frmQuillbox> StartProgram() {
    test::ResetWholeProgram();
    const QString home = qEnvironmentVariable(kHomeVariable);
    test::WriteBytes(home + QStringLiteral("/Quillbox.ini"), "[TipOfTheDay]\r\nShowTipsAtStartup=0\r\n");
    auto window = std::make_unique<frmQuillbox>();
    EXPECT_EQ(Form_Load(*window, QString()), StartupOutcome::ShowWindow);
    return window;
}

// Workstation A: bob sends jane a story and a note about it from the message window.
TEST(KeptMessageChild, DISABLED_BobSendsAStoryAndANote) {
    ScriptedPrompts prompts;
    ScopedAppPrompts scoped{prompts};
    const std::unique_ptr<frmQuillbox> window = StartProgram();
    ASSERT_EQ(gAuthor, QStringLiteral("bob"));
    test::WriteBytes(Root() + QStringLiteral("/jane/Flood.xml"), "<?xml version=\"1.0\"?><Story/>");
    frmTrackingMessage compose(QStringLiteral("jane"), QStringLiteral("Flood.xml"));
    compose.txtMessage->setText(QStringLiteral("Call me about the flood"));
    compose.cmdOK->click();
    std::cout << "RESULT:SENT" << std::endl;
}

class KeptMessage : public ::testing::Test {
protected:
    void SetUp() override {
        QDir().mkpath(scratch_.Path("root/jane"));
        QDir().mkpath(scratch_.Path("root/bob"));
        qputenv(kRootVariable, scratch_.Path("root").toUtf8());
        for (const char* user : {"jane", "bob"}) {
            const QString home = scratch_.Path(QStringLiteral("home-") + QLatin1String(user));
            QDir().mkpath(home);
            test::WriteBytes(home + QStringLiteral("/Quillbox.xml"), Configuration(home, QLatin1String(user)));
        }
        test::PeerWorkstation bob;
        ASSERT_TRUE(bob.Start(QStringLiteral("KeptMessageChild.DISABLED_BobSendsAStoryAndANote"),
                              {{QLatin1String(kHomeVariable), scratch_.Path("home-bob")}}));
        ASSERT_EQ(bob.Result(), QStringLiteral("SENT")) << bob.Output().toStdString();
        qputenv(kHomeVariable, scratch_.Path("home-jane").toUtf8());
    }
    void TearDown() override {
        delete ReceivedMessageWindow();
        window_.reset();
        qunsetenv(kHomeVariable);
        qunsetenv(kRootVariable);
        test::ResetWholeProgram();
    }

    // Jane's program starts, and its first activation polls the inbox.
    void Start() {
        window_ = StartProgram();
        window_->show();
        window_->activateWindow();
        const QDeadlineTimer deadline(20000);
        while (!ReceivedMessageWindow() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    // One tick of the poll's timer.
    static frmTrackingMessage* Poll() {
        Timer1_Timer();
        QCoreApplication::processEvents();
        return ReceivedMessageWindow();
    }
    static bool ReceiveEnabled() {
        const bool menu = MenusUi().mnuToolsReceiveWorkflow->isEnabled();
        EXPECT_EQ(ToolbarsUi().ToolbarTools->Button(QStringLiteral("ReceiveWorkflow"))->isEnabled(), menu);
        return menu;
    }
    // Cancel by its button, by the Escape key or by the close box.
    static void Cancel(frmTrackingMessage* shown, int way) {
        if (way == 0)
            shown->cmdCancel->click();
        else if (way == 1)
            QTest::keyClick(shown, Qt::Key_Escape);
        else
            shown->close();
        QCoreApplication::processEvents();
    }

    test::ScratchDir scratch_;
    ScriptedPrompts prompts_;
    ScopedAppPrompts scopedPrompts_{prompts_};
    std::unique_ptr<frmQuillbox> window_;
};

// Cancel keeps the note: every later poll shows it again, with its beep, and while it waits the
// stories are not counted. Once it is removed, the first poll offers the story.
TEST_F(KeptMessage, ACancelledNoteComesBackAtEveryPollAndReceivingResumesOnceItIsRemoved) {
    Start();
    frmTrackingMessage* shown = ReceivedMessageWindow();
    ASSERT_NE(shown, nullptr) << "no note at start-up";
    EXPECT_EQ(shown->lblTxtFrom->text(), QStringLiteral("bob"));
    EXPECT_EQ(shown->txtMessage->text(), QStringLiteral("Call me about the flood"));
    EXPECT_FALSE(ReceiveEnabled());
    for (int poll = 1; poll <= 3; ++poll) {
        SCOPED_TRACE(poll);
        Cancel(shown, poll % 3);
        EXPECT_EQ(ReceivedMessageWindow(), nullptr);
        shown = Poll();
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->isVisible());
        EXPECT_FALSE(shown->SendMode());
        EXPECT_EQ(shown->txtMessage->text(), QStringLiteral("Call me about the flood"));
        EXPECT_FALSE(ReceiveEnabled());
    }
    EXPECT_EQ(Poll(), shown);  // an open window stays the one window
    EXPECT_EQ(prompts_.BeepCount(), 4);

    shown->cmdOK->click();  // Remove
    EXPECT_FALSE(ReadMessageFile(Root() + QStringLiteral("/jane")));
    EXPECT_EQ(Poll(), nullptr);
    EXPECT_TRUE(ReceiveEnabled());
}

}  // namespace
}  // namespace qb
