// Two workstations on the same tracking folders: the second is this test program started again on
// the child case below, writing tracking copies the ways the program writes them while this one
// deletes.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTreeWidget>

#include <iostream>

#include "core/config_workflow.h"
#include "core/globals.h"
#include "platform/files/atomic_write.h"
#include "platform/widgets/tree_nodes.h"
#include "support/test_support.h"
#include "tracking/tracked_files_deletion.h"
#include "tracking/tracking_scan.h"
#include "workflow/shared_folders.h"

namespace qb {
namespace {

const char kSharedFolder[] = "QB_TEST_SHARED_FOLDER";
constexpr int kCopies = 300;
constexpr int kCopySize = 200 * 1024;

QString SharedFolder() {
    return qEnvironmentVariable(kSharedFolder);
}
QString Texts() {
    return SharedFolder() + QStringLiteral("/texts");
}
QString Images() {
    return SharedFolder() + QStringLiteral("/images");
}
QString GoFile() {
    return SharedFolder() + QStringLiteral("/go");
}

// Copy n: long enough that a copy cut short shows, and different from every other copy.
QByteArray CopyBytes(const QString& name) {
    return QByteArray(kCopySize, char('a' + qHash(name) % 26)) + name.toUtf8();
}

// Copy n lies in the stories folder for even n, in the images folder for odd n.
QString CopyPath(int n) {
    return n % 2 == 0 ? Texts() + QStringLiteral("/copy%1.xml").arg(n, 4, 10, QLatin1Char('0'))
                      : Images() + QStringLiteral("/copy%1.jpg").arg(n, 4, 10, QLatin1Char('0'));
}

// Writes every copy as the program does. Prints the copies whose writing failed.
TEST(TrackingDeletionChild, DISABLED_WritesTrackingCopies) {
    std::cout << "READY" << std::endl;
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(GoFile()) && waited.elapsed() < 20000) {
    }
    QStringList failed;
    for (int n = 0; n < kCopies; ++n) {
        const QString target = CopyPath(n);
        const QByteArray bytes = CopyBytes(QFileInfo(target).fileName());
        // A save publishes its copy with an atomic write, the workflow through its shared folders.
        const bool written = n % 4 < 2 ? WriteFileAtomically(target, bytes)
                                       : PublishFile(QFileInfo(target).path(), QFileInfo(target).fileName(), bytes);
        if (!written)
            failed << QFileInfo(target).fileName();
    }
    std::cout << "RESULT:" << failed.join(u',').toStdString() << std::endl;
}

class TrackingDeletionTwoWorkstations : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        qputenv(kSharedFolder, folder_.Path().toUtf8());
        gTrackingClearAllowed = true;
        gTrackingTextsDirectory = Texts();
        gTrackingImagesDirectory = Images();
        QDir().mkpath(Texts());
        QDir().mkpath(Images());
    }
    void TearDown() override {
        if (other_.state() != QProcess::NotRunning) {
            other_.kill();
            other_.waitForFinished();
        }
        qunsetenv(kSharedFolder);
    }

    // Starts the other workstation and lets it write once it is ready.
    void StartWriter() {
        other_.setProcessChannelMode(QProcess::SeparateChannels);
        other_.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--gtest_also_run_disabled_tests"),
                      QStringLiteral("--gtest_filter=TrackingDeletionChild.DISABLED_WritesTrackingCopies")});
        ASSERT_TRUE(other_.waitForStarted(20000));
        while (!output_.contains(QStringLiteral("READY")) && other_.waitForReadyRead(20000))
            output_ += QString::fromUtf8(other_.readAllStandardOutput());
        ASSERT_TRUE(output_.contains(QStringLiteral("READY"))) << output_.toStdString();
        test::WriteBytes(GoFile(), QByteArray());
    }
    bool WriterRunning() { return !other_.waitForFinished(0) && other_.state() != QProcess::NotRunning; }
    // The copies the other workstation failed to write, or a text saying it gave no result.
    QString WriterFailures() {
        other_.waitForFinished(60000);
        output_ += QString::fromUtf8(other_.readAllStandardOutput());
        const qsizetype at = output_.indexOf(QStringLiteral("RESULT:"));
        return at < 0 ? QStringLiteral("no result: ") + output_
                      : output_.mid(at + 7, output_.indexOf(u'\n', at) - at - 7);
    }

    // Every entry of both folders; a file under its final name must be a whole copy.
    QStringList CheckedEntries() {
        QStringList entries;
        for (const QString& folder : {Texts(), Images()}) {
            for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
                entries << name;
                if (!IsTrackedCopyName(name) || !name.startsWith(QStringLiteral("copy")))
                    continue;
                QFile file(folder + QLatin1Char('/') + name);
                if (file.open(QIODevice::ReadOnly)) {  // it may have gone since the listing
                    const QByteArray bytes = file.readAll();
                    EXPECT_EQ(bytes.size(), CopyBytes(name).size()) << "damaged copy " << name.toStdString();
                    EXPECT_TRUE(bytes == CopyBytes(name)) << "damaged copy " << name.toStdString();
                }
            }
        }
        return entries;
    }

    test::ScratchDir folder_;
    QProcess other_;
    QString output_;
};

TEST_F(TrackingDeletionTwoWorkstations, DeleteInsideANodeRemovesOnlyItsFilesWhileTheOtherWrites) {
    QTreeWidget tree;
    QTreeWidgetItem* group = AddNode(&tree, nullptr, QStringLiteral("D"), QStringLiteral("[20260102] Friday"));
    SetNodeTag(group, QStringLiteral("R"));
    for (int n = 0; n < 200; ++n) {
        const QString story = QStringLiteral("old%1.xml").arg(n);
        const QString photo = QStringLiteral("old%1.jpg").arg(n);
        test::WriteBytes(Texts() + QLatin1Char('/') + story, "<Story/>");
        test::WriteBytes(Images() + QLatin1Char('/') + photo, "jpeg");
        QTreeWidgetItem* node = AddNode(&tree, group, QStringLiteral("S%1").arg(n), story);
        SetNodeTag(node, QLatin1Char('S') + story);
        SetNodeTag(AddNode(&tree, node, QString(), photo), QLatin1Char('I') + photo);
    }
    StartWriter();
    // Once the other workstation is busy writing.
    while (WriterRunning() && QDir(Texts()).entryList({QStringLiteral("copy*")}, QDir::Files).size() < 10) {
    }
    EXPECT_EQ(DeleteTrackedFiles(TrackedFilesInside(*group)), 400);
    while (WriterRunning())
        CheckedEntries();

    EXPECT_EQ(WriterFailures().toStdString(), "");
    QStringList expected;
    for (int n = 0; n < kCopies; ++n)
        expected << QFileInfo(CopyPath(n)).fileName();
    QStringList entries = CheckedEntries();
    entries.sort();
    expected.sort();
    EXPECT_EQ(entries, expected) << "every copy written is there, whole, and nothing else";
}

TEST_F(TrackingDeletionTwoWorkstations, DeleteAllNeverTakesACopyBeingWrittenNorLeavesOneDamaged) {
    QDir().mkpath(Texts() + QStringLiteral("/kept"));
    StartWriter();
    int removed = 0;
    while (WriterRunning()) {
        removed += DeleteEveryTrackedFile();
        CheckedEntries();
    }
    // A copy whose temporary file had been taken from under it would have failed to appear.
    EXPECT_EQ(WriterFailures().toStdString(), "");
    EXPECT_GT(removed, 0);
    for (const QString& name : CheckedEntries())
        EXPECT_TRUE(IsTrackedCopyName(name)) << "a temporary file was left: " << name.toStdString();
    removed += DeleteEveryTrackedFile();
    EXPECT_TRUE(CheckedEntries().isEmpty());
    EXPECT_EQ(removed, kCopies);
    EXPECT_TRUE(QDir(Texts() + QStringLiteral("/kept")).exists());
}

}  // namespace
}  // namespace qb
