// Two workstations taking stories from the same workflow folder at once: the second is this test
// program started again on one of the child cases below, with its own personal folders.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTreeWidget>

#include <iostream>

#include "platform/widgets/tree_nodes.h"
#include "take_in_fixture.h"
#include "workflow/frm_intercept.h"
#include "workflow/frm_receive.h"

namespace qb {
namespace {

const char kBaseVariable[] = "QB_TEST_TAKE_IN_BASE";
constexpr int kStories = 150;

QString Base() {
    return qEnvironmentVariable(kBaseVariable);
}
QString StoryName(int n) {
    return QStringLiteral("story%1.xml").arg(n, 3, 10, QLatin1Char('0'));
}
QString PhotoName(int n, int photo) {
    return QStringLiteral("story%1-%2.jpg").arg(n, 3, 10, QLatin1Char('0')).arg(photo);
}
QString FileName(int n) {
    return QStringLiteral("story%1.pdf").arg(n, 3, 10, QLatin1Char('0'));
}

// One workstation: the login, the group "desk", personal folders of its own under the shared base,
// the shared workflow and tracking folders.
void BecomeWorkstation(const QString& login) {
    ResetProgramState();
    ResetConfiguration();
    ResetInterfaceTexts();
    ResetMessageTexts();
    gAppVersion = QStringLiteral("1.0.0");
    test::UseTakeInFolders(Base());
    gAuthor = login;
    gGroup = QStringLiteral("desk");
    gPersonalTextsDirectory = Base() + QLatin1Char('/') + login + QStringLiteral("/Texts");
    gPersonalImagesDirectory = Base() + QLatin1Char('/') + login + QStringLiteral("/Images");
    QDir().mkpath(gPersonalTextsDirectory);
    QDir().mkpath(gPersonalImagesDirectory);
    qputenv("XDG_DATA_HOME", QFile::encodeName(Base() + QLatin1Char('/') + login + QStringLiteral("/Data")));
}

// Waits for the other workstation's go, then runs the command; the counters of all it took.
WorkflowTakeInCounters RunTogether(const std::function<WorkflowTakeInCounters()>& command) {
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(Base() + QStringLiteral("/go")) && waited.elapsed() < 20000) {
    }
    return command();
}

WorkflowTakeInCounters GetAll() {
    frmReceive window;
    window.cmdGetAll_Click();
    return window.Counters();
}

// The intercept window has no Get all: Get on the first waiting story until none waits.
WorkflowTakeInCounters InterceptAll() {
    frmIntercept window;
    WorkflowTakeInCounters all;
    for (int tries = 0; tries < 4 * kStories; ++tries) {
        const QList<QTreeWidgetItem*> nodes = AllNodes(*window.treeReceive);
        const auto story = std::find_if(nodes.begin(), nodes.end(), [](auto* n) { return !NodeTag(n).isEmpty(); });
        if (story == nodes.end())
            return all;
        window.treeReceive->setCurrentItem(*story);
        window.cmdGet_Click();
        all.stories += window.Counters().stories;
        all.photos += window.Counters().photos;
        all.files += window.Counters().files;
        all.left << window.Counters().left;
    }
    return all;
}

void Report(const WorkflowTakeInCounters& counters, const ScriptedPrompts& prompts) {
    std::cout << "RESULT:" << counters.stories << ',' << counters.photos << ',' << counters.files << ','
              << counters.left.size() << ',' << prompts.Asked().size() << std::endl;
}

TEST(TakeInWorkstationChild, DISABLED_GroupMemberGetsAll) {
    BecomeWorkstation(QStringLiteral("paul"));
    ScriptedPrompts prompts;
    ScopedAppPrompts scoped(prompts);
    std::cout << "READY" << std::endl;
    Report(RunTogether(GetAll), prompts);
}

TEST(TakeInWorkstationChild, DISABLED_InterceptorTakesJanesStories) {
    BecomeWorkstation(QStringLiteral("chief"));
    gInterceptedUserCount = 1;
    gInterceptedUserNames = QStringList{QString(), QStringLiteral("jane")};
    gInterceptedUserTypes = QStringList{QString(), QStringLiteral("User")};
    ScriptedPrompts prompts;
    ScopedAppPrompts scoped(prompts);
    std::cout << "READY" << std::endl;
    Report(RunTogether(InterceptAll), prompts);
}

class TwoWorkstationsTakeIn : public ::testing::Test {
protected:
    void SetUp() override {
        savedDataHome_ = qgetenv("XDG_DATA_HOME");
        qputenv(kBaseVariable, folder_.Path().toUtf8());
        prompts_.SetUnexpectedHandler([](const QString& d) { ADD_FAILURE() << "unscripted prompt: " << d.toStdString(); });
    }
    void TearDown() override {
        if (other_.state() != QProcess::NotRunning) {
            other_.kill();
            other_.waitForFinished();
        }
        qunsetenv(kBaseVariable);
        savedDataHome_.isNull() ? qunsetenv("XDG_DATA_HOME") : qputenv("XDG_DATA_HOME", savedDataHome_);
        ResetConfiguration();
        ResetProgramState();
    }

    // Stories with two photos and a file each, waiting in the folder.
    void Fill(const QString& folder) {
        BecomeWorkstation(QStringLiteral("jane"));
        for (int n = 0; n < kStories; ++n) {
            test::WriteBytes(gWorkflowDirectory + '/' + folder + '/' + StoryName(n),
                             test::WaitingStory(test::kSenderMetadata, {PhotoName(n, 1), PhotoName(n, 2)}, {FileName(n)}));
            for (const QString& name : {PhotoName(n, 1), PhotoName(n, 2), FileName(n)})
                test::WriteBytes(gWorkflowDirectory + '/' + folder + '/' + name, name.toLatin1());
        }
    }

    // Starts the other workstation and, once it is ready, lets both go.
    void StartTogether(const char* childCase) {
        other_.setProcessChannelMode(QProcess::SeparateChannels);
        other_.start(QCoreApplication::applicationFilePath(),
                     {"--gtest_also_run_disabled_tests", QStringLiteral("--gtest_filter=TakeInWorkstationChild.") + childCase});
        ASSERT_TRUE(other_.waitForStarted(20000));
        while (!output_.contains("READY") && other_.waitForReadyRead(20000))
            output_ += QString::fromUtf8(other_.readAllStandardOutput());
        ASSERT_TRUE(output_.contains("READY")) << output_.toStdString();
        test::WriteBytes(folder_.Path("go"), QByteArray());
    }
    // The other's counters: stories, photos, files, files left, questions asked.
    QList<int> TheirResult() {
        other_.waitForFinished(120000);
        output_ += QString::fromUtf8(other_.readAllStandardOutput());
        const qsizetype at = output_.indexOf("RESULT:");
        EXPECT_GE(at, 0) << output_.toStdString() << other_.readAllStandardError().toStdString();
        QList<int> numbers;
        for (const QString& number : output_.mid(at + 7, output_.indexOf('\n', at) - at - 7).split(','))
            numbers << number.toInt();
        return numbers;
    }

    // Every story in exactly one of the two personal folders, with its photos and file beside it
    // in the same workstation's images folder; nothing left in the workflow folder.
    void ExpectEachStoryOnce(const QString& mine, const QString& theirs, const QString& folder) {
        EXPECT_EQ(test::FilesIn(gWorkflowDirectory + '/' + folder), QStringList());
        int placed = 0;
        for (int n = 0; n < kStories; ++n) {
            SCOPED_TRACE(StoryName(n).toStdString());
            const bool inMine = QFile::exists(folder_.Path(mine + "/Texts/" + StoryName(n)));
            const bool inTheirs = QFile::exists(folder_.Path(theirs + "/Texts/" + StoryName(n)));
            EXPECT_NE(inMine, inTheirs);
            const QString owner = inMine ? mine : theirs;
            for (const QString& name : {PhotoName(n, 1), PhotoName(n, 2), FileName(n)}) {
                EXPECT_EQ(test::ReadBytes(folder_.Path(owner + "/Images/" + name)), name.toLatin1());
                EXPECT_FALSE(QFile::exists(folder_.Path((inMine ? theirs : mine) + "/Images/" + name)));
            }
            placed += inMine || inTheirs;
        }
        EXPECT_EQ(placed, kStories);
        EXPECT_EQ(test::FilesIn(folder_.Path(mine + "/Texts")).size() +
                      test::FilesIn(folder_.Path(theirs + "/Texts")).size(),
                  kStories);
    }

    // This workstation's counters and the other's add up to every story, photo and file, and
    // neither was asked anything.
    void ExpectSummariesAddUp(const WorkflowTakeInCounters& mine) {
        const QList<int> theirs = TheirResult();
        ASSERT_EQ(theirs.size(), 5);
        EXPECT_EQ(mine.stories + theirs[0], kStories);
        EXPECT_EQ(mine.photos + theirs[1], 2 * kStories);
        EXPECT_EQ(mine.files + theirs[2], kStories);
        EXPECT_EQ(mine.left.size() + theirs[3], 0);
        EXPECT_EQ(theirs[4], 0) << "the other workstation was asked something";
        EXPECT_TRUE(prompts_.Asked().isEmpty());
    }

    test::ScratchDir folder_;
    QProcess other_;
    QString output_;
    ScriptedPrompts prompts_;
    ScopedAppPrompts scopedPrompts_{prompts_};
    QByteArray savedDataHome_;
};

TEST_F(TwoWorkstationsTakeIn, TwoGroupMembersGetAllTogetherAndEachStoryEndsInOnePlace) {
    Fill("desk");
    StartTogether("DISABLED_GroupMemberGetsAll");
    BecomeWorkstation(QStringLiteral("jane"));
    ExpectSummariesAddUp(RunTogether(GetAll));
    ExpectEachStoryOnce("jane", "paul", "desk");
}

TEST_F(TwoWorkstationsTakeIn, AReceiverAndAnInterceptorTakeFromOneFolderTogether) {
    Fill("jane");
    StartTogether("DISABLED_InterceptorTakesJanesStories");
    BecomeWorkstation(QStringLiteral("jane"));
    ExpectSummariesAddUp(RunTogether(GetAll));
    ExpectEachStoryOnce("jane", "chief", "jane");
    // The intercepted ones carry the interceptor's history entry, the received ones none.
    for (const QString& name : test::FilesIn(folder_.Path("chief/Texts")))
        EXPECT_TRUE(test::ReadBytes(folder_.Path("chief/Texts/" + name)).contains("Intercepted by chief"));
    for (const QString& name : test::FilesIn(folder_.Path("jane/Texts")))
        EXPECT_FALSE(test::ReadBytes(folder_.Path("jane/Texts/" + name)).contains("<Logs>"));
}

}  // namespace
}  // namespace qb
