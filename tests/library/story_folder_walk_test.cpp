// The walk through story folders: order, skipped folders, links, real names, cancel, one at a time.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <memory>

#include "library/story_folder_walk.h"
#include "support/message_floods.h"
#include "support/test_support.h"

namespace qb {
namespace {

using test::ScratchDir;
using test::WriteBytes;

const QByteArray kStory = "<?xml version=\"1.0\"?><Story><Metadata><Form>Brief</Form></Metadata><Body/></Story>";

class StoryFolderWalkTest : public ::testing::Test {
protected:
    QString Root() const { return scratch_.Path(QStringLiteral("Stories")); }
    void Put(const QString& relative, const QByteArray& bytes = kStory) {
        const QString path = Root() + QLatin1Char('/') + relative;
        QDir().mkpath(QFileInfo(path).path());
        WriteBytes(path, bytes);
    }

    // Every row of a finished walk, in the order delivered.
    QList<StoryFolderRow> Walk(const QStringList& folders, bool includeBackups = true) {
        StoryFolderWalk walk(nullptr, 3);
        QList<StoryFolderRow> rows;
        QObject::connect(&walk, &StoryFolderWalk::RowsFound, [&](const QList<StoryFolderRow>& found) { rows += found; });
        EXPECT_TRUE(walk.Start(folders, [includeBackups](const StoryFolderFile& file, XmlDocument& document) {
            return ReadLibraryRow(file, document, includeBackups);
        }));
        walk.WaitForEnd();
        return rows;
    }

    static QStringList Relatives(const QList<StoryFolderRow>& rows) {
        QStringList relatives;
        for (const StoryFolderRow& row : rows) relatives << row.file.relative;
        return relatives;
    }

    ScratchDir scratch_;
};

TEST_F(StoryFolderWalkTest, FilesBeforeSubFoldersDepthFirstHiddenFoldersSkipped) {
    Put(QStringLiteral("a.xml"));
    Put(QStringLiteral("Photo.jpg"), "jpeg");
    Put(QStringLiteral("2006/b.xml"));
    Put(QStringLiteral("2006/deep/c.xml"));
    Put(QStringLiteral("2006/deep/d.xml"));
    Put(QStringLiteral("2007/e.xml"));
    Put(QStringLiteral(".cache/hidden.xml"));
    Put(QStringLiteral(".dotfile"), "x");  // only folders are skipped for their dot

    const QStringList relatives = Relatives(Walk({Root()}));
    ASSERT_EQ(relatives.size(), 7) << relatives.join(u' ').toStdString();
    auto at = [&](const char* relative) { return relatives.indexOf(QString::fromUtf8(relative)); };
    for (const char* top : {"a.xml", "Photo.jpg", ".dotfile"}) {
        ASSERT_GE(at(top), 0) << top;
        EXPECT_LT(at(top), at("2006/b.xml")) << top;
        EXPECT_LT(at(top), at("2007/e.xml")) << top;
    }
    EXPECT_LT(at("2006/b.xml"), at("2006/deep/c.xml"));
    // Each sub-folder whole before the next: 2006 and its deep folder together, in either order
    // against 2007 as the file system lists them.
    const bool firstIs2006 = at("2006/b.xml") < at("2007/e.xml");
    for (const char* deep : {"2006/deep/c.xml", "2006/deep/d.xml"})
        EXPECT_EQ(at(deep) < at("2007/e.xml"), firstIs2006) << deep;
    EXPECT_EQ(at(".cache/hidden.xml"), -1);
}

TEST_F(StoryFolderWalkTest, RowsKeepTheRealNameAndTheirRootFolder) {
    Put(QStringLiteral("Match.XML"));
    QDir().mkpath(scratch_.Path(QStringLiteral("Archives")));
    WriteBytes(scratch_.Path(QStringLiteral("Archives/Old.xml")), kStory);

    // A trailing separator and an empty folder setting: the empty one is never walked.
    const QList<StoryFolderRow> rows = Walk({Root() + QLatin1Char('/'), QString(), scratch_.Path(QStringLiteral("Archives"))});
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].file.root, 0);
    EXPECT_EQ(rows[0].file.path, Root() + QStringLiteral("/Match.XML"));
    EXPECT_EQ(rows[0].summary[kSummaryName], QStringLiteral("Match"));
    EXPECT_EQ(rows[0].summary[kSummaryExtension], QStringLiteral("xml"));
    EXPECT_EQ(rows[0].summary[kSummaryStoryType], QStringLiteral("Brief"));
    EXPECT_EQ(rows[1].file.root, 2);
    EXPECT_EQ(rows[1].file.relative, QStringLiteral("Old.xml"));
    EXPECT_TRUE(QFile::exists(rows[0].file.path));
}

TEST_F(StoryFolderWalkTest, BackupsOnlyWhenAskedBrokenStoriesCarryTheirError) {
    Put(QStringLiteral("Match.bml"));
    Put(QStringLiteral("Broken.xml"), "<Story><Body></Story>");
    EXPECT_EQ(Relatives(Walk({Root()}, false)), QStringList{QStringLiteral("Broken.xml")});
    const QList<StoryFolderRow> rows = Walk({Root()}, true);
    ASSERT_EQ(rows.size(), 2);
    for (const StoryFolderRow& row : rows) {
        const bool broken = row.file.relative == u"Broken.xml";
        EXPECT_EQ(row.parseError.has_value(), broken);
        EXPECT_EQ(row.summary[kSummaryStoryType], broken ? QString() : QStringLiteral("Brief"));
    }
}

// A story that does not parse, written on one line (9 MB of references to an entity declared
// nowhere), costs the library's reader what the same story with line breaks costs, and the box that
// names its error shows a short text, not the whole line.
TEST_F(StoryFolderWalkTest, ABrokenStoryOnOneLineCostsWhatItCostsWithLineBreaks) {
    const test::FaultyAndSound stories =
        test::OnOneLineAndWithLineBreaks(test::StoryOfUndeclaredReferences(9 << 20), ";");
    Put(QStringLiteral("OneLine.xml"), stories.faulty);
    Put(QStringLiteral("WithLineBreaks.xml"), stories.sound);
    const auto read = [&](const QString& name) {
        StoryFolderFile file;
        file.path = Root() + QLatin1Char('/') + name;
        file.relative = name;
        XmlDocument document;
        return ReadLibraryRow(file, document, false);
    };

    const std::optional<StoryFolderRow> row = read(QStringLiteral("OneLine.xml"));
    ASSERT_TRUE(row && row->parseError);
    EXPECT_EQ(row->parseError->line, 1);
    EXPECT_EQ(row->parseError->reason, QStringLiteral("Entity 'u' not defined"));
    const QString box = StoryParseErrorText(row->file.path, *row->parseError);
    EXPECT_LT(box.size(), row->file.path.size() + 250) << box.left(500).toStdString();
    EXPECT_TRUE(box.contains(QStringLiteral("<TextBox6>&u;&u;"))) << box.left(500).toStdString();
    const std::optional<StoryFolderRow> brokenRow = read(QStringLiteral("WithLineBreaks.xml"));
    ASSERT_TRUE(brokenRow && brokenRow->parseError);
    EXPECT_EQ(brokenRow->parseError->reason, QStringLiteral("Entity 'u' not defined"));

    EXPECT_TRUE(test::ReadsAtTheCostOfTheSoundFile([&](bool faulty) {
        return read(faulty ? QStringLiteral("OneLine.xml") : QStringLiteral("WithLineBreaks.xml"));
    }));
}

TEST_F(StoryFolderWalkTest, EachFolderOnceThroughLinksAndNoPipeOpened) {
    Put(QStringLiteral("a.xml"));
    Put(QStringLiteral("sub/b.xml"));
    ASSERT_EQ(::symlink(QFile::encodeName(Root()).constData(), QFile::encodeName(Root() + "/sub/up").constData()), 0);
    ASSERT_EQ(::symlink(QFile::encodeName(Root() + "/sub").constData(), QFile::encodeName(Root() + "/again").constData()), 0);
    // A pipe named like a story would block a reader for ever.
    ASSERT_EQ(::mkfifo(QFile::encodeName(Root() + "/pipe.xml").constData(), 0600), 0);

    QStringList relatives = Relatives(Walk({Root()}));
    relatives.sort();
    // "sub" is reached both directly and through "again": only the first way met is walked.
    ASSERT_EQ(relatives.size(), 2) << relatives.join(u' ').toStdString();
    EXPECT_EQ(relatives[0], QStringLiteral("a.xml"));
    EXPECT_TRUE(relatives[1] == u"sub/b.xml" || relatives[1] == u"again/b.xml") << relatives[1].toStdString();
}

TEST_F(StoryFolderWalkTest, ReportsProgressRunsOnceAtATimeAndCancels) {
    for (int i = 0; i < 400; ++i) Put(QStringLiteral("f%1/s%2.xml").arg(i % 20).arg(i));
    StoryFolderWalk walk;
    QSignalSpy progress(&walk, &StoryFolderWalk::Progress);
    QSignalSpy finished(&walk, &StoryFolderWalk::Finished);
    // A reader slow enough that the walk is still running when the test acts.
    const StoryFileReader slow = [](const StoryFolderFile& file, XmlDocument& document) {
        ::usleep(2000);
        return ReadLibraryRow(file, document, true);
    };
    ASSERT_TRUE(walk.Start({Root()}, slow));
    EXPECT_TRUE(walk.IsRunning());
    EXPECT_FALSE(walk.Start({Root()}, slow));  // never two walks at once
    walk.Cancel();
    walk.WaitForEnd();
    EXPECT_FALSE(walk.IsRunning());
    ASSERT_EQ(finished.size(), 1);
    EXPECT_TRUE(finished[0][0].toBool());
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_LT(progress.last()[0].toInt(), 400);

    // Once ended, the object walks again, to the end this time.
    ASSERT_TRUE(walk.Start({Root()}, [](const StoryFolderFile& file, XmlDocument& document) {
        return ReadLibraryRow(file, document, true);
    }));
    walk.WaitForEnd();
    ASSERT_EQ(finished.size(), 2);
    EXPECT_FALSE(finished[1][0].toBool());
    EXPECT_EQ(progress.last()[0].toInt(), 400);
    EXPECT_EQ(progress.last()[1].toInt(), 400);
}

TEST_F(StoryFolderWalkTest, DestroyedWhileRunningStopsTheWalk) {
    for (int i = 0; i < 200; ++i) Put(QStringLiteral("s%1.xml").arg(i));
    auto walk = std::make_unique<StoryFolderWalk>();
    int delivered = 0;
    QObject::connect(walk.get(), &StoryFolderWalk::RowsFound, [&](const QList<StoryFolderRow>& rows) { delivered += rows.size(); });
    ASSERT_TRUE(walk->Start({Root()}, [](const StoryFolderFile& file, XmlDocument& document) {
        ::usleep(1000);
        return ReadLibraryRow(file, document, true);
    }));
    walk.reset();
    QCoreApplication::processEvents();  // nothing posted by the stopped walk may arrive
    EXPECT_EQ(delivered, 0);
}


// Counts the reader calls under way and the most seen at once.
struct ReaderGauge {
    std::atomic<int> active{0};
    std::atomic<int> most{0};
    std::atomic<int> calls{0};

    StoryFileReader Reader(int slowEvery, int microseconds) {
        return [this, slowEvery, microseconds](const StoryFolderFile& file, XmlDocument& document) {
            const int now = ++active;
            ++calls;
            int seen = most;
            while (now > seen && !most.compare_exchange_weak(seen, now)) {}
            // Some files take longer than others, so that readers finish out of walk order.
            if (slowEvery > 0 && qHash(file.relative) % slowEvery == 0)
                ::usleep(microseconds);
            std::optional<StoryFolderRow> row = ReadLibraryRow(file, document, true);
            --active;
            return row;
        };
    }
};

TEST_F(StoryFolderWalkTest, SeveralReadersHandTheRowsOnInWalkOrderWithGrowingCounts) {
    for (int i = 0; i < 300; ++i) Put(QStringLiteral("f%1/g%2/s%3.xml").arg(i % 5).arg(i % 3).arg(i));
    for (int i = 0; i < 40; ++i) Put(QStringLiteral("top%1.xml").arg(i));
    Put(QStringLiteral("f1/Broken.xml"), "<Story><Body></Story>");
    Put(QStringLiteral("f2/Photo.jpg"), "jpeg");
    const QStringList inOrder = Relatives(Walk({Root()}));  // three readers, quick ones
    ASSERT_EQ(inOrder.size(), 342);

    for (const int readers : {1, 4}) {
        StoryFolderWalk walk(nullptr, readers);
        ASSERT_EQ(walk.ReaderCount(), readers);
        ReaderGauge gauge;
        QList<StoryFolderRow> rows;
        int lastFiles = 0;
        bool countsFollowRows = true;
        QObject::connect(&walk, &StoryFolderWalk::RowsFound, [&](const QList<StoryFolderRow>& found) { rows += found; });
        QObject::connect(&walk, &StoryFolderWalk::Progress, [&](int filesMet, int rowsFound) {
            countsFollowRows = countsFollowRows && filesMet >= lastFiles && rowsFound == rows.size();
            lastFiles = filesMet;
        });
        ASSERT_TRUE(walk.Start({Root()}, gauge.Reader(3, 3000)));
        walk.WaitForEnd();
        EXPECT_EQ(Relatives(rows), inOrder) << readers << " readers";
        EXPECT_TRUE(countsFollowRows) << readers << " readers";
        EXPECT_EQ(lastFiles, 342);
        EXPECT_EQ(gauge.most > 1, readers > 1) << gauge.most;
        // The broken story's error comes with its row, in its place.
        const qsizetype broken = inOrder.indexOf(QStringLiteral("f1/Broken.xml"));
        ASSERT_GE(broken, 0);
        EXPECT_TRUE(rows[broken].parseError.has_value());
    }
}

TEST_F(StoryFolderWalkTest, CancelOrDestructionMidWalkLeavesNoReaderRunning) {
    for (int i = 0; i < 400; ++i) Put(QStringLiteral("f%1/s%2.xml").arg(i % 4).arg(i));
    ReaderGauge gauge;
    StoryFolderWalk walk(nullptr, 4);
    int activeAtEnd = -1;
    int filesAtEnd = -1;
    QObject::connect(&walk, &StoryFolderWalk::Progress, [&](int filesMet, int) { filesAtEnd = filesMet; });
    QObject::connect(&walk, &StoryFolderWalk::Finished, [&](bool cancelled) {
        EXPECT_TRUE(cancelled);
        activeAtEnd = gauge.active;
    });
    ASSERT_TRUE(walk.Start({Root()}, gauge.Reader(1, 2000)));
    while (gauge.calls < 8) ::usleep(500);  // the readers are at work
    walk.Cancel();
    walk.WaitForEnd();
    EXPECT_EQ(activeAtEnd, 0);
    const int calls = gauge.calls;
    EXPECT_LT(calls, 100);  // stopped promptly: at most the files under way when cancelled were read
    EXPECT_LE(filesAtEnd, calls);
    ::usleep(20000);
    EXPECT_EQ(gauge.calls, calls);

    // The destructor waits for every reader as well.
    ReaderGauge second;
    auto doomed = std::make_unique<StoryFolderWalk>(nullptr, 4);
    ASSERT_TRUE(doomed->Start({Root()}, second.Reader(1, 2000)));
    while (second.calls < 8) ::usleep(500);
    doomed.reset();
    EXPECT_EQ(second.active, 0);
    const int afterDestruction = second.calls;
    ::usleep(20000);
    EXPECT_EQ(second.calls, afterDestruction);
}

}  // namespace
}  // namespace qb
