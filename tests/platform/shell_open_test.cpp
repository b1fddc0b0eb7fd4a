/*
 * Tests ShellOpen with a fixture that builds real files, links and a folder in a scratch directory
 * and replaces the desktop opener with a lambda that only records the URL it is given. A code
 * above 32 means success and at most 32 failure, so each case checks the code and whether exactly
 * one URL or none reached the opener. Accepted targets show how paths and web addresses are
 * normalised; refused ones show which files and schemes are never handed on.
 */
#include "platform/desktop/shell_open.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace qb {
namespace {

// Nothing is launched: the opener only records what the desktop would have been given.
class ShellOpenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Canonical so that resolved link targets match paths built from root_.
        root_ = QDir(scratch_.Path()).canonicalPath();
        MakeFile("story.pdf", 0644);
        MakeFile("My Photos/été 1.jpg", 0644);
        MakeFile("README", 0644);
        MakeFile("tool", 0755);
        MakeFile("report.pdf", 0744);  // any execute bit refuses, whatever the name
        MakeFile("install.sh", 0644);  // a script by its name, even without an execute bit
        MakeFile("Setup.EXE", 0644);
        MakeFile("editor.desktop", 0644);
        MakeFile("app.AppImage", 0644);
        // A link takes the verdict of its target: a .pdf pointing at a script or a .txt at an
        // executable is refused, while story-link.pdf opens story.pdf.
        QFile::link(root_ + "/install.sh", root_ + "/innocent.pdf");
        QFile::link(root_ + "/tool", root_ + "/tool-link.txt");
        QFile::link(root_ + "/story.pdf", root_ + "/story-link.pdf");
        QDir().mkpath(root_ + "/Folder");
    }

    void MakeFile(const QString& name, mode_t mode) {
        const QString path = root_ + "/" + name;
        // Every file holds a shell header, so results rest on modes and names: story.pdf opens
        // with the bytes install.sh is refused for.
        test::WriteBytes(path, "#!/bin/sh\n");
        ::chmod(QFile::encodeName(path).constData(), mode);
    }

    int Open(const QString& target) {
        // Cleared so each case sees only the URLs its own call produced.
        opened_.clear();
        return ShellOpen(target);
    }

    test::ScratchDir scratch_;
    QString root_;
    QList<QUrl> opened_;
    ScopedUrlOpener opener_{[this](const QUrl& url) {
        opened_.append(url);
        return true;
    }};
};

TEST_F(ShellOpenTest, OpensDocumentsFoldersAndWebAddresses) {
    struct Case {
        QString target;
        QUrl opened;
    };
    const Case cases[] = {
        {root_ + "/story.pdf", QUrl::fromLocalFile(root_ + "/story.pdf")},
        {root_ + "/My Photos/été 1.jpg", QUrl::fromLocalFile(root_ + "/My Photos/été 1.jpg")},
        {root_ + "\\My Photos\\été 1.jpg", QUrl::fromLocalFile(root_ + "/My Photos/été 1.jpg")},
        {"file://" + root_ + "/My%20Photos/%C3%A9t%C3%A9%201.jpg", QUrl::fromLocalFile(root_ + "/My Photos/été 1.jpg")},
        {root_ + "/README", QUrl::fromLocalFile(root_ + "/README")},
        {root_ + "/story-link.pdf", QUrl::fromLocalFile(root_ + "/story.pdf")},
        {root_ + "/Folder", QUrl::fromLocalFile(root_ + "/Folder")},
        {"https://example.com/search?q=a%20b", QUrl("https://example.com/search?q=a%20b")},
        {"  http://example.com/  ", QUrl("http://example.com/")},
        {"http://example.com/a b", QUrl("http://example.com/a%20b")},
        {"HTTP://example.com/", QUrl("http://example.com/")},
        {"mailto:desk@example.com", QUrl("mailto:desk@example.com")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        // The list covers backslash separators, a percent-encoded file URL, surrounding blanks, an
        // upper-case scheme and a raw space, each normalised before the opener.
        EXPECT_GT(Open(c.target), 32);
        ASSERT_EQ(opened_.size(), 1);
        EXPECT_EQ(opened_.first(), c.opened);
    }
}

TEST_F(ShellOpenTest, RefusesWhatWouldRunSomething) {
    struct Case {
        QString target;
        int code;
    };
    const Case cases[] = {
        {root_ + "/tool", kShellRefused},
        {root_ + "/report.pdf", kShellRefused},
        {root_ + "/install.sh", kShellRefused},
        {root_ + "/Setup.EXE", kShellRefused},
        {root_ + "/editor.desktop", kShellRefused},
        {root_ + "/app.AppImage", kShellRefused},
        {root_ + "/innocent.pdf", kShellRefused},   // a link to a script
        {root_ + "/tool-link.txt", kShellRefused},  // a link to an executable
        {"file://" + root_ + "/tool", kShellRefused},
        {"/dev/null", kShellRefused},
        {"javascript:alert(1)", kShellRefused},
        {"JavaScript:alert(1)", kShellRefused},
        {"data:text/html,<script>alert(1)</script>", kShellRefused},
        {"ftp://example.com/a", kShellRefused},
        {"smb://server/share", kShellRefused},
        {"http://", kShellRefused},
        {"mailto:", kShellRefused},
        {root_ + "/missing.pdf", kShellFileNotFound},
        {"", kShellFileNotFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        EXPECT_EQ(Open(c.target), c.code);
        // Each refusal, missing and empty targets included, happens before the opener is called.
        EXPECT_TRUE(opened_.isEmpty());
    }
}

TEST_F(ShellOpenTest, ADesktopWithoutAHandlerIsAFailureCode) {
    // While it lives this opener replaces the fixture's, and its false return becomes
    // kShellNoAssociation.
    ScopedUrlOpener nothing([](const QUrl&) { return false; });
    EXPECT_EQ(ShellOpen(root_ + "/story.pdf"), kShellNoAssociation);
    // Failure codes stay at or below 32, the line the success checks rely on.
    EXPECT_LE(kShellNoAssociation, 32);
}

}  // namespace
}  // namespace qb
