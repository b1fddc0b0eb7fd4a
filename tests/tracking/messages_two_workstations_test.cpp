// Two workstations on one workflow root: this test program is workstation B (user "jane", with
// the main window and its poll); workstation A is the same program started again on one of the
// child cases below, sending notes to jane as user "bob".
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QThread>

#include <iostream>
#include <memory>

#include "core/config_metadata_fields.h"
#include "core/config_workflow.h"
#include "core/configuration.h"
#include "core/globals.h"
#include "platform/prompts/scripted_prompts.h"
#include "settings/preferences.h"
#include "shell/frm_quillbox.h"
#include "support/test_support.h"
#include "texts/interface_texts.h"
#include "tracking/frm_tracking_message.h"
#include "workflow/message_delivery.h"
#include "workflow/workflow_services.h"

namespace qb {
namespace {

// The child process learns the workflow root and the number of notes from these environment
// variables, which it inherits from this process.
const char kRootVariable[] = "QB_TEST_WORKFLOW_ROOT";
const char kCountVariable[] = "QB_TEST_MESSAGE_COUNT";
// Longest wait between two polls of workstation B.
constexpr int kPollMs = 150;

QString Root() {
    return qEnvironmentVariable(kRootVariable);
}

// Note n from bob: every field says n, and its text is long enough that a half-written file shows.
WorkflowMessage Numbered(int n) {
    // For n = 27 the story is "27.xml" and the text is 3000 letters 'b' followed by "27".
    const QString number = QString::number(n);
    return {QStringLiteral("bob"), QStringLiteral("jane"), QStringLiteral("1/2/2026 10:") + number,
            number + QStringLiteral(".xml"), QString(3000, QLatin1Char('a' + n % 26)) + number};
}

// B creates this empty file once it has shown note 1, and A waits for it before sending note 2.
QString GoFile() {
    return Root() + QStringLiteral("/go");
}

// Workstation A sends notes 1 to N to jane, a few milliseconds apart.
TEST(MessagesWorkstationChild, DISABLED_SendsNotes) {
    // A is a new process, so it takes the root from the environment before delivering.
    gWorkflowDirectory = Root();
    const int count = qEnvironmentVariableIntValue(kCountVariable);
    for (int n = 1; n <= count; ++n) {
        ASSERT_EQ(DeliverWorkflowMessage(Numbered(n)), MessageDelivery::Written);
        QThread::msleep(5);
    }
    // The parent finds this line in the child's output only if every delivery was written.
    std::cout << "RESULT:DONE" << std::endl;
}

// Workstation A sends note 1, then note 2 once B has shown note 1.
TEST(MessagesWorkstationChild, DISABLED_SendsANewerNoteWhenAsked) {
    gWorkflowDirectory = Root();
    ASSERT_EQ(DeliverWorkflowMessage(Numbered(1)), MessageDelivery::Written);
    QElapsedTimer waited;
    waited.start();
    // A waits at most 20 seconds, then sends note 2 even if the file never came.
    while (!QFile::exists(GoFile()) && waited.elapsed() < 20000)
        QThread::msleep(10);
    ASSERT_EQ(DeliverWorkflowMessage(Numbered(2)), MessageDelivery::Written);
    std::cout << "RESULT:DONE" << std::endl;
}

// B's side: a scratch root with a folder per login, jane as the author, the main window created
// and the workflow visible.
class MessagesTwoWorkstations : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        ResetPreferences();
        ResetConfiguration();
        ResetInterfaceTexts();
        gAppVersion = QStringLiteral("1.0.0");
        gIniPath = scratch_.Path("Quillbox.ini");
        for (const char* login : {"jane", "bob", "carl"})
            QDir().mkpath(scratch_.Path("root/") + QLatin1String(login));
        // Set before any child starts, so the child inherits the root.
        qputenv(kRootVariable, scratch_.Path("root").toUtf8());
        window_ = std::make_unique<frmQuillbox>();
        gWorkflowVisible = true;
        gWorkflowDirectory = Root();
        gAuthor = QStringLiteral("jane");
    }
    void TearDown() override {
        // A child still running is stopped, so it cannot outlive the test or its folder.
        if (other_.state() != QProcess::NotRunning) {
            other_.kill();
            other_.waitForFinished();
        }
        delete ReceivedMessageWindow();
        window_.reset();
        gAuthor.clear();
        ResetConfiguration();
        ResetProgramState();
        qunsetenv(kRootVariable);
        qunsetenv(kCountVariable);
    }

    // Runs this test program again as workstation A on one child case; the disabled cases run only
    // when asked for by name like this.
    void Start(const char* childCase) {
        other_.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--gtest_also_run_disabled_tests"),
                      QStringLiteral("--gtest_filter=MessagesWorkstationChild.") + QString::fromLatin1(childCase)});
        ASSERT_TRUE(other_.waitForStarted(20000));
    }
    QString Result() {
        // Waits up to a minute for A to end, then returns all it printed.
        other_.waitForFinished(60000);
        return QString::fromUtf8(other_.readAllStandardOutput());
    }
    // One poll as Timer1 makes it, then a pause.
    static frmTrackingMessage* Poll() {
        // Each poll must report 0.
        EXPECT_EQ(CheckWorkflowInbox(), 0);
        // Events are handled so a received note can open its window before it is looked up.
        QCoreApplication::processEvents();
        return ReceivedMessageWindow();
    }
    static std::optional<WorkflowMessage> Waiting(const QString& login) {
        return ReadMessageFile(Root() + u'/' + login);
    }

    test::ScratchDir scratch_;
    ScriptedPrompts prompts_;
    ScopedAppPrompts scopedPrompts_{prompts_};
    std::unique_ptr<frmQuillbox> window_;
    QProcess other_;
};

TEST_F(MessagesTwoWorkstations, WhilePollingBShowsOnlyWholeNotesAndRemovesEachOneShown) {
    qputenv(kCountVariable, "200");
    Start("DISABLED_SendsNotes");
    int shown = 0;
    int last = 0;
    // B polls while A is still sending, at most every 150 ms.
    while (other_.state() != QProcess::NotRunning) {
        other_.waitForFinished(kPollMs);
        frmTrackingMessage* w = Poll();
        if (!w)
            continue;
        // "n.xml" less its last four characters gives n.
        const int n = w->lblTxtStory->text().chopped(4).toInt();
        const WorkflowMessage seen{w->lblTxtFrom->text(), w->lblTxtTo->text(), w->lblTxtDate->text(),
                                   w->lblTxtStory->text(), w->txtMessage->text()};
        // A half-written note would differ from note n in its text or another field.
        ASSERT_EQ(seen, Numbered(n)) << "a note shown in part";
        // Each note shown must be newer than the one before.
        ASSERT_GT(n, last) << "a note shown twice or an older one came back";
        last = n;
        ++shown;
        w->cmdOK->click();  // Remove
    }
    EXPECT_TRUE(Result().contains(QStringLiteral("RESULT:DONE")));
    EXPECT_GT(shown, 0);
    // The last note stays unless B removed exactly that one.
    if (last != 200)
        EXPECT_EQ(Waiting(QStringLiteral("jane")), Numbered(200));
    // Apart from {msg}.txt, no file, hidden ones included, is left in jane's folder.
    QStringList left = QDir(Root() + QStringLiteral("/jane")).entryList(QDir::Files | QDir::Hidden);
    left.removeAll(QStringLiteral("{msg}.txt"));
    EXPECT_TRUE(left.isEmpty()) << left.join(u' ').toStdString();
}

TEST_F(MessagesTwoWorkstations, ANoteArrivingWhileBComposesLeavesBsNoteGoingToItsOwnRecipient) {
    // B is writing its own note to carl when note 1 from bob arrives.
    frmTrackingMessage compose(QStringLiteral("carl"), QStringLiteral("Flood.xml"));
    compose.show();
    compose.txtMessage->setText(QStringLiteral("Figures?"));
    qputenv(kCountVariable, "1");
    Start("DISABLED_SendsNotes");
    EXPECT_TRUE(Result().contains(QStringLiteral("RESULT:DONE")));
    // No received window opens while B composes, and the compose window stays in send mode.
    EXPECT_EQ(Poll(), nullptr);
    EXPECT_TRUE(compose.SendMode());
    compose.cmdOK->click();

    // B's note went to carl's folder, from jane, while bob's note still waits in jane's.
    const std::optional<WorkflowMessage> sent = Waiting(QStringLiteral("carl"));
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->sender, QStringLiteral("jane"));
    EXPECT_EQ(sent->recipient, QStringLiteral("carl"));
    EXPECT_EQ(sent->text, QStringLiteral("Figures?"));
    EXPECT_EQ(Waiting(QStringLiteral("jane")), Numbered(1));
    ASSERT_NE(Poll(), nullptr);  // the first poll after the note went
    EXPECT_EQ(ReceivedMessageWindow()->lblTxtFrom->text(), QStringLiteral("bob"));
}

TEST_F(MessagesTwoWorkstations, RemoveAfterANewerNoteArrivedKeepsTheNewer) {
    Start("DISABLED_SendsANewerNoteWhenAsked");
    frmTrackingMessage* w = nullptr;
    QElapsedTimer waited;
    waited.start();
    // B polls for up to 20 seconds until note 1 shows.
    while (!(w = Poll()) && waited.elapsed() < 20000)
        QThread::msleep(kPollMs);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->txtMessage->text(), Numbered(1).text);
    // Tells A to send note 2, then waits for A to end, so note 2 is in place before Remove.
    test::WriteBytes(GoFile(), QByteArray());
    EXPECT_TRUE(Result().contains(QStringLiteral("RESULT:DONE")));
    w->cmdOK->click();
    // Removing note 1 leaves note 2 waiting, and the next poll shows it.
    EXPECT_EQ(Waiting(QStringLiteral("jane")), Numbered(2));
    EXPECT_EQ(Poll()->txtMessage->text(), Numbered(2).text);
}

}  // namespace
}  // namespace qb
