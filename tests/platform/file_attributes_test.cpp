/*
 * Tests the read-only, hidden and system attributes on a POSIX system. The tests expect read-only
 * to be judged from the write bits of the mode alone, and SetReadOnly to change those bits. They
 * expect hidden to depend on a leading dot in the last path component, and no path to count as
 * system.
 */
#include "platform/files/file_attributes.h"
#include "support/test_support.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace qb {
namespace {

// The 07777 mask drops the file-type bits, so the result compares directly with octal modes such
// as 0444.
mode_t ModeOf(const QString& path) {
    struct stat info {};
    ::stat(QFile::encodeName(path).constData(), &info);
    return info.st_mode & 07777;
}

// Root may write any file; the attribute must still follow the mode bits.
TEST(FileAttributesTest, ReadOnlyFollowsTheWriteBits) {
    test::ScratchDir scratch;
    const QString path = scratch.Path("story.xml");
    test::WriteBytes(path, "x");
    struct Case {
        mode_t mode;
        bool readOnly;
    };
    // Any write bit makes the file writable, whether it belongs to the owner, the group (0464) or
    // others (0446). Only modes with no write bit at all read as read-only, and 0000 is one of
    // them.
    const Case cases[] = {{0644, false}, {0444, true}, {0400, true}, {0464, false}, {0446, false}, {0000, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), c.mode), 0);
        EXPECT_EQ(IsReadOnly(path), c.readOnly);
    }
    // A missing file does not read as read-only.
    EXPECT_FALSE(IsReadOnly(scratch.Path("missing.xml")));
}

TEST(FileAttributesTest, SetReadOnlyClearsEveryWriteBitAndGivesTheOwnerOneBack) {
    test::ScratchDir scratch;
    const QString path = scratch.Path("story.xml");
    test::WriteBytes(path, "x");
    ::chmod(QFile::encodeName(path).constData(), 0666);

    // Starting from 0666, setting read-only clears all three write bits and gives 0444. Clearing
    // it gives back only the owner's bit, so the mode becomes 0644 and not 0666.
    ASSERT_TRUE(SetReadOnly(path, true));
    EXPECT_EQ(ModeOf(path), mode_t(0444));
    EXPECT_TRUE(IsReadOnly(path));

    ASSERT_TRUE(SetReadOnly(path, false));
    EXPECT_EQ(ModeOf(path), mode_t(0644));
    EXPECT_FALSE(IsReadOnly(path));

    // SetReadOnly reports failure for a missing file.
    EXPECT_FALSE(SetReadOnly(scratch.Path("missing.xml"), true));
}

// Only the last component counts: a dot-folder does not hide its files. Backslash separators are
// honoured, and ".." is not hidden.
TEST(FileAttributesTest, HiddenByLeadingDotAndNothingIsSystem) {
    EXPECT_TRUE(IsHidden(QStringLiteral("/a/.lock")));
    EXPECT_TRUE(IsHidden(QStringLiteral("C:\\a\\.lock")));
    EXPECT_FALSE(IsHidden(QStringLiteral("/a/.b/story.xml")));
    EXPECT_FALSE(IsHidden(QStringLiteral("/a/story.xml")));
    EXPECT_FALSE(IsHidden(QStringLiteral("/a/..")));
    EXPECT_FALSE(IsSystem(QStringLiteral("/a/.lock")));
}

}  // namespace
}  // namespace qb
