/*
 * Checks the helpers for the shared workflow folders. They turn a name into one folder under the
 * root, match and list file names by wildcard, and reduce photo references to a bare name. They
 * also cover the file steps whose half-done states must not show: publishing a whole file, moving
 * one, and claiming one under a hidden name. FullDiskScope and missing folders show that a failed
 * step leaves the folder as it was.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/config_workflow.h"
#include "platform/files/paths.h"
#include "support/test_support.h"
#include "transmission/send_folder.h"
#include "workflow/shared_folders.h"

namespace qb {
namespace {

using test::ReadBytes;
using test::ScratchDir;
using test::WriteBytes;

TEST(WorkflowFolderNames, OnlyOnePlainComponentNamesAFolder) {
    const struct {
        const char* name;
        const char* folder;  // nullptr: no folder
    } cases[] = {
        {"Jane Doe", "/shared/Jane Doe"},
        {"SPORT", "/shared/SPORT"},  // case kept
        {"\xc3\xa9quipe", "/shared/\xc3\xa9quipe"},
        {".desk", "/shared/.desk"},
        {"", nullptr},
        {".", nullptr},
        {"..", nullptr},
        {"Desk/Sport", nullptr},
        {"..\\Admin", nullptr},
        {"C:\\Users", nullptr},
        {"tab\there", nullptr},
        {"line\nbreak", nullptr},
        {"del\x7f", nullptr},
    };
    for (const auto& c : cases) {
        // A name gives a folder only as one plain component: not empty, not . or .., with no
        // slash, backslash, tab, line break or DEL. Letter case, non-ASCII letters and a leading
        // dot are kept.
        const std::optional<QString> folder = FolderOfName(QStringLiteral("/shared"), QString::fromUtf8(c.name));
        if (c.folder)
            EXPECT_EQ(folder, QString::fromUtf8(c.folder)) << c.name;
        else
            EXPECT_FALSE(folder.has_value()) << c.name;
    }
    EXPECT_FALSE(FolderOfName(QString(), QStringLiteral("Jane")).has_value());  // no workflow root
    // Backslashes in the root become slashes, and its trailing separator is dropped before the
    // name is joined.
    EXPECT_EQ(FolderOfName(QStringLiteral("\\\\server\\workflow\\"), QStringLiteral("Jane")),
              QStringLiteral("//server/workflow/Jane"));
}

TEST(WorkflowFolderNames, AnExistingFolderUnderTheConfiguredRoot) {
    ScratchDir root;
    QDir().mkpath(root.Path(QStringLiteral("Jane")));
    gWorkflowDirectory = root.Path();
    // The root comes from gWorkflowDirectory, and the folder must already exist.
    EXPECT_EQ(ExistingWorkflowFolderOf(QStringLiteral("Jane")), root.Path(QStringLiteral("Jane")));
    EXPECT_FALSE(ExistingWorkflowFolderOf(QStringLiteral("Paul")).has_value());
    // Jane/.. would lead to the root, which exists, but it is not one plain component, so it gets
    // no folder.
    EXPECT_FALSE(ExistingWorkflowFolderOf(QStringLiteral("Jane/..")).has_value());
    gWorkflowDirectory.clear();
    EXPECT_FALSE(ExistingWorkflowFolderOf(QStringLiteral("Jane")).has_value());
}

TEST(WorkflowPatterns, MatchInAnyCaseAndNeverAHiddenName) {
    const struct {
        const char* name;
        const char* pattern;
        bool matches;
    } cases[] = {
        {"Story.xml", "*.xml", true},
        {"STORY.XML", "*.xml", true},
        {"story.Xml", "*.XML", true},
        {"story.xml.bak", "*.xml", false},
        {"xml", "*.xml", false},
        {".xml", "*.xml", false},
        {".Story.xml.claim-host-1", "*.xml", false},
        {".Story.xml", "*.xml", false},
        {"a.nc", "*.nc", true},
        {"B.NC", "*.nc", true},
        {"a.ncx", "*.nc", false},
        {"{msg}.txt", "{msg}.txt", true},
        {"{MSG}.TXT", "{msg}.txt", true},
        {"{msg}.txt.tmp", "{msg}.txt", false},
        {"x{msg}.txt", "{msg}.txt", false},
        {"a.b.xml", "*.xml", true},
        {"1.xml", "?.xml", true},
        {"12.xml", "?.xml", false},
    };
    // Matching ignores letter case and covers the whole name: * takes any run of characters, dots
    // included, and ? takes exactly one. A name starting with a dot never matches, which keeps
    // claimed files out of the lists.
    for (const auto& c : cases)
        EXPECT_EQ(MatchesPattern(QString::fromUtf8(c.name), QString::fromUtf8(c.pattern)), c.matches)
            << c.name << " ~ " << c.pattern;
}

TEST(WorkflowPatterns, ListingTakesPlainFilesDirectlyInTheFolder) {
    ScratchDir folder;
    for (const char* name : {"b.xml", "Story.XML", ".hidden.xml", "c.txt", "a.xml.part"})
        WriteBytes(folder.Path(QString::fromLatin1(name)), "x");
    QDir().mkpath(folder.Path(QStringLiteral("sub.xml")));
    WriteBytes(folder.Path(QStringLiteral("sub.xml/inner.xml")), "x");
    QFile::link(folder.Path(QStringLiteral("b.xml")), folder.Path(QStringLiteral("link.xml")));

    // Only regular files directly in the folder are listed, so the hidden file, the subfolder, its
    // contents and the link are left out. b.xml comes before Story.XML, so the names sort without
    // regard to case.
    EXPECT_EQ(ListFiles(folder.Path(), QStringLiteral("*.xml")), (QStringList{"b.xml", "Story.XML"}));
    EXPECT_EQ(FirstFile(folder.Path(), QStringLiteral("*.TXT")), QStringLiteral("c.txt"));
    EXPECT_FALSE(FirstFile(folder.Path(), QStringLiteral("*.nc")).has_value());
    // A missing folder and an empty path both give an empty list rather than an error.
    EXPECT_TRUE(ListFiles(folder.Path(QStringLiteral("missing")), QStringLiteral("*.xml")).isEmpty());
    EXPECT_TRUE(ListFiles(QString(), QStringLiteral("*.xml")).isEmpty());
}

TEST(WorkflowReferences, CleanedAndReducedToTheirBareName) {
    const struct {
        const char* href;
        const char* cleaned;
        const char* bare;
    } cases[] = {
        {"file:///C:/My%20Photos/harbour%20view.jpg", "C:/My Photos/harbour view.jpg", "harbour view.jpg"},
        {"file:///home/jane/p.jpg", "home/jane/p.jpg", "p.jpg"},
        {"file:///C:\\Photos\\p.jpg", "C:\\Photos\\p.jpg", "p.jpg"},
        {"C:\\Photos\\Windows%20path.jpg", "C:\\Photos\\Windows path.jpg", "Windows path.jpg"},
        {"p.jpg", "p.jpg", "p.jpg"},
        {"FILE:///p.jpg", "FILE:///p.jpg", "p.jpg"},  // only the exact prefix goes
        {"file:///..", "..", ".."},
        {"file:///a/../../etc/passwd", "a/../../etc/passwd", "passwd"},
        {"file:///photos/", "photos/", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CleanReference(QString::fromUtf8(c.href)), QString::fromUtf8(c.cleaned)) << c.href;
        EXPECT_EQ(ReferenceFileName(QString::fromUtf8(c.href)), QString::fromUtf8(c.bare)) << c.href;
    }
    // A bare name that is no file name stays out of the folder it would be looked for in.
    ScratchDir folder;
    // The bare name .. survives the reduction, so SafeChildPath has to refuse it.
    EXPECT_FALSE(SafeChildPath(folder.Path(), ReferenceFileName(QStringLiteral("file:///.."))).has_value());
}

class WorkflowFiles : public ::testing::Test {
protected:
    // Every name in the folder, hidden ones included.
    QStringList Everything() const {
        // Hidden and system names are listed too, so leftover temporary or claim files would show
        // in the comparisons.
        return QDir(folder_.Path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
    ScratchDir folder_;
};

TEST_F(WorkflowFiles, PublishPutsTheWholeFileInPlaceAndLeavesNothingElse) {
    WriteBytes(folder_.Path(QStringLiteral("Story.xml")), "old");
    QString error;
    ASSERT_TRUE(PublishFile(folder_.Path(), QStringLiteral("Story.xml"), "new story", &error)) << error.toStdString();
    EXPECT_EQ(ReadBytes(folder_.Path(QStringLiteral("Story.xml"))), "new story");
    ASSERT_TRUE(PublishFile(folder_.Path(), QStringLiteral("{msg}.txt"), QByteArray(), &error));
    // An empty content still creates its file.
    EXPECT_EQ(Everything(), (QStringList{"Story.xml", "{msg}.txt"}));
}

TEST_F(WorkflowFiles, AFailedPublishLeavesTheNameAsItWas) {
    WriteBytes(folder_.Path(QStringLiteral("Story.xml")), "old");
    {
        const test::FullDiskScope fullDisk;
        QString error;
        // With the disk full, the publish fails with a reason and the old content stays. Neither
        // the new name nor a temporary file remains.
        EXPECT_FALSE(PublishFile(folder_.Path(), QStringLiteral("Story.xml"), "new", &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_FALSE(PublishFile(folder_.Path(), QStringLiteral("New.xml"), "new"));
    }
    EXPECT_EQ(ReadBytes(folder_.Path(QStringLiteral("Story.xml"))), "old");
    EXPECT_EQ(Everything(), QStringList{"Story.xml"});
    EXPECT_FALSE(PublishFile(folder_.Path(QStringLiteral("missing")), QStringLiteral("a.xml"), "x"));
    // A name that climbs out of the folder is refused, and nothing is written beside the folder.
    EXPECT_FALSE(PublishFile(folder_.Path(), QStringLiteral("../a.xml"), "x"));
    EXPECT_FALSE(QFile::exists(folder_.Path(QStringLiteral("../a.xml"))));
}

TEST_F(WorkflowFiles, MoveDeletesTheSourceOnlyOnceTheCopyIsInPlace) {
    ScratchDir source;
    WriteBytes(source.Path(QStringLiteral("p.jpg")), "photo bytes");
    // A successful move leaves the bytes at the target and removes the source.
    EXPECT_EQ(MoveFileInto(source.Path(QStringLiteral("p.jpg")), folder_.Path(), QStringLiteral("p.jpg")),
              MoveResult::Moved);
    EXPECT_EQ(ReadBytes(folder_.Path(QStringLiteral("p.jpg"))), "photo bytes");
    EXPECT_FALSE(QFile::exists(source.Path(QStringLiteral("p.jpg"))));

    WriteBytes(source.Path(QStringLiteral("q.jpg")), "kept");
    {
        const test::FullDiskScope fullDisk;
        // A failed copy, a missing target folder and a missing source each return Failed and keep
        // the source. The final listing shows no partial q.jpg or m.jpg.
        EXPECT_EQ(MoveFileInto(source.Path(QStringLiteral("q.jpg")), folder_.Path(), QStringLiteral("q.jpg")),
                  MoveResult::Failed);
    }
    EXPECT_EQ(ReadBytes(source.Path(QStringLiteral("q.jpg"))), "kept");
    EXPECT_EQ(MoveFileInto(source.Path(QStringLiteral("q.jpg")), folder_.Path(QStringLiteral("gone")),
                           QStringLiteral("q.jpg")),
              MoveResult::Failed);
    EXPECT_EQ(ReadBytes(source.Path(QStringLiteral("q.jpg"))), "kept");
    EXPECT_EQ(MoveFileInto(source.Path(QStringLiteral("missing.jpg")), folder_.Path(), QStringLiteral("m.jpg")),
              MoveResult::Failed);
    EXPECT_EQ(Everything(), QStringList{"p.jpg"});
}

TEST_F(WorkflowFiles, AClaimHidesTheFileUntilItIsReleased) {
    WriteBytes(folder_.Path(QStringLiteral("Story.xml")), "story");
    // The claim moves the file to a hidden name built from its own name and this workstation's
    // tag. Listing no longer finds it, and a second claim finds nothing to take.
    const std::optional<ClaimedFile> claim = ClaimFile(folder_.Path(), QStringLiteral("Story.xml"));
    ASSERT_TRUE(claim.has_value());
    EXPECT_TRUE(ListFiles(folder_.Path(), QStringLiteral("*.xml")).isEmpty());
    EXPECT_EQ(ReadBytes(claim->claimPath), "story");
    EXPECT_TRUE(FileNameOf(claim->claimPath).startsWith(QStringLiteral(".Story.xml.claim-")));
    EXPECT_TRUE(FileNameOf(claim->claimPath).endsWith(WorkstationClaimTag()));
    EXPECT_FALSE(ClaimFile(folder_.Path(), QStringLiteral("Story.xml")).has_value());  // already taken

    ASSERT_TRUE(ReleaseClaim(*claim));
    EXPECT_EQ(Everything(), QStringList{"Story.xml"});

    // A story sent again while it was claimed is not overwritten by the release.
    const std::optional<ClaimedFile> again = ClaimFile(folder_.Path(), QStringLiteral("Story.xml"));
    ASSERT_TRUE(again.has_value());
    WriteBytes(folder_.Path(QStringLiteral("Story.xml")), "sent again");
    // A file that took the old name meanwhile makes the release fail, and both it and the claimed
    // copy stay as they are.
    EXPECT_FALSE(ReleaseClaim(*again));
    EXPECT_EQ(ReadBytes(folder_.Path(QStringLiteral("Story.xml"))), "sent again");
    EXPECT_EQ(ReadBytes(again->claimPath), "story");

    // Claims are refused for a missing file, a hidden name, .., a path with a slash, and a folder.
    for (const char* name : {"missing.xml", ".hidden.xml", "..", "a/b.xml"})
        EXPECT_FALSE(ClaimFile(folder_.Path(), QString::fromLatin1(name)).has_value()) << name;
    QDir().mkpath(folder_.Path(QStringLiteral("folder.xml")));
    EXPECT_FALSE(ClaimFile(folder_.Path(), QStringLiteral("folder.xml")).has_value());
}

}  // namespace
}  // namespace qb
