#include "platform/files/atomic_write.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "support/test_support.h"

namespace qb {
namespace {

using test::ReadBytes;
using test::WriteBytes;

const QByteArray kOld = "old contents\r\n";
const QByteArray kNew = QByteArray("new contents ").repeated(100);  // well under a write buffer

class AtomicWrite : public ::testing::Test {
protected:
    void TearDown() override { FailAtomicWriteStepForTesting(std::nullopt); }
    QString Path(const QString& name) const { return scratch_.Path(name); }
    QStringList Entries() const {
        return QDir(scratch_.Path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
    test::ScratchDir scratch_;
};

TEST_F(AtomicWrite, ReplacesTheFileKeepingItsPermissionsAndLeavesNothingBeside) {
    const QString path = Path("a.ini");
    WriteBytes(path, kOld);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    QString error;
    ASSERT_TRUE(WriteFileAtomically(path, kNew, &error)) << error.toStdString();
    EXPECT_EQ(ReadBytes(path), kNew);
    EXPECT_EQ(QFile::permissions(path) & 0x7077, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    EXPECT_EQ(Entries(), QStringList{"a.ini"});

    ASSERT_TRUE(WriteFileAtomically(Path("new.ini"), "x"));
    EXPECT_EQ(ReadBytes(Path("new.ini")), QByteArray("x"));
}

TEST_F(AtomicWrite, ThroughALinkTheFileItNamesIsReplaced) {
    QDir(scratch_.Path()).mkdir("real");
    WriteBytes(Path("real/a.ini"), kOld);
    ASSERT_TRUE(QFile::link(Path("real/a.ini"), Path("link.ini")));
    ASSERT_TRUE(WriteFileAtomically(Path("link.ini"), kNew));
    EXPECT_TRUE(QFileInfo(Path("link.ini")).isSymLink());
    EXPECT_EQ(ReadBytes(Path("real/a.ini")), kNew);
}

// Whatever step fails, the old file and its previous version stay byte for byte, the reason is
// given and no half-written file is left.
TEST_F(AtomicWrite, AFailureAtAnyStepLeavesTheOldFileAndItsPreviousVersion) {
    for (const AtomicWriteStep step : {AtomicWriteStep::Write, AtomicWriteStep::Sync, AtomicWriteStep::Rename}) {
        SCOPED_TRACE(int(step));
        WriteBytes(Path("a.xml"), kOld);
        WriteBytes(Path("a.bml"), "older");
        FailAtomicWriteStepForTesting(step);
        QString error;
        EXPECT_FALSE(WriteFileAtomically(Path("a.xml"), kNew, &error));
        EXPECT_FALSE(error.isEmpty());
        error.clear();
        EXPECT_FALSE(ReplaceFileKeepingPrevious(Path("a.xml"), kNew, Path("a.bml"), &error));
        EXPECT_FALSE(error.isEmpty());
        FailAtomicWriteStepForTesting(std::nullopt);
        EXPECT_EQ(ReadBytes(Path("a.xml")), kOld);
        EXPECT_EQ(ReadBytes(Path("a.bml")), QByteArray("older"));
        EXPECT_EQ(Entries(), (QStringList{"a.bml", "a.xml"}));
    }
}

TEST_F(AtomicWrite, ThePreviousVersionIsTheOldFileOnceTheNewOneIsInPlace) {
    WriteBytes(Path("a.xml"), kOld);
    WriteBytes(Path("a.bml"), "older");
    ASSERT_TRUE(ReplaceFileKeepingPrevious(Path("a.xml"), kNew, Path("a.bml")));
    EXPECT_EQ(ReadBytes(Path("a.xml")), kNew);
    EXPECT_EQ(ReadBytes(Path("a.bml")), kOld);
    EXPECT_EQ(Entries(), (QStringList{"a.bml", "a.xml"}));
    // Without an old file there is no previous version to take.
    ASSERT_TRUE(ReplaceFileKeepingPrevious(Path("b.xml"), kNew, Path("b.bml")));
    EXPECT_FALSE(QFile::exists(Path("b.bml")));
}

// A log grows at its end; a failed append leaves it as it was, a missing one is made.
TEST_F(AtomicWrite, AppendsAddToTheEndAndAFailedOneLeavesTheFileAsItWas) {
    ASSERT_TRUE(AppendToFile(Path("log.htm"), kOld));
    ASSERT_TRUE(AppendToFile(Path("log.htm"), kNew));
    EXPECT_EQ(ReadBytes(Path("log.htm")), kOld + kNew);
    for (const AtomicWriteStep step : {AtomicWriteStep::Write, AtomicWriteStep::Sync}) {
        SCOPED_TRACE(int(step));
        FailAtomicWriteStepForTesting(step);
        QString error;
        EXPECT_FALSE(AppendToFile(Path("log.htm"), "more", &error));
        EXPECT_FALSE(error.isEmpty());
        FailAtomicWriteStepForTesting(std::nullopt);
        EXPECT_EQ(ReadBytes(Path("log.htm")), kOld + kNew);
    }
    EXPECT_EQ(Entries(), QStringList{"log.htm"});
    // The same failures on a first line leave no log behind.
    for (const AtomicWriteStep step : {AtomicWriteStep::Write, AtomicWriteStep::Sync}) {
        SCOPED_TRACE(int(step));
        FailAtomicWriteStepForTesting(step);
        EXPECT_FALSE(AppendToFile(Path("new.htm"), kNew));
        FailAtomicWriteStepForTesting(std::nullopt);
        EXPECT_EQ(Entries(), QStringList{"log.htm"});
    }
    QString error;
    EXPECT_FALSE(AppendToFile(Path("missing/log.htm"), kNew, &error));
    EXPECT_FALSE(error.isEmpty());
}

// A real full disk: a small memory file system, where the test may mount one.
TEST_F(AtomicWrite, OnAFullFileSystemTheOldFileStays) {
    test::SmallFileSystem small;
    if (!small.Mounted())
        GTEST_SKIP() << test::SmallFileSystem::kCannotMount;
    const QString path = small.Path("Story.xml");
    WriteBytes(path, kOld);
    small.Fill();
    QString error;
    EXPECT_FALSE(WriteFileAtomically(path, kNew, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(ReadBytes(path), kOld);
    EXPECT_EQ(QDir(small.Path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), (QStringList{"Story.xml", "filler"}));
}

// A log the append had to make is removed again when its first line does not fit: an empty log
// would say that something was recorded. One that was there keeps what it held.
TEST_F(AtomicWrite, OnAFullFileSystemAFailedAppendLeavesTheFolderAsItWas) {
    test::SmallFileSystem small;
    if (!small.Mounted())
        GTEST_SKIP() << test::SmallFileSystem::kCannotMount;
    WriteBytes(small.Path("old.log"), kOld);
    small.Fill();
    for (const char* name : {"new.log", "old.log"}) {
        SCOPED_TRACE(name);
        QString error;
        EXPECT_FALSE(AppendToFile(small.Path(name), QByteArray(8192, 'n'), &error));  // more than a block
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_EQ(ReadBytes(small.Path("old.log")), kOld);
    EXPECT_EQ(QDir(small.Path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), (QStringList{"filler", "old.log"}));
}

}  // namespace
}  // namespace qb
