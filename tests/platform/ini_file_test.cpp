/*
 * Tests IniFile, which reads and writes keys in a Windows-style profile file the way the profile
 * functions do, and IniBatch, which gathers writes to one path and commits them together. Reads
 * match section and key regardless of letter case, take the first occurrence, and treat empty
 * values as missing. Writes touch only the affected lines and keep each existing line break. They
 * add new lines with CRLF and use Windows-1252 unless the file starts with a UTF-8 byte order
 * mark. The write tests work on a scratch copy of a hand-edited fixture.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "platform/ini/ini_file.h"
#include "support/test_support.h"

#include <cstdio>
#include <unistd.h>

namespace qb {
namespace {

using test::FixturePath;
using test::ReadBytes;
using test::ScratchDir;
using test::WriteBytes;

// A value of nullopt means the key is deleted.
struct IniWriteCase {
    const char* section;
    const char* key;
    std::optional<QString> value;
};

// A copy of the hand-edited fixture in a scratch folder, for the tests that write to it.
class HandEditedFile : public ::testing::Test {
protected:
    // Every test starts from a fresh copy, so writes never reach the fixture and Original()
    // remains the reference.
    void SetUp() override {
        WriteBytes(path_, ReadBytes(FixturePath(QStringLiteral("ini/hand_edited.ini"))));
    }
    QByteArray Bytes() const { return ReadBytes(path_); }
    QByteArray Original() const { return ReadBytes(FixturePath(QStringLiteral("ini/hand_edited.ini"))); }

    ScratchDir dir_;
    // Members are built in declaration order, so dir_ exists before path_ asks it for a path and
    // before ini_ is given that path.
    QString path_ = dir_.Path(QStringLiteral("Quillbox.ini"));
    IniFile ini_{path_};
};

TEST(IniFileRead, ReadsAHandEditedFileAsTheProfileFunctionsDo) {
    const IniFile ini(FixturePath(QStringLiteral("ini/hand_edited.ini")));
    struct Case {
        const char* section;
        const char* key;
        std::optional<QString> value;
    } cases[] = {
        {"Preferences", "FontName0", u"Arial"_qs},               // blanks around name and value
        {"PREFERENCES", "FONTSIZE0", u"10.5"_qs},                // letter case; LF-only line
        {"Preferences", "Quoted", u"  kept blanks  "_qs},        // quotes keep the blanks inside
        {"Preferences", "Single", u"x"_qs},
        {"Preferences", "Mismatched", u"\"x'"_qs},               // quotes that do not match stay
        {"Preferences", "Empty", std::nullopt},                  // empty reads as missing
        {"Preferences", "EmptyQuotes", std::nullopt},
        {"Preferences", "Commented", std::nullopt},              // comment lines are not entries
        {"Preferences", "no equals sign here", std::nullopt},
        {"Preferences", "Equation", u"a=b"_qs},                  // the first "=" ends the key
        {"Preferences", "Accent", QString::fromUtf16(u"café €")},  // Windows-1252 bytes
        {"Preferences", "Twice", u"first"_qs},                   // the first key wins
        {"Preferences", "OnlyInSecond", std::nullopt},           // the first section wins
        {"Preferences", "orphan", std::nullopt},                 // entries before any section
        {"Last", "Final", u"no line break"_qs},                  // last line without a line break
        {"Missing", "Final", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ini.Read(QString::fromLatin1(c.section), QString::fromLatin1(c.key)), c.value)
            << c.section << "/" << c.key;
    }
}

TEST(IniFileRead, AMissingFileReadsAsMissingKeys) {
    ScratchDir dir;
    EXPECT_EQ(IniFile(dir.Path(QStringLiteral("none.ini"))).Read(u"A"_qs, u"B"_qs), std::nullopt);
}

// The first write creates the file. Text goes out as Windows-1252, so é becomes the single byte
// 0xE9, and every line ends in CRLF.
TEST(IniFileWrite, TheFirstWriteCreatesTheFileWithCrLfLines) {
    ScratchDir dir;
    IniFile ini(dir.Path(QStringLiteral("new.ini")));
    ASSERT_TRUE(ini.Write(u"MainWindow"_qs, u"Left"_qs, u"120"_qs));
    ASSERT_TRUE(ini.Write(u"MainWindow"_qs, u"Top"_qs, u"240"_qs));
    ASSERT_TRUE(ini.Write(u"FileMRU"_qs, u"File1"_qs, QString::fromUtf16(u"/home/é/a.xml")));
    EXPECT_EQ(ReadBytes(ini.Path()),
              QByteArray("[MainWindow]\r\nLeft=120\r\nTop=240\r\n[FileMRU]\r\nFile1=/home/\xe9/a.xml\r\n"));
}

TEST(IniFileWrite, DeletingFromAMissingFileDoesNotCreateIt) {
    ScratchDir dir;
    IniFile ini(dir.Path(QStringLiteral("new.ini")));
    // Deleting from a missing file counts as success and creates nothing.
    EXPECT_TRUE(ini.Write(u"Preferences"_qs, u"XSLT"_qs, std::nullopt));
    EXPECT_FALSE(QFile::exists(ini.Path()));
}

TEST_F(HandEditedFile, ReplacingAValueChangesOnlyItsLine) {
    // The section and key are found regardless of letter case. The rewritten line takes the key's
    // spelling as given to Write, FONTSIZE0, in place of the file's spelling.
    ASSERT_TRUE(ini_.Write(u"preferences"_qs, u"FONTSIZE0"_qs, u"11"_qs));
    QByteArray expected = Original();
    expected.replace("fontsize0=10.5\n", "FONTSIZE0=11\n");  // the LF-only line keeps its break
    EXPECT_EQ(Bytes(), expected);
}

TEST_F(HandEditedFile, ANewKeyGoesAfterTheLastEntryOfTheFirstSection) {
    // The new key goes right after the last entry of the first Preferences section, which here is
    // the duplicate TWICE line.
    ASSERT_TRUE(ini_.Write(u"Preferences"_qs, u"UseXSLT"_qs, u"1"_qs));
    QByteArray expected = Original();
    expected.replace("TWICE=second\r\n", "TWICE=second\r\nUseXSLT=1\r\n");
    EXPECT_EQ(Bytes(), expected);
    EXPECT_EQ(ini_.Read(u"Preferences"_qs, u"usexslt"_qs), u"1"_qs);
}

TEST_F(HandEditedFile, ANewSectionGoesAtTheEndAfterALastLineWithoutBreak) {
    ASSERT_TRUE(ini_.Write(u"TipOfTheDay"_qs, u"LastTipOfTheDay"_qs, u"3"_qs));
    // Because the last line has no break, a CRLF is added before the new section. A later key for
    // Last then goes after Final and ahead of TipOfTheDay.
    EXPECT_EQ(Bytes(), Original() + "\r\n[TipOfTheDay]\r\nLastTipOfTheDay=3\r\n");
    ASSERT_TRUE(ini_.Write(u"Last"_qs, u"Added"_qs, u"x"_qs));
    EXPECT_EQ(Bytes(), Original() + "\r\nAdded=x\r\n[TipOfTheDay]\r\nLastTipOfTheDay=3\r\n");
}

TEST_F(HandEditedFile, DeletingAKeyRemovesEveryEntryOfItInTheSection) {
    // Both lines of the duplicated key are removed, not only the first one, which is the one Read
    // sees. Deleting a key that is absent leaves the bytes as they were.
    ASSERT_TRUE(ini_.Write(u"Preferences"_qs, u"twice"_qs, std::nullopt));
    QByteArray expected = Original();
    expected.replace("Twice=first\r\nTWICE=second\r\n", "");
    EXPECT_EQ(Bytes(), expected);
    EXPECT_EQ(ini_.Read(u"Preferences"_qs, u"Twice"_qs), std::nullopt);

    ASSERT_TRUE(ini_.Write(u"Preferences"_qs, u"NotThere"_qs, std::nullopt));
    EXPECT_EQ(Bytes(), expected);
}

TEST_F(HandEditedFile, LongValuesAreKeptWhole) {
    const QString longPath = u"/srv/"_qs + QString(300, u'd') + u"/Quillbox.xsl"_qs;
    ASSERT_TRUE(ini_.Write(u"Preferences"_qs, u"XSLT"_qs, longPath));
    EXPECT_EQ(ini_.Read(u"Preferences"_qs, u"XSLT"_qs), longPath);
}

TEST_F(HandEditedFile, ALineBreakInAValueCannotAddAnEntry) {
    // CR, LF and CRLF each become one blank, so the value stays on one line and "Left=0" never
    // becomes an entry of its own.
    ASSERT_TRUE(ini_.Write(u"TrackingWindow"_qs, u"Message"_qs, u"hello\r\nLeft=0\nbye"_qs));
    EXPECT_EQ(ini_.Read(u"TrackingWindow"_qs, u"Message"_qs), u"hello Left=0 bye"_qs);
    EXPECT_EQ(ini_.Read(u"TrackingWindow"_qs, u"Left"_qs), std::nullopt);
}

TEST(IniFileWrite, AFileWithAUtf8ByteOrderMarkStaysUtf8) {
    ScratchDir dir;
    const QString path = dir.Path(QStringLiteral("utf8.ini"));
    // With a byte order mark the file is read and written as UTF-8, and the mark stays in place.
    WriteBytes(path, "\xEF\xBB\xBF[Identification]\r\nAuthor=Zo\xC3\xAB\r\n");
    IniFile ini(path);
    EXPECT_EQ(ini.Read(u"Identification"_qs, u"Author"_qs), QString::fromUtf16(u"Zoë"));
    ASSERT_TRUE(ini.Write(u"Identification"_qs, u"Group"_qs, QString::fromUtf16(u"Łódź")));
    EXPECT_EQ(ReadBytes(path),
              QByteArray("\xEF\xBB\xBF[Identification]\r\nAuthor=Zo\xC3\xAB\r\nGroup=\xC5\x81\xC3\xB3\x64\xC5\xBA\r\n"));
}

TEST(IniFileWrite, AFailedWriteReturnsFalse) {
    ScratchDir dir;
    // Write does not create missing folders; it returns false.
    EXPECT_FALSE(IniFile(dir.Path(QStringLiteral("no/such/folder/x.ini"))).Write(u"A"_qs, u"B"_qs, u"C"_qs));
}

TEST(IniFileWrite, AFailedWriteLeavesTheOldFile) {
    // The super-user ignores folder permissions, so the failure could not be forced.
    if (geteuid() == 0) {
        GTEST_SKIP() << "the super-user may write into a read-only folder";
    }
    ScratchDir dir;
    const QString folder = dir.Path(QStringLiteral("locked"));
    const QString path = folder + u"/x.ini"_qs;
    WriteBytes(path, "[A]\r\nB=old\r\n");
    // A read-only folder makes the write fail. The permissions are restored before the read so
    // that ScratchDir can still clean up, and the old content must be intact.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_FALSE(IniFile(path).Write(u"A"_qs, u"B"_qs, u"new"_qs));
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(ReadBytes(path), QByteArray("[A]\r\nB=old\r\n"));
}

// ---- Batches ------------------------------------------------------------------------------------

// Writes of every kind the profile functions know, on the hand-edited file.
const IniWriteCase kWrites[] = {
    {"Preferences", "FontName0", u"Times"_qs},  {"PREFERENCES", "fontsize0", u"12"_qs},
    {"Preferences", "New", u"1"_qs},            {"preferences", "Twice", std::nullopt},
    {"Preferences", "New", std::nullopt},       {"Preferences", "Again", u"2"_qs},
    {"Fresh", "A", u"x\r\ny"_qs},               {"fresh", "B", u"b"_qs},
    {"Last", "Final", u"changed"_qs},           {"Last", "Added", u"after a line without break"_qs},
    {"Missing", "Gone", std::nullopt},          {"Preferences", "[Odd]", u"key read as a section"_qs},
    {"Odd", "Inside", u"1"_qs},                 {"Preferences", " Blank ", u"key with blanks"_qs},
    {"Preferences", " Blank ", u"twice"_qs},    {"Preferences", "Equation", u"a=b=c"_qs},
};

// Each write goes to a separate copy one by one and to the batched file. After each write, reads
// from the two must agree. The batched file stays untouched until Commit, and after Commit both
// files must be byte-identical.
TEST_F(HandEditedFile, ABatchWritesOnceWhatTheWritesOneByOneWould) {
    ScratchDir other;
    const QString oneByOne = other.Path(QStringLiteral("one.ini"));
    WriteBytes(oneByOne, Original());
    {
        IniBatch batch(path_);
        for (const IniWriteCase& c : kWrites) {
            const QString section = QString::fromLatin1(c.section);
            const QString key = QString::fromLatin1(c.key);
            ASSERT_TRUE(IniFile(oneByOne).Write(section, key, c.value));
            ASSERT_TRUE(ini_.Write(section, key, c.value));
            // Reads in the batch see its writes; the file is not written yet.
            EXPECT_EQ(ini_.Read(section, key), IniFile(oneByOne).Read(section, key)) << c.section << "/" << c.key;
            // Equation is checked after every write because a later case rewrites it with a value
            // that contains "=".
            EXPECT_EQ(ini_.Read(u"Preferences"_qs, u"Equation"_qs), IniFile(oneByOne).Read(u"Preferences"_qs, u"Equation"_qs));
        }
        EXPECT_EQ(Bytes(), Original());
        EXPECT_TRUE(batch.Commit());
    }
    EXPECT_EQ(Bytes(), ReadBytes(oneByOne));
}

// While a batch is open, reads pick up another program's changes to the file, whether it is
// replaced by a rename or rewritten in place. The batch's pending writes stay layered on top of
// those changes.
TEST_F(HandEditedFile, ABatchSeesAndKeepsWhatAnotherProgramWritesMeanwhile) {
    IniBatch batch(path_);
    EXPECT_EQ(ini_.Read(u"Last"_qs, u"Final"_qs), u"no line break"_qs);
    ASSERT_TRUE(ini_.Write(u"Preferences"_qs, u"Mine"_qs, u"1"_qs));
    // Another program replaces the file, then one writes it in place with the same size.
    WriteBytes(path_ + u".new"_qs, "[Last]\r\nFinal=theirs\r\n");
    ASSERT_EQ(std::rename(QFile::encodeName(path_ + u".new"_qs), QFile::encodeName(path_)), 0);
    EXPECT_EQ(ini_.Read(u"Last"_qs, u"Final"_qs), u"theirs"_qs);
    EXPECT_EQ(ini_.Read(u"Preferences"_qs, u"Mine"_qs), u"1"_qs);
    {
        QFile file(path_);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.write("[Last]\r\nFinal=THEIRS\r\n[Preferences]\r\nMine=1\r\n");
    }
    EXPECT_EQ(ini_.Read(u"Last"_qs, u"Final"_qs), u"THEIRS"_qs);
    ASSERT_TRUE(batch.Commit());
    // Commit applies Mine=1 to the latest file. That file already holds the line, so the result is
    // exactly the other program's bytes.
    EXPECT_EQ(Bytes(), QByteArray("[Last]\r\nFinal=THEIRS\r\n[Preferences]\r\nMine=1\r\n"));
}

// An inner batch on the same path joins the outer one, so its Commit writes nothing to disk. A
// failed outer Commit leaves the file as it was and still closes the batch.
TEST_F(HandEditedFile, AnInnerBatchJoinsTheOuterAndAFailedCommitLeavesTheFile) {
    IniBatch outer(path_);
    {
        IniBatch inner(path_);
        ASSERT_TRUE(ini_.Write(u"Preferences"_qs, u"Single"_qs, u"y"_qs));
        EXPECT_TRUE(inner.Commit());
    }
    EXPECT_EQ(Bytes(), Original());
    {
        // While FullDiskScope is alive, writing the file fails, so the outer Commit returns false.
        test::FullDiskScope fullDisk;
        EXPECT_FALSE(outer.Commit());
    }
    EXPECT_EQ(Bytes(), Original());
    // Closed: writes go to the file again one by one.
    ASSERT_TRUE(ini_.Write(u"Preferences"_qs, u"Single"_qs, u"z"_qs));
    EXPECT_EQ(IniFile(path_).Read(u"Preferences"_qs, u"Single"_qs), u"z"_qs);
}

// The batch is destroyed without a Commit, and deleting a key from a missing file creates nothing
// at any point.
TEST(IniBatch, DeletingInABatchDoesNotCreateAMissingFile) {
    ScratchDir dir;
    const QString path = dir.Path(QStringLiteral("x.ini"));
    {
        IniBatch batch(path);
        EXPECT_TRUE(IniFile(path).Write(u"A"_qs, u"B"_qs, std::nullopt));
    }
    EXPECT_FALSE(QFile::exists(path));
}

}  // namespace
}  // namespace qb
