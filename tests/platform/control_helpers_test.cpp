#include <gtest/gtest.h>

#include <QLabel>
#include <QTreeWidget>

#include "platform/colors/system_colors.h"
#include "platform/widgets/control_colors.h"
#include "platform/widgets/tree_nodes.h"

namespace qb {
namespace {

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
