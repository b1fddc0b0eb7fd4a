/*
 * Tests the tracking tree helpers. They classify a node by its tag, fit a photo into a display
 * area, count what lies below a group node, and build that node's path and summary text. The group
 * tests build a real QTreeWidget through the fixture's Add helper, giving each node a fresh key, a
 * tag and an image index. The program's globals are reset before each group test, and the labels
 * are then set so the summary strings can be spelled out exactly.
 */
#include <gtest/gtest.h>

#include <QTreeWidget>

#include "core/globals.h"
#include "platform/widgets/tree_nodes.h"
#include "texts/interface_texts.h"
#include "tracking/tracked_node_details.h"

namespace qb {
namespace {

TEST(TrackedNodeKind, TheFirstLetterOfTheTagDecides) {
    const std::pair<QString, TrackingNodeKind> cases[] = {
        {"Sstory.xml", TrackingNodeKind::Story}, {"Iphoto.jpg", TrackingNodeKind::Photo},
        {"Fdoc.pdf", TrackingNodeKind::OtherFile}, {"R", TrackingNodeKind::Group},
        {"", TrackingNodeKind::Group},           {"story.xml", TrackingNodeKind::Group}};
    for (const auto& [tag, kind] : cases)
        EXPECT_EQ(KindOfTrackingTag(tag), kind) << tag.toStdString();
}

// Each expected size keeps the picture's proportions, scaled by the smaller of the two area ratios
// and never enlarged. For 1600x600 the ratios are 400/1600 = 0.25 and 300/600 = 0.5, so 0.25 gives
// 400x150. For 100x600 only the height ratio 0.5 applies, giving 50x300.
TEST(TrackedPhotoFit, APhotoFitsInsideTheAreaKeepingItsProportions) {
    const QSize area(400, 300);
    struct Case {
        const char* name;
        QSize picture;
        QSize shown;
    };
    const Case cases[] = {
        {"smaller: own size", {200, 100}, {200, 100}},
        {"exactly the area", {400, 300}, {400, 300}},
        {"twice as high: the area's height, half its width", {100, 600}, {50, 300}},
        {"too wide only: the area's width, not past it", {800, 200}, {400, 100}},
        {"too wide and too high", {1600, 600}, {400, 150}},
        {"no picture", {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QSize shown = FitPhotoInArea(c.picture, area);
        EXPECT_EQ(shown, c.shown);
        if (!c.picture.isEmpty()) {
            EXPECT_LE(shown.width(), area.width());
            EXPECT_LE(shown.height(), area.height());
        }
    }
}

class TrackedGroupTest : public ::testing::Test {
protected:
    // The state is reset first, so globals changed by an earlier test, such as gOtherFilesVisible,
    // cannot leak into the expected summaries.
    void SetUp() override {
        ResetProgramState();
        gMsgStoriesLabel = QStringLiteral("Stories");
        gTxtTrackingEditorialStatus = QStringLiteral("Editorial");
        gTxtTrackingLayoutStatus = QStringLiteral("Layout");
        gMsgImagesLabel = QStringLiteral("Photos");
        gTxtOtherFiles = QStringLiteral("Other files");
    }

    // keys_ is incremented before use, so keys start at 1 and are unique within one test. A null
    // parent puts the node at the top level.
    QTreeWidgetItem* Add(QTreeWidgetItem* parent, const QString& text, const QString& tag = QString(), int image = 0) {
        QTreeWidgetItem* node = AddNode(&tree_, parent, QString::number(++keys_), text);
        SetNodeTag(node, tag);
        SetNodeImage(node, image);
        return node;
    }

    QTreeWidget tree_;
    int keys_ = 0;
};

TEST_F(TrackedGroupTest, CountsAndPathOfAGroupNode) {
    QTreeWidgetItem* date = Add(nullptr, "[20260102] Friday", "R", 1);
    QTreeWidgetItem* publication = Add(date, "Daily", "", 2);
    QTreeWidgetItem* classification = Add(publication, "News", "", 3);
    QTreeWidgetItem* editorial = Add(classification, "[a.xml] A", "Sa.xml", 7);
    Add(editorial, "p1.jpg", "Ip1.jpg", 9);
    Add(editorial, "doc.pdf", "Fdoc.pdf", 11);
    QTreeWidgetItem* layout = Add(classification, "[b.xml]", "Sb.xml", 8);
    Add(layout, "p2.jpg", "Ip2.jpg", 9);
    QTreeWidgetItem* empty = Add(nullptr, "[] ", "R", 1);

    // The fields are, in order: stories, editorial, layout, photos and other files, as the summary
    // text shows. a.xml and b.xml are the two stories and differ only by image index 7 and 8,
    // giving one of each status. Counting from the date or from the classification gives the same
    // result, because everything sits under News.
    EXPECT_EQ(CountBelowTrackingNode(*date), (TrackingGroupCounts{2, 1, 1, 2, 1}));
    EXPECT_EQ(CountBelowTrackingNode(*classification), (TrackingGroupCounts{2, 1, 1, 2, 1}));
    EXPECT_EQ(CountBelowTrackingNode(*empty), TrackingGroupCounts{});
    // The path joins node texts with backslashes from the top level down, so a top-level node's
    // path is just its own text.
    EXPECT_EQ(TrackingNodePath(*classification), QStringLiteral("[20260102] Friday\\Daily\\News"));
    EXPECT_EQ(TrackingNodePath(*date), QStringLiteral("[20260102] Friday"));

    // With other files hidden, the summary drops its last line. The path always comes first, and
    // each line is separated by CR LF.
    gOtherFilesVisible = false;
    EXPECT_EQ(TrackingGroupSummary(TrackingNodePath(*publication), CountBelowTrackingNode(*publication)),
              QStringLiteral("[20260102] Friday\\Daily\r\nStories: 2\r\nEditorial: 1\r\nLayout: 1\r\nPhotos: 2"));
    gOtherFilesVisible = true;
    EXPECT_EQ(TrackingGroupSummary(QStringLiteral("x"), TrackingGroupCounts{}),
              QStringLiteral("x\r\nStories: 0\r\nEditorial: 0\r\nLayout: 0\r\nPhotos: 0\r\nOther files: 0"));
}

// Nodes exactly eight levels below the clicked one are counted, and anything deeper is not.
// Starting one level lower brings the ninth-level photo within reach, so the photo count goes from
// 1 to 2.
TEST_F(TrackedGroupTest, CountingStopsEightLevelsDownAndThePathAtFiveAncestors) {
    // A chain of group nodes: level 0 is the clicked node.
    QList<QTreeWidgetItem*> chain = {Add(nullptr, "L0")};
    for (int level = 1; level <= 7; ++level)
        chain.append(Add(chain.last(), QStringLiteral("L%1").arg(level)));
    Add(chain[7], "eighth", "Iin.jpg", 9);          // level 8: counted
    QTreeWidgetItem* story = Add(chain[7], "s", "Ss.xml", 7);  // level 8 too
    Add(story, "ninth", "Iout.jpg", 9);                     // level 9: not counted
    EXPECT_EQ(CountBelowTrackingNode(*chain[0]), (TrackingGroupCounts{1, 1, 0, 1, 0}));
    EXPECT_EQ(CountBelowTrackingNode(*chain[1]), (TrackingGroupCounts{1, 1, 0, 2, 0}));

    // Six ancestors: the path begins with the fifth.
    EXPECT_EQ(TrackingNodePath(*chain[6]), QStringLiteral("L1\\L2\\L3\\L4\\L5\\L6"));
    EXPECT_EQ(TrackingNodePath(*chain[5]), QStringLiteral("L0\\L1\\L2\\L3\\L4\\L5"));
}

}  // namespace
}  // namespace qb
