#include <gtest/gtest.h>

#include <QLabel>
#include <QTreeWidget>

#include "platform/colors/system_colors.h"
#include "platform/screen/twips.h"
#include "platform/screen/twips_geometry.h"
#include "platform/widgets/control_colors.h"
#include "platform/widgets/tree_nodes.h"

namespace qb {
namespace {

TEST(TwipsGeometry, GivesBackTheTwipsSetUntilTheControlMovesOtherwise) {
    QWidget parent;
    QLabel control(&parent);
    SetGeometryTwips(control, {1001, 250, 7, 333});  // none of these is a whole number of pixels
    const TwipsRect kept = GeometryTwips(control);
    EXPECT_EQ(kept.left, 1001);
    EXPECT_EQ(kept.top, 250);
    EXPECT_EQ(kept.width, 7);
    EXPECT_EQ(kept.height, 333);
    SetTopTwips(control, 260);
    EXPECT_EQ(LeftTwips(control), 1001);
    EXPECT_EQ(TopTwips(control), 260);

    control.move(10, 20);  // moved by other means: read from the pixels
    EXPECT_EQ(LeftTwips(control), PixelsToTwips(10, Qt::Horizontal));
    EXPECT_EQ(TopTwips(control), PixelsToTwips(20, Qt::Vertical));
}

TEST(ControlColors, KeepTheStoredValueAndPaintTheControl) {
    QLabel label;
    EXPECT_EQ(BackColor(label), SystemColorValue(5));
    EXPECT_EQ(ForeColor(label), SystemColorValue(18));
    SetForeColor(label, RGB(255, 0, 0));
    EXPECT_EQ(ForeColor(label), RGB(255, 0, 0));
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(255, 0, 0));
    SetBackColor(label, SystemColorValue(15));
    EXPECT_EQ(BackColor(label), SystemColorValue(15));  // the system colour keeps its number
    EXPECT_EQ(label.palette().color(QPalette::Window), SystemColor(15));
}

TEST(TreeNodes, KeysTagsAndTheNodeCollectionInShownOrder) {
    QTreeWidget tree;
    auto* root = new QTreeWidgetItem(&tree, {QStringLiteral("root")});
    auto* child = new QTreeWidgetItem(root, {QStringLiteral("child")});
    auto* grandChild = new QTreeWidgetItem(child, {QStringLiteral("grandchild")});
    auto* second = new QTreeWidgetItem(&tree, {QStringLiteral("second")});
    SetNodeKey(*child, QStringLiteral("C1"));
    SetNodeTag(*child, QStringLiteral("7"));
    EXPECT_EQ(AllNodes(tree), (QList<QTreeWidgetItem*>{root, child, grandChild, second}));
    EXPECT_EQ(NodeWithKey(tree, QStringLiteral("C1")), child);
    EXPECT_EQ(NodeWithKey(tree, QStringLiteral("c1")), nullptr);
    EXPECT_EQ(NodeTag(*child), QStringLiteral("7"));
    EXPECT_TRUE(NodeKey(*root).isEmpty());

    QLabel label;
    EXPECT_TRUE(ControlTag(label).isEmpty());
    SetControlTag(label, QStringLiteral("invisible"));
    EXPECT_EQ(ControlTag(label), QStringLiteral("invisible"));
}

}  // namespace
}  // namespace qb
