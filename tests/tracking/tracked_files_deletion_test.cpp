/*
 * Tests that removing tracked stories deletes the right files from the texts and images folders
 * and nothing else. Each test builds a small tree by hand whose node tags mark a date group (R), a
 * story (S plus its file name), a photo (I) and another file (F), beside a pair of folders holding
 * matching files. The functions under test take a node, the question to ask and a callback. When
 * the delete right is on and the scripted prompt answers Yes, they delete and call the callback
 * once to rebuild the tree. Results are checked by comparing a listing of the scratch folder with
 * one taken before the change.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTreeWidget>

#include "core/config_workflow.h"
#include "core/globals.h"
#include "platform/prompts/prompts.h"
#include "platform/prompts/scripted_prompts.h"
#include "platform/widgets/tree_nodes.h"
#include "support/test_support.h"
#include "tracking/tracked_files_deletion.h"

namespace qb {
namespace {

// Tracking folders with three stories, as the scan shows them with the editorial-only filter on:
// a.xml (photos p1.jpg and shared.jpg, other file doc.pdf) and b.xml (shared.jpg) under one date
// group; c.xml, in layout status, in the folder but not in the tree.
class TrackedFilesDeletionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        // The delete right; without it every function refuses, as a later test shows.
        gTrackingClearAllowed = true;
        gTrackingTextsDirectory = folder_.Path(QStringLiteral("texts"));
        gTrackingImagesDirectory = folder_.Path(QStringLiteral("images"));
        QDir().mkpath(gTrackingTextsDirectory);
        QDir().mkpath(gTrackingImagesDirectory);
        // c.xml has no node in the tree, so only deleting everything removes it.
        for (const char* name : {"a.xml", "b.xml", "c.xml"})
            test::WriteBytes(Text(name), "<Story/>");
        for (const char* name : {"p1.jpg", "shared.jpg", "doc.pdf"})
            test::WriteBytes(Image(name), "jpeg");

        // Date group, publication, classification, then the stories with their files under them.
        date_ = Add(nullptr, "[20260102] Friday", "R");
        QTreeWidgetItem* classification = Add(Add(date_, "Daily"), "News");
        storyA_ = Add(classification, "[a.xml] A", "Sa.xml");
        Add(storyA_, "p1.jpg", "Ip1.jpg");
        Add(storyA_, "shared.jpg", "Ishared.jpg");
        Add(storyA_, "doc.pdf", "Fdoc.pdf");
        QTreeWidgetItem* storyB = Add(classification, "[b.xml] B", "Sb.xml");
        Add(storyB, "shared.jpg", "Ishared.jpg");
        // Taken before any test changes the folders; tests that add files take it again.
        before_ = Listing();
        // From here on questions go to prompts_.
        scope_.emplace(prompts_);
    }

    QString Text(const QString& name) const { return gTrackingTextsDirectory + QLatin1Char('/') + name; }
    QString Image(const QString& name) const { return gTrackingImagesDirectory + QLatin1Char('/') + name; }

    QTreeWidgetItem* Add(QTreeWidgetItem* parent, const QString& text, const QString& tag = QString()) {
        // keys_ gives every node a key of its own.
        QTreeWidgetItem* node = AddNode(&tree_, parent, QString::number(++keys_), text);
        SetNodeTag(node, tag);
        return node;
    }

    // Every entry of the scratch folder, sub-folders and hidden names included, as relative paths.
    QStringList Listing() const {
        QStringList entries;
        const QDir root(folder_.Path());
        // Listing "." names the two folders themselves, so they appear as "./texts" and
        // "./images".
        for (const QString& folder : {QStringLiteral("."), QStringLiteral("texts"), QStringLiteral("images")}) {
            for (const QString& name : QDir(folder_.Path(folder)).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                                           QDir::NoDotAndDotDot))
                entries << folder + QLatin1Char('/') + name;
        }
        entries.sort();
        return entries;
    }
    QStringList Without(QStringList entries, const QStringList& removed) const {
        for (const QString& entry : removed)
            entries.removeAll(entry);
        return entries;
    }

    test::ScratchDir folder_;
    QTreeWidget tree_;
    int keys_ = 0;
    QTreeWidgetItem* date_ = nullptr;
    QTreeWidgetItem* storyA_ = nullptr;
    QStringList before_;
    ScriptedPrompts prompts_;
    std::optional<ScopedAppPrompts> scope_;
    int scans_ = 0;
    // The callback counts the rebuilds asked for.
    std::function<void()> scan_ = [this] { ++scans_; };
};

TEST_F(TrackedFilesDeletionTest, InsideAStoryGoItsFileAndPhotosNotItsOtherFiles) {
    prompts_.Answer(PromptAnswer::Yes);
    EXPECT_TRUE(DeleteTrackedStoriesInside(storyA_, QStringLiteral("Delete inside"), scan_));
    ASSERT_EQ(prompts_.Messages().size(), 1);
    // The question is the given text, a line break and the node's caption.
    EXPECT_EQ(prompts_.Messages()[0].text, QStringLiteral("Delete inside\r\n[a.xml] A"));
    EXPECT_EQ(prompts_.Messages()[0].icon, MessageIcon::Question);
    EXPECT_EQ(prompts_.Messages()[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(prompts_.Messages()[0].title, PromptTitle());
    // The photo that b.xml shares goes with it: both name the one tracked copy.
    EXPECT_EQ(Listing(), Without(before_, {"texts/a.xml", "images/p1.jpg", "images/shared.jpg"}));
    // One rebuild follows the deletion.
    EXPECT_EQ(scans_, 1);
}

TEST_F(TrackedFilesDeletionTest, InsideADateGroupGoesWhatTheTreeShowsNotWhatTheFilterHides) {
    // Names come in two lists, texts then images. A photo under two stories appears twice, and
    // c.xml, absent from the tree, is not named.
    EXPECT_EQ(TrackedFilesInside(*date_),
              (TrackedFileNames{{"a.xml", "b.xml"}, {"p1.jpg", "shared.jpg", "shared.jpg"}}));
    prompts_.Answer(PromptAnswer::Yes);
    EXPECT_TRUE(DeleteTrackedStoriesInside(date_, QStringLiteral("Delete inside"), scan_));
    EXPECT_EQ(Listing(), Without(before_, {"texts/a.xml", "texts/b.xml", "images/p1.jpg", "images/shared.jpg"}));
    EXPECT_EQ(scans_, 1);
}

TEST_F(TrackedFilesDeletionTest, TheWalkReachesAPhotoEightLevelsBelowTheTopNode) {
    QTreeWidgetItem* node = Add(nullptr, "author");
    for (int level = 1; level <= 6; ++level)
        node = Add(node, QStringLiteral("level %1").arg(level));
    QTreeWidgetItem* story = Add(node, "[deep.xml]", "Sdeep.xml");  // level 7
    Add(story, "deep.jpg", "Ideep.jpg");                             // level 8
    Add(Add(story, "x"), "too deep", "Ideeper.jpg");                  // level 9
    // The new top node is the second one, after the date group, and the file nine levels down is
    // not collected.
    EXPECT_EQ(TrackedFilesInside(*tree_.topLevelItem(1)), (TrackedFileNames{{"deep.xml"}, {"deep.jpg"}}));
}

TEST_F(TrackedFilesDeletionTest, NamesFromTagsStayInsideTheirFolder) {
    // Files outside the two folders, and in images a link pointing outside.
    test::WriteBytes(folder_.Path(QStringLiteral("x")), "outside");
    test::WriteBytes(folder_.Path(QStringLiteral("target.jpg")), "outside, linked");
    QFile::link(folder_.Path(QStringLiteral("target.jpg")), Image(QStringLiteral("link.jpg")));
    QDir().mkpath(Text(QStringLiteral("sub")));
    test::WriteBytes(Text(QStringLiteral("sub/kept.xml")), "<Story/>");
    before_ = Listing();

    // A name shaped like a copy being written.
    test::WriteBytes(Text(QStringLiteral(".e.xml.Ab12.tmp")), "being written");
    before_ = Listing();
    const TrackedFileNames names{{"../x", "", ".", "..", "sub", "/", "sub/kept.xml/..", ".e.xml.Ab12.tmp"},
                                 {"link.jpg", "..\\x"}};
    // Of all these names only link.jpg deletes anything: parent references, empty and dot names,
    // the sub-folder, the root, a path ending in "..", the copy being written and a backslash path
    // all leave the folders as they were.
    EXPECT_EQ(DeleteTrackedFiles(names), 1);
    // Only the link itself went; the file it pointed to, the file outside and the sub-folder stay.
    EXPECT_EQ(Listing(), Without(before_, {"images/link.jpg"}));
    EXPECT_EQ(test::ReadBytes(folder_.Path(QStringLiteral("target.jpg"))), "outside, linked");
    EXPECT_TRUE(QFile::exists(Text(QStringLiteral("sub/kept.xml"))));

    // A path in a tag is reduced to its file name in the folder, as the tracking copies are named.
    EXPECT_EQ(DeleteTrackedFiles({{}, {"home/ana/Photos/p1.jpg", "C:\\Photos\\doc.pdf"}}), 2);
    EXPECT_FALSE(QFile::exists(Image(QStringLiteral("p1.jpg"))));
    EXPECT_FALSE(QFile::exists(Image(QStringLiteral("doc.pdf"))));
}

TEST_F(TrackedFilesDeletionTest, EnterOrNoRightOrNoNodeChangesNothing) {
    // Enter takes the default answer, which is not Yes, so both calls ask and return false.
    prompts_.PressEnter().PressEnter();
    EXPECT_FALSE(DeleteTrackedStoriesInside(storyA_, QStringLiteral("Delete inside"), scan_));
    EXPECT_FALSE(DeleteAllTrackedStories(storyA_, QStringLiteral("Delete all"), scan_));
    EXPECT_EQ(prompts_.Messages().size(), 2);
    EXPECT_EQ(Listing(), before_);

    prompts_.Clear();
    // A null node returns false from both functions.
    EXPECT_FALSE(DeleteTrackedStoriesInside(nullptr, QStringLiteral("Delete inside"), scan_));
    EXPECT_FALSE(DeleteAllTrackedStories(nullptr, QStringLiteral("Delete all"), scan_));

    // Without the right nothing is asked and nothing removed, whoever calls.
    gTrackingClearAllowed = false;
    EXPECT_FALSE(DeleteTrackedStoriesInside(storyA_, QStringLiteral("Delete inside"), scan_));
    EXPECT_FALSE(DeleteAllTrackedStories(date_, QStringLiteral("Delete all"), scan_));
    EXPECT_EQ(DeleteEveryTrackedFile(), 0);
    EXPECT_EQ(DeleteTrackedFiles(TrackedFilesInside(*date_)), 0);
    EXPECT_TRUE(prompts_.Asked().isEmpty());
    EXPECT_EQ(Listing(), before_);
    EXPECT_EQ(scans_, 0);
}

TEST_F(TrackedFilesDeletionTest, DeleteAllTakesFilesOnlyAndLeavesCopiesBeingWritten) {
    QDir().mkpath(Text(QStringLiteral("archive")));
    test::WriteBytes(Text(QStringLiteral("archive/old.xml")), "<Story/>");
    test::WriteBytes(Text(QStringLiteral(".d.xml.Ab12.tmp")), "half a sto");
    test::WriteBytes(Image(QStringLiteral(".p.jpg.Xy12.tmp")), "half a pho");
    test::WriteBytes(folder_.Path(QStringLiteral("outside.jpg")), "outside");
    QFile::link(folder_.Path(QStringLiteral("outside.jpg")), Image(QStringLiteral("link.jpg")));
    QFile::link(Text(QStringLiteral("archive")), Image(QStringLiteral("folder link")));
    before_ = Listing();

    prompts_.Answer(PromptAnswer::Yes);
    EXPECT_TRUE(DeleteAllTrackedStories(storyA_, QStringLiteral("Delete all"), scan_));
    // Deleting everything asks with the text alone, without a node caption.
    EXPECT_EQ(prompts_.Messages()[0].text, QStringLiteral("Delete all"));
    // Only regular files in the two folders go, link.jpg itself included. The sub-folder, the link
    // to it, the dot-named temporary copies and the file outside stay.
    EXPECT_EQ(Listing(), (QStringList{"./images", "./outside.jpg", "./texts", "images/.p.jpg.Xy12.tmp",
                                      "images/folder link", "texts/.d.xml.Ab12.tmp", "texts/archive"}));
    EXPECT_TRUE(QFile::exists(Text(QStringLiteral("archive/old.xml"))));
    EXPECT_EQ(scans_, 1);

    // Over empty folders it deletes nothing and still rebuilds the tree.
    prompts_.Answer(PromptAnswer::Yes);
    EXPECT_EQ(DeleteEveryTrackedFile(), 0);
    EXPECT_TRUE(DeleteAllTrackedStories(date_, QStringLiteral("Delete all"), scan_));
    EXPECT_EQ(scans_, 2);
}

TEST_F(TrackedFilesDeletionTest, UnsetFoldersAreNeverTheWorkingFolder) {
    const QString working = QDir::currentPath();
    // The working folder is the texts folder, so any deletion made relative to the current folder
    // would show in the listing.
    QDir::setCurrent(gTrackingTextsDirectory);
    gTrackingTextsDirectory.clear();
    gTrackingImagesDirectory.clear();
    EXPECT_EQ(DeleteEveryTrackedFile(), 0);
    EXPECT_EQ(DeleteTrackedFiles({{"a.xml"}, {}}), 0);
    // The working folder is restored before the listing is compared.
    QDir::setCurrent(working);
    EXPECT_EQ(Listing(), before_);
}

}  // namespace
}  // namespace qb
