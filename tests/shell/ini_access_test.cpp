/*
 * Tests the ini helpers that read and write keys in the file at gIniPath. Each call is mirrored in
 * shared globals: the section, the key, the value and a result count. Store gives each test a file
 * with CRLF line ends holding one key. The tests cover missing and empty values, long values, the
 * boolean and number parsing rules and the exact bytes written.
 */
#include <gtest/gtest.h>

#include "core/globals.h"
#include "settings/ini_access.h"
#include "support/test_support.h"

namespace qb {
namespace {

using test::ReadBytes;
using test::ScratchDir;
using test::WriteBytes;

class IniAccess : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        gIniPath = dir_.Path(QStringLiteral("Quillbox.ini"));
    }
    void TearDown() override { ResetProgramState(); }

    // A file whose section S holds one key K with the given value.
    void Store(const QByteArray& value) { WriteBytes(gIniPath, "[S]\r\nK=" + value + "\r\n"); }

    ScratchDir dir_;
};

// Section and key match regardless of case, and the globals keep the names as passed. Blanks
// around the value are trimmed, and gIniResult holds the trimmed length, 5 here. A missing key
// returns nullopt, empties gIniValue and sets gIniResult to 0.
TEST_F(IniAccess, ReadingFillsTheSharedVariables) {
    Store("  value  ");
    EXPECT_EQ(ReadIniKey(u"s"_qs, u"k"_qs), u"value"_qs);
    EXPECT_EQ(gIniSection, u"s");
    EXPECT_EQ(gIniKey, u"k");
    EXPECT_EQ(gIniValue, u"value");
    EXPECT_EQ(gIniResult, 5);

    EXPECT_EQ(ReadIniKey(u"S"_qs, u"Other"_qs), std::nullopt);
    EXPECT_EQ(gIniValue, u"");
    EXPECT_EQ(gIniResult, 0);
}

// An empty value counts as missing, so every typed reader returns its default.
TEST_F(IniAccess, AnEmptyValueReadsAsMissing) {
    Store("");
    EXPECT_EQ(ReadIniKey(u"S"_qs, u"K"_qs), std::nullopt);
    EXPECT_EQ(gIniResult, 0);
    EXPECT_EQ(ReadIniText(u"S"_qs, u"K"_qs, u"default"_qs), u"default");
    EXPECT_EQ(ReadIniNumber(u"S"_qs, u"K"_qs, 9), 9);
    EXPECT_TRUE(ReadIniBool(u"S"_qs, u"K"_qs, true));
}

// A 406-character path ("/data/" plus 400) survives a write and a read, and gIniResult counts all
// of its characters.
TEST_F(IniAccess, ValuesLongerThan254CharactersAreKeptWhole) {
    const QString path = u"/data/"_qs + QString(400, u'p');
    WriteIniText(u"Configuration"_qs, u"DirStories"_qs, path);
    EXPECT_EQ(ReadIniText(u"Configuration"_qs, u"DirStories"_qs), path);
    EXPECT_EQ(gIniResult, path.size());
}

// After a write, gIniResult is 1 on success and 0 when the folder of gIniPath does not exist. A
// new file gets the section header and CRLF line ends.
TEST_F(IniAccess, WritingReportsItsResultInGIniResult) {
    WriteIniKey(u"S"_qs, u"K"_qs, u"v"_qs);
    EXPECT_EQ(gIniResult, 1);
    EXPECT_EQ(gIniValue, u"v");
    EXPECT_EQ(ReadBytes(gIniPath), QByteArray("[S]\r\nK=v\r\n"));

    gIniPath = dir_.Path(QStringLiteral("missing/folder/Quillbox.ini"));
    WriteIniKey(u"S"_qs, u"K"_qs, u"v"_qs);
    EXPECT_EQ(gIniResult, 0);
}

// Writing nullopt removes the key's line and keeps the section header.
TEST_F(IniAccess, WritingNoValueDeletesTheKey) {
    Store("x");
    WriteIniKey(u"S"_qs, u"K"_qs, std::nullopt);
    EXPECT_EQ(ReadBytes(gIniPath), QByteArray("[S]\r\n"));
}

// With default true, only "0" reads as false; with default false, only "1" reads as true. Every
// other text, including "00", "01", "yes" and "true", gives the default.
TEST_F(IniAccess, ABooleanChangesOnlyForTheOppositeDigit) {
    struct Case {
        const char* stored;
        bool defaultValue;
        bool read;
    } cases[] = {
        {"0", true, false}, {"yes", true, true}, {"2", true, true}, {"00", true, true}, {"1", true, true},
        {"1", false, true}, {"true", false, false}, {"01", false, false}, {"0", false, false},
        {" 1 ", false, true},  // blanks around a value are not part of it
    };
    for (const Case& c : cases) {
        Store(c.stored);
        EXPECT_EQ(ReadIniBool(u"S"_qs, u"K"_qs, c.defaultValue), c.read) << c.stored << " default " << c.defaultValue;
    }
}

TEST_F(IniAccess, NumbersFollowValAndRoundHalvesToEven) {
    struct Case {
        const char* stored;
        int number;      // ReadIniNumber, default 9
        int numberOnly;  // ReadIniNumberOnly, default 9
    } cases[] = {
        {"12", 12, 12},
        {"12.5", 12, 12},
        {"13.5", 14, 14},
        {"-2147483643", -2147483643, -2147483643},  // a system colour
        {"&H8000000F", -2147483633, -2147483633},
        {"7 days", 7, 9},
        {"abc", 0, 9},
        {"0", 0, 0},
        {"99999999999", 2147483647, 2147483647},  // beyond 32 bits: clamped
    };
    for (const Case& c : cases) {
        Store(c.stored);
        EXPECT_EQ(ReadIniNumber(u"S"_qs, u"K"_qs, 9), c.number) << c.stored;
        EXPECT_EQ(ReadIniNumberOnly(u"S"_qs, u"K"_qs, 9), c.numberOnly) << c.stored;
    }
    // A missing key gives nullopt, with no default.
    EXPECT_EQ(ReadIniNumberIfPresent(u"S"_qs, u"Missing"_qs), std::nullopt);
}

TEST_F(IniAccess, WrittenValuesReadBackTheSame) {
    WriteIniBool(u"S"_qs, u"On"_qs, true);
    WriteIniBool(u"S"_qs, u"Off"_qs, false);
    WriteIniNumber(u"S"_qs, u"Colour"_qs, qint32(0x80000005));
    WriteIniReal(u"S"_qs, u"Size"_qs, 10.5);
    // Booleans are written as 1 and 0, numbers as signed decimal (0x80000005 as -2147483643) and
    // reals with a dot. Each new key is appended under the section in call order.
    EXPECT_EQ(ReadBytes(gIniPath), QByteArray("[S]\r\nOn=1\r\nOff=0\r\nColour=-2147483643\r\nSize=10.5\r\n"));
    EXPECT_EQ(ReadIniNumber(u"S"_qs, u"Colour"_qs, 0), qint32(0x80000005));
    EXPECT_EQ(ReadIniRealOnly(u"S"_qs, u"Size"_qs, 12), 10.5);
    EXPECT_FALSE(ReadIniBool(u"S"_qs, u"Off"_qs, true));
}

}  // namespace
}  // namespace qb
