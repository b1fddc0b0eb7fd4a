/*
 * Tests the path helpers. They cover separator handling for both slash and backslash, joining
 * without doubled separators, and the check that a path lies strictly inside a folder after links
 * and ".." are resolved. They also cover reducing a given name to a path of a child of a folder,
 * and finding the program folder from the QUILLBOX_HOME environment variable.
 */
#include "platform/files/paths.h"
#include "platform/files/program_folder.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace qb {
namespace {

// Only backslashes change; accents, blanks and drive letters are kept.
TEST(PathsTest, NativePathTurnsBackslashesOnly) {
    EXPECT_EQ(NativePath(QStringLiteral("C:\\Stories\\été 1.xml")), QStringLiteral("C:/Stories/été 1.xml"));
    EXPECT_EQ(NativePath(QStringLiteral("/a/b")), QStringLiteral("/a/b"));
}

TEST(PathsTest, FileNameAndFolderKnowBothSeparators) {
    struct Case {
        const char* path;
        const char* name;
        const char* folder;
    };
    // Either separator ends the folder, and the folder keeps the input's own separators. A file at
    // the root has "/" as its folder. A trailing separator gives an empty name, and a bare name
    // gives an empty folder.
    const Case cases[] = {
        {"/home/ann/story.xml", "story.xml", "/home/ann"},
        {"C:\\Stories\\story.xml", "story.xml", "C:\\Stories"},
        {"\\\\server\\share/mixed\\a b.jpg", "a b.jpg", "\\\\server\\share/mixed"},
        {"story.xml", "story.xml", ""},
        {"/story.xml", "story.xml", "/"},
        {"/home/ann/", "", "/home/ann"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FileNameOf(QString::fromUtf8(c.path)), QString::fromUtf8(c.name));
        EXPECT_EQ(FolderOf(QString::fromUtf8(c.path)), QString::fromUtf8(c.folder));
    }
}

TEST(PathsTest, JoinPathDoesNotDoubleSeparators) {
    EXPECT_EQ(JoinPath(QStringLiteral("/a"), QStringLiteral("b")), QStringLiteral("/a/b"));
    EXPECT_EQ(JoinPath(QStringLiteral("/a/"), QStringLiteral("b")), QStringLiteral("/a/b"));
    // An empty base returns the name alone, with no leading separator.
    EXPECT_EQ(JoinPath(QString(), QStringLiteral("b")), QStringLiteral("b"));
}

class InsideFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The canonical root is used so that expected paths match the resolved form, even when the
        // scratch folder is itself reached through a link.
        root_ = QDir(scratch_.Path()).canonicalPath();
        QDir().mkpath(root_ + "/box/sub");
        QDir().mkpath(root_ + "/boxes");
        QDir().mkpath(root_ + "/outside");
        test::WriteBytes(root_ + "/box/sub/story.xml", "x");
        // These three links, one leading out, one staying in and one dangling, are the cases that
        // resolving by canonical path must handle.
        QFile::link(root_ + "/outside", root_ + "/box/escape");            // leads out
        QFile::link(root_ + "/box/sub", root_ + "/box/shortcut");          // stays in
        QFile::link(root_ + "/outside/new.xml", root_ + "/box/dangling");  // target not there yet
    }
    QString P(const char* relative) const { return root_ + "/" + relative; }

    test::ScratchDir scratch_;
    QString root_;
};

TEST_F(InsideFolderTest, JudgesByCanonicalComponents) {
    struct Case {
        const char* path;
        bool inside;
    };
    // The folder is not inside itself. A missing leaf is judged by its nearest existing parent. A
    // sibling whose name starts with the folder's name is outside. Links are followed, and a
    // dangling link counts by the place it points to.
    const Case cases[] = {
        {"box/sub/story.xml", true},
        {"box/sub", true},
        {"box/not-yet/new.xml", true},  // judged by its existing parent
        {"box", false},                 // the folder itself
        {"boxes/story.xml", false},     // sibling with the folder's name as prefix
        {"box/../outside/x", false},
        {"box/sub/../../outside", false},
        {"box/sub/../story.xml", true},
        {"box/escape/x.xml", false},    // a link inside the folder pointing out
        {"box/escape", false},
        {"box/shortcut/story.xml", true},
        {"box/dangling", false},        // writing through it would land outside
        {"box/missing/../../outside/x", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(IsInsideFolder(P(c.path), P("box")), c.inside);
    }
}

TEST_F(InsideFolderTest, FolderGivenThroughALinkOrWithTrailingSeparator) {
    EXPECT_TRUE(IsInsideFolder(P("box/sub/story.xml"), P("box/shortcut")));
    EXPECT_TRUE(IsInsideFolder(P("box/sub/story.xml"), P("box/")));
    // An empty path is never inside.
    EXPECT_FALSE(IsInsideFolder(QString(), P("box")));
}

TEST_F(InsideFolderTest, RelativePathsAreTakenFromTheCurrentFolder) {
    const QString previous = QDir::currentPath();
    // The current folder is process-wide, so the previous one is put back at the end.
    ASSERT_TRUE(QDir::setCurrent(P("box")));
    EXPECT_TRUE(IsInsideFolder(QStringLiteral("sub/story.xml"), P("box")));
    EXPECT_FALSE(IsInsideFolder(QStringLiteral("../outside"), P("box")));
    QDir::setCurrent(previous);
}

TEST_F(InsideFolderTest, SafeChildPathKeepsOnlyABaseName) {
    struct Case {
        const char* name;
        const char* expected;  // nullptr: refused
    };
    // Only the last component is kept, with either separator. A name that reduces to nothing, ".",
    // "..", one that ends in a separator, or an existing link leading out gives nullopt.
    const Case cases[] = {
        {"story.xml", "box/story.xml"},
        {"../../etc/passwd", "box/passwd"},
        {"C:\\Stories\\story.xml", "box/story.xml"},
        {"/etc/shadow", "box/shadow"},
        {"", nullptr},
        {".", nullptr},
        {"..", nullptr},
        {"a/..", nullptr},
        {"stories/", nullptr},
        {"escape", nullptr},  // an existing link that leads out of the folder
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = SafeChildPath(P("box"), QString::fromUtf8(c.name));
        if (c.expected)
            EXPECT_EQ(path, P(c.expected));
        else
            EXPECT_EQ(path, std::nullopt);
    }
    // A name with an embedded NUL character is refused.
    EXPECT_EQ(SafeChildPath(P("box"), QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b")), std::nullopt);
}

TEST(ProgramFolderTest, EnvironmentVariableNamesTheFolder) {
    // The variable is saved so the test can leave the environment as it found it. A trailing slash
    // is dropped from the folder.
    const QByteArray saved = qgetenv("QUILLBOX_HOME");
    qputenv("QUILLBOX_HOME", "/srv/quillbox/");
    EXPECT_EQ(ProgramFolder(), QStringLiteral("/srv/quillbox"));
    EXPECT_EQ(ProgramFile(QStringLiteral("Quillbox.ini")), QStringLiteral("/srv/quillbox/Quillbox.ini"));

    // An empty value counts as unset: the folder falls back to the executable's folder.
    qputenv("QUILLBOX_HOME", "");
    EXPECT_EQ(ProgramFolder(), QCoreApplication::applicationDirPath());
    qunsetenv("QUILLBOX_HOME");
    EXPECT_EQ(ProgramFolder(), QCoreApplication::applicationDirPath());

    // The old value is put back only if it existed; otherwise the qunsetenv above has already left
    // the variable unset.
    if (!saved.isNull())
        qputenv("QUILLBOX_HOME", saved);
}

}  // namespace
}  // namespace qb
