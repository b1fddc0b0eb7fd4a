// Two workstations on one tracking folder: the second is this test program started again on the
// child case below, replacing tracking copies without pause while this one scans again and again.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QRegularExpression>

#include <iostream>

#include "platform/files/atomic_write.h"
#include "support/test_support.h"
#include "tracking/tracking_scan.h"
#include "tracking/tracking_test_copies.h"
#include "workflow/shared_folders.h"

namespace qb {
namespace {

const char kSharedFolder[] = "QB_TEST_TRACKING_FOLDER";
constexpr int kCopies = 60;

QString SharedFolder() {
    return qEnvironmentVariable(kSharedFolder);
}

QString CopyName(int n) {
    return QStringLiteral("s%1.xml").arg(n);
}

// Version v of copy n: its headline names both, it has 1 + n % 3 photos, every other version is
// in layout status, and a long body makes a half-written copy likely to be met if one ever shows.
QByteArray Version(int n, int v) {
    test::CopyFields fields;
    fields.headline = QStringLiteral("v%1-n%2").arg(v).arg(n);
    fields.body = QString(20000, QLatin1Char('a' + v % 26));
    fields.logs = v % 2 == 1 ? QStringList{QStringLiteral("L")} : QStringList{QStringLiteral("U")};
    for (int k = 0; k < 1 + n % 3; ++k)
        fields.photos << QStringLiteral("file:///photos/n%1-%2.jpg").arg(n).arg(k);
    return test::CopyXml(fields);
}

// Replaces the copies one after the other, as saves (WriteFileAtomically) and sends (PublishFile)
// do, until the stop file appears.
TEST(TrackingWorkstationChild, DISABLED_ReplacesCopies) {
    const QString stop = SharedFolder() + QStringLiteral("/.stop");
    int written = 0;
    for (int v = 1; !QFile::exists(stop) && v < 100000; ++v) {
        for (int n = 0; n < kCopies; ++n) {
            const bool saved = v % 2 == 0 ? WriteFileAtomically(SharedFolder() + u'/' + CopyName(n), Version(n, v))
                                          : PublishFile(SharedFolder(), CopyName(n), Version(n, v));
            ASSERT_TRUE(saved);
            ++written;
        }
    }
    std::cout << "RESULT:" << written << std::endl;
}

TEST(TrackingTwoWorkstations, EveryScanShowsEveryStoryWholeWhileTheOtherReplacesThem) {
    test::ScratchDir folder;
    for (int n = 0; n < kCopies; ++n)
        test::WriteBytes(folder.Path(CopyName(n)), Version(n, 0));
    qputenv(kSharedFolder, folder.Path().toUtf8());
    QProcess other;
    other.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=TrackingWorkstationChild.DISABLED_ReplacesCopies")});
    ASSERT_TRUE(other.waitForStarted(20000));
    // A loaded machine can take seconds to start the other process: the scans count from its
    // first replaced copy.
    QElapsedTimer starting;
    starting.start();
    while (test::ReadBytes(folder.Path(CopyName(0))) == Version(0, 0) && starting.elapsed() < 60000)
        QThread::msleep(5);

    const QRegularExpression storyText(QStringLiteral("^\\[s(\\d+)\\.xml\\] v(\\d+)-n(\\d+)$"));
    TrackingScanOptions options;
    int scans = 0;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 3000 || scans < 5) {
        // A body is one letter repeated ("zzz…" from version 25 on): the search text holds a character
        // no copy has.
        const TrackingTreeModel model = ScanTrackingFolder(folder.Path(), options, {QStringLiteral("z!z"), false},
                                                           QDate(2026, 3, 5), 2).model;
        ++scans;
        int stories = 0;
        int attachments = 0;
        QList<int> photosOf(model.nodes.size(), 0);
        for (const TrackingNode& node : model.nodes) {
            if (node.tag.startsWith(u'I')) {
                ++attachments;
                ++photosOf[node.parent];
            }
        }
        for (qsizetype i = 0; i < model.nodes.size(); ++i) {
            const TrackingNode& node = model.nodes[i];
            if (!node.tag.startsWith(u'S'))
                continue;
            ++stories;
            const QRegularExpressionMatch match = storyText.match(node.text);
            ASSERT_TRUE(match.hasMatch()) << node.text.toStdString();
            const int n = match.captured(1).toInt();
            ASSERT_EQ(match.captured(3).toInt(), n) << "a story shows another's headline";
            const int v = match.captured(2).toInt();
            ASSERT_EQ(node.image, v % 2 == 1 ? kTrackingImageLayout : kTrackingImageEditorial) << "status of another version";
            ASSERT_EQ(photosOf[i], 1 + n % 3) << "photos of a story read in part";
        }
        ASSERT_EQ(stories, kCopies) << "a copy being replaced was missed";
        ASSERT_EQ(model.totals.StoriesRead, kCopies);
        ASSERT_EQ(model.totals.EditorialShown + model.totals.LayoutShown, stories);
        ASSERT_EQ(model.totals.AttachmentsShown, attachments);
        ASSERT_EQ(model.totals.StoriesFound, 0);
    }
    test::WriteBytes(folder.Path(QStringLiteral(".stop")), QByteArray());
    ASSERT_TRUE(other.waitForFinished(60000));
    const QString output = QString::fromUtf8(other.readAllStandardOutput());
    const qsizetype at = output.indexOf(QStringLiteral("RESULT:"));
    ASSERT_GE(at, 0) << output.toStdString();
    EXPECT_GT(output.mid(at + 7, output.indexOf(u'\n', at) - at - 7).toInt(), kCopies) << "the other workstation wrote while we scanned";
    qunsetenv(kSharedFolder);
    std::cout << scans << " scans" << std::endl;
}

}  // namespace
}  // namespace qb
