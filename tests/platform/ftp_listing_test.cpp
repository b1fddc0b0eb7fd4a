/*
 * Tests the parsing of FTP folder listings into entries that carry a name, a size, a directory
 * flag, a read-only flag and a UTC modification time. It covers both MLSD fact lines and LIST
 * lines in the Unix and DOS formats. Lines that are not entries, or that name the current or
 * parent folder, give no result. It also covers the wildcard matching that is applied to listed
 * names.
 */
#include <gtest/gtest.h>

#include <QTimeZone>

#include "platform/ftp/ftp_listing.h"

namespace qb {
namespace {

// A fixed "now", 10 March 2024 09:00 UTC, for LIST lines that give a month and day but no year.
const QDateTime kNow(QDate(2024, 3, 10), QTime(9, 0), QTimeZone::utc());

TEST(FtpListingTest, MlsdFacts) {
    // Facts are separated by ';', and the name follows the single blank after the last fact,
    // keeping its own inner blank. The modify fact is read as UTC. perm=r gives a read-only entry.
    const auto file = ParseMlsdLine(QStringLiteral("type=file;size=510;modify=20240131120005;perm=r; My photo.jpg"));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->name, QStringLiteral("My photo.jpg"));
    EXPECT_EQ(file->size, 510);
    EXPECT_FALSE(file->directory);
    EXPECT_TRUE(file->readOnly);
    EXPECT_EQ(file->modified, QDateTime(QDate(2024, 1, 31), QTime(12, 0, 5), QTimeZone::utc()));
    // Fact names are matched regardless of letter case.
    const auto folder = ParseMlsdLine(QStringLiteral("Type=dir;Modify=20240131120005;perm=flcdmpe; texts"));
    ASSERT_TRUE(folder);
    EXPECT_TRUE(folder->directory);
    // The cdir and pdir entries give no entry, just like an unparseable line.
    EXPECT_FALSE(ParseMlsdLine(QStringLiteral("type=cdir;modify=20240131120005; .")));
    EXPECT_FALSE(ParseMlsdLine(QStringLiteral("type=pdir; ..")));
    EXPECT_FALSE(ParseMlsdLine(QStringLiteral("garbage")));
}

TEST(FtpListingTest, ListLinesOfUnixAndDosServers) {
    struct Case {
        const char* line;
        const char* name;
        bool directory;
        qint64 size;
        QDateTime modified;
    };
    // With now in March, "Dec 24" would lie in the future for 2024, so it resolves to 2023.
    // "12:05AM" becomes 00:05. <DIR> marks a directory with size 0. A link keeps only the name
    // before " -> ".
    const QList<Case> cases{
        {"-rw-r--r--   1 owner group      510 Jan 31 12:00 Budget (JD).xml", "Budget (JD).xml", false, 510,
         QDateTime(QDate(2024, 1, 31), QTime(12, 0), QTimeZone::utc())},
        // A time in the months ahead belongs to the year before.
        {"-rw-r--r--   1 owner group       12 Dec 24 08:30 old.txt", "old.txt", false, 12,
         QDateTime(QDate(2023, 12, 24), QTime(8, 30), QTimeZone::utc())},
        {"drwxr-xr-x   2 owner group     4096 Feb  3  2021 Logs", "Logs", true, 4096,
         QDateTime(QDate(2021, 2, 3), QTime(0, 0), QTimeZone::utc())},
        {"lrwxrwxrwx   1 owner group        7 Jan 31 12:00 link -> target", "link", false, 7,
         QDateTime(QDate(2024, 1, 31), QTime(12, 0), QTimeZone::utc())},
        {"01-31-24  12:05PM       <DIR>          Photos", "Photos", true, 0,
         QDateTime(QDate(2024, 1, 31), QTime(12, 5), QTimeZone::utc())},
        {"01-31-24  12:05AM                 2048 a b.txt", "a b.txt", false, 2048,
         QDateTime(QDate(2024, 1, 31), QTime(0, 5), QTimeZone::utc())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto entry = ParseListLine(QString::fromLatin1(c.line), kNow);
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->name, QString::fromLatin1(c.name));
        EXPECT_EQ(entry->directory, c.directory);
        EXPECT_EQ(entry->size, c.size);
        EXPECT_EQ(entry->modified, c.modified);
    }
    // The "total" summary line and the ".." entry give no entry.
    EXPECT_FALSE(ParseListLine(QStringLiteral("total 12"), kNow));
    EXPECT_FALSE(ParseListLine(QStringLiteral("drwxr-xr-x 2 o g 4096 Feb  3  2021 .."), kNow));
}

TEST(FtpListingTest, NamePatterns) {
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    };
    // Matching is case-sensitive and must cover the whole name. "?" stands for exactly one
    // character. An empty pattern matches anything. "*.*" matches even a name without a dot.
    const QList<Case> cases{
        {"Logs", "*.*", true},          {"a.xml", "*.xml", true},    {"a.XML", "*.xml", false},
        {"My photo.jpg", "My?photo.jpg", true}, {"Myphoto.jpg", "My?photo.jpg", false},
        {"abcabd", "*abd", true},       {"abc", "a*c*", true},       {"abc", "", true},
        {"abc", "ab", false},           {"x.y.z", "*.z", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FtpNameMatches(QString::fromLatin1(c.name), QString::fromLatin1(c.pattern)), c.matches)
            << c.name << " / " << c.pattern;
}

}  // namespace
}  // namespace qb
