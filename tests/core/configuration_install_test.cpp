/*
 * Tests checking a candidate configuration file and installing it at gConfigurationPath. An
 * install can keep the replaced file as a " BAK" copy, which RestoreConfigurationBak can put back.
 * Each test starts in a scratch folder where the installed file holds kInstalled, with program
 * state reset before and after. A bad candidate, a missing file or a failed write must leave the
 * installed file and any BAK copy byte for byte unchanged, with no extra file left in the folder.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/configuration_install.h"
#include "core/globals.h"
#include "support/test_support.h"

namespace qb {
namespace {

using test::FixturePath;
using test::ReadBytes;
using test::WriteBytes;

class ConfigurationInstall : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset runs first, so gConfigurationPath is set on a clean state.
        ResetProgramState();
        gConfigurationPath = scratch.Path(QStringLiteral("Quillbox.xml"));
        WriteBytes(gConfigurationPath, kInstalled);
    }
    void TearDown() override { ResetProgramState(); }

    // Every call writes to the same candidate.xml, overwriting the previous candidate.
    QString Candidate(const QByteArray& bytes) {
        const QString path = scratch.Path(QStringLiteral("candidate.xml"));
        WriteBytes(path, bytes);
        return path;
    }
    // Hidden files are listed too, sorted by name, so a leftover temporary file of either kind
    // would break the exact-list checks.
    QStringList FolderEntries() const {
        return QDir(scratch.Path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    // These are just bytes to compare against; they are never parsed as a working configuration.
    const QByteArray kInstalled = "<Quillbox>installed</Quillbox>";
    test::ScratchDir scratch;
};

TEST_F(ConfigurationInstall, CheckTellsWhatACandidateLacks) {
    EXPECT_TRUE(CheckConfigurationFile(FixturePath(QStringLiteral("config/minimal.xml"))).ok);

    // Every other required part is present, so the error names Story alone. The message format is
    // "Error: <path> - missing section 'Story'".
    const QString noStory = Candidate("<Q><FTPTransmission/><Metadata/><Publications><Publication/></Publications></Q>");
    const ConfigurationFileResult missing = CheckConfigurationFile(noStory);
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.error, QStringLiteral("Error: ") + noStory + QStringLiteral(" - missing section 'Story'"));

    // Publications is present but empty, which counts as a missing tag rather than a missing
    // section.
    const QString noPublication = Candidate("<Q><FTPTransmission/><Metadata/><Story/><Publications/></Q>");
    EXPECT_EQ(CheckConfigurationFile(noPublication).error,
              QStringLiteral("Error: ") + noPublication + QStringLiteral(" - missing tag 'Publication'"));

    const QString malformed = Candidate("<Q>\n<FTPTransmission>\n</Q>");
    const ConfigurationFileResult parse = CheckConfigurationFile(malformed);
    EXPECT_FALSE(parse.ok);
    EXPECT_TRUE(parse.error.startsWith(QStringLiteral("Parsing error: ") + malformed + QStringLiteral(", line:3, pos:")))
        << parse.error.toStdString();
}

TEST_F(ConfigurationInstall, ABadCandidateLeavesTheInstalledFileAlone) {
    // One candidate is malformed and the other lacks every section; both fail the check before
    // anything is written.
    for (const QByteArray& bad : {QByteArray("<Quillbox><FTPTransmission>"), QByteArray("<Quillbox/>")}) {
        SCOPED_TRACE(bad.toStdString());
        const ConfigurationFileResult result = InstallConfigurationFile(Candidate(bad), /*keepBakCopy*/ true);
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.error.isEmpty());
        EXPECT_EQ(ReadBytes(gConfigurationPath), kInstalled);
        EXPECT_FALSE(QFile::exists(ConfigurationBakPath()));
    }
    // A candidate that does not exist also fails without touching the installed file.
    EXPECT_FALSE(InstallConfigurationFile(scratch.Path(QStringLiteral("absent.xml")), true).ok);
    EXPECT_EQ(ReadBytes(gConfigurationPath), kInstalled);
}

TEST_F(ConfigurationInstall, AnUpdateKeepsABakCopyThatCanBePutBack) {
    const QByteArray update = ReadBytes(FixturePath(QStringLiteral("config/minimal.xml")));
    const ConfigurationFileResult result = InstallConfigurationFile(Candidate(update), /*keepBakCopy*/ true);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(ReadBytes(gConfigurationPath), update);
    // The BAK copy sits beside the installed file, with " BAK" added to its full name.
    EXPECT_EQ(ConfigurationBakPath(), gConfigurationPath + QStringLiteral(" BAK"));
    EXPECT_EQ(ReadBytes(ConfigurationBakPath()), kInstalled);
    // Nothing half-written is left beside them.
    EXPECT_EQ(FolderEntries(), (QStringList{"Quillbox.xml", "Quillbox.xml BAK", "candidate.xml"}));

    // Restoring copies kInstalled back from the BAK copy.
    ASSERT_TRUE(RestoreConfigurationBak().ok);
    EXPECT_EQ(ReadBytes(gConfigurationPath), kInstalled);
}

TEST_F(ConfigurationInstall, OnAFullDiskTheFileAndItsBakCopyStayAndTheFailureIsReported) {
    // A BAK copy with its own content lets the test see that a failed install never overwrites it.
    WriteBytes(ConfigurationBakPath(), "<Quillbox>bak</Quillbox>");
    const QString candidate = Candidate(ReadBytes(FixturePath(QStringLiteral("config/minimal.xml"))));
    for (const bool keepBakCopy : {true, false}) {
        test::FullDiskScope fullDisk;
        // Both keepBakCopy values must fail cleanly while the full-disk scope is active.
        const ConfigurationFileResult result = InstallConfigurationFile(candidate, keepBakCopy);
        EXPECT_FALSE(result.ok);
        // The error names the installed file's path, not the candidate's.
        EXPECT_TRUE(result.error.startsWith(QStringLiteral("Error: ") + gConfigurationPath + " - "));
        EXPECT_EQ(ReadBytes(gConfigurationPath), kInstalled);
        EXPECT_EQ(ReadBytes(ConfigurationBakPath()), QByteArray("<Quillbox>bak</Quillbox>"));
        EXPECT_EQ(FolderEntries(), (QStringList{"Quillbox.xml", "Quillbox.xml BAK", "candidate.xml"}));
    }
}

TEST_F(ConfigurationInstall, WithoutBakCopyOnlyTheFileIsReplaced) {
    const QByteArray update = ReadBytes(FixturePath(QStringLiteral("config/minimal.xml")));
    ASSERT_TRUE(InstallConfigurationFile(Candidate(update), /*keepBakCopy*/ false).ok);
    EXPECT_EQ(ReadBytes(gConfigurationPath), update);
    EXPECT_FALSE(QFile::exists(ConfigurationBakPath()));
    // Restoring with no BAK copy fails and leaves the new file in place.
    EXPECT_FALSE(RestoreConfigurationBak().ok);
    EXPECT_EQ(ReadBytes(gConfigurationPath), update);
}

TEST_F(ConfigurationInstall, AFirstInstallNeedsNoPreviousFile) {
    QFile::remove(gConfigurationPath);
    const QByteArray update = ReadBytes(FixturePath(QStringLiteral("config/minimal.xml")));
    // With nothing to replace, no BAK copy is made even though one was asked for.
    ASSERT_TRUE(InstallConfigurationFile(Candidate(update), /*keepBakCopy*/ true).ok);
    EXPECT_EQ(ReadBytes(gConfigurationPath), update);
    EXPECT_FALSE(QFile::exists(ConfigurationBakPath()));
}

TEST_F(ConfigurationInstall, InstallingTheInstalledFileOnlyChecksIt) {
    const QByteArray valid = ReadBytes(FixturePath(QStringLiteral("config/minimal.xml")));
    WriteBytes(gConfigurationPath, valid);
    // Here the candidate is the installed file itself, so it passes the check but is not copied
    // and gets no BAK copy.
    EXPECT_TRUE(InstallConfigurationFile(gConfigurationPath, /*keepBakCopy*/ true).ok);
    EXPECT_EQ(ReadBytes(gConfigurationPath), valid);
    EXPECT_FALSE(QFile::exists(ConfigurationBakPath()));
}

}  // namespace
}  // namespace qb
