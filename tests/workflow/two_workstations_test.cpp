// Two workstations on the same workflow folders: the second is this test program started again
// on one of the child cases below, working on the folder the first one names.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QThread>

#include <iostream>

#include "support/test_support.h"
#include "workflow/message_file.h"
#include "workflow/peer_workstation.h"
#include "workflow/shared_folders.h"

namespace qb {
namespace {

const char kSharedFolder[] = "QB_TEST_SHARED_FOLDER";
constexpr int kMessages = 400;
constexpr int kStories = 2000;

QString SharedFolder() {
    return qEnvironmentVariable(kSharedFolder);
}

// Message n: every field says n, and its text is long enough that a half-written file shows.
WorkflowMessage Numbered(int n) {
    const QString number = QString::number(n);
    return {QStringLiteral("Writer ") + number, QStringLiteral("Reader ") + number, QStringLiteral("1/2/2026 10:00"),
            number + QStringLiteral(".xml"), QString(3000, QLatin1Char('a' + n % 26)) + number};
}

QString StoryName(int n) {
    return QStringLiteral("story%1.xml").arg(n, 4, 10, QLatin1Char('0'));
}

QString GoFile() {
    return SharedFolder() + QStringLiteral("/go");
}

// Claims every story, in order, as soon as both workstations are ready; the names it won.
QStringList ClaimAll() {
    QStringList won;
    for (int n = 0; n < kStories; ++n) {
        if (ClaimFile(SharedFolder(), StoryName(n)))
            won << StoryName(n);
    }
    return won;
}

TEST(WorkflowWorkstationChild, DISABLED_WritesMessages) {
    for (int n = 1; n <= kMessages; ++n)
        ASSERT_TRUE(WriteMessageFile(SharedFolder(), Numbered(n)));
    std::cout << "RESULT:DONE" << std::endl;
}

TEST(WorkflowWorkstationChild, DISABLED_ClaimsStories) {
    std::cout << "READY" << std::endl;
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(GoFile()) && waited.elapsed() < 20000) {
    }
    std::cout << "RESULT:" << ClaimAll().join(u',').toStdString() << std::endl;
}

class TwoWorkstations : public ::testing::Test {
protected:
    void SetUp() override { qputenv(kSharedFolder, folder_.Path().toUtf8()); }
    void TearDown() override { qunsetenv(kSharedFolder); }

    void Start(const char* childCase) {
        ASSERT_TRUE(other_.Start(QStringLiteral("WorkflowWorkstationChild.") + QString::fromLatin1(childCase)));
    }
    QString Result() { return other_.Result(); }

    test::ScratchDir folder_;
    test::PeerWorkstation other_;
};

TEST_F(TwoWorkstations, AReaderMeetsOnlyWholeMessagesWhileTheOtherWrites) {
    Start("DISABLED_WritesMessages");
    int read = 0;
    int last = 0;
    while (other_.Running()) {
        other_.Poll();
        const std::optional<WorkflowMessage> message = ReadMessageFile(folder_.Path());
        if (!message)
            continue;
        const int n = message->story.chopped(4).toInt();
        ASSERT_GE(n, 1);
        ASSERT_EQ(*message, Numbered(n)) << "message read in part";
        ASSERT_GE(n, last) << "an older message came back";
        last = n;
        ++read;
    }
    EXPECT_EQ(Result(), QStringLiteral("DONE"));
    EXPECT_EQ(ReadMessageFile(folder_.Path()), Numbered(kMessages));
    EXPECT_GT(read, 0);
    // Nothing but the message is left in the folder: no temporary file stays behind.
    EXPECT_EQ(QDir(folder_.Path()).entryList(QDir::Files | QDir::Hidden), QStringList{"{msg}.txt"});
}

TEST_F(TwoWorkstations, OfTwoClaimsOfOneStoryOneWinsAndTheStoryStaysOnce) {
    for (int n = 0; n < kStories; ++n) test::WriteBytes(folder_.Path(StoryName(n)), StoryName(n).toLatin1());
    Start("DISABLED_ClaimsStories");
    ASSERT_TRUE(other_.WaitFor(QStringLiteral("READY"))) << other_.Output().toStdString();
    test::WriteBytes(GoFile(), QByteArray());
    const QStringList mine = ClaimAll();
    const QString result = Result();
    const QStringList theirs = result.isEmpty() ? QStringList() : result.split(u',');

    const QSet<QString> mineSet(mine.begin(), mine.end());
    const QSet<QString> theirSet(theirs.begin(), theirs.end());
    EXPECT_FALSE(mineSet.intersects(theirSet)) << "a story claimed twice";
    EXPECT_EQ(mine.size() + theirs.size(), kStories) << result.toStdString();

    // Each story lies exactly once, under the hidden name of the workstation that won it.
    QStringList files = QDir(folder_.Path()).entryList(QDir::Files | QDir::Hidden);
    files.removeAll(QStringLiteral("go"));
    EXPECT_EQ(files.size(), kStories);
    EXPECT_TRUE(ListFiles(folder_.Path(), QStringLiteral("*.xml")).isEmpty());
    for (const QString& name : mine)
        EXPECT_EQ(test::ReadBytes(folder_.Path(QLatin1Char('.') + name + QStringLiteral(".claim-") + WorkstationClaimTag())),
                  name.toLatin1());
}

}  // namespace
}  // namespace qb
