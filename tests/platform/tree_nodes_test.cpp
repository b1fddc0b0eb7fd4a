/*
 * Tests the helpers that put keyed items into a QTreeWidget. AddTreeNode refuses, returning
 * nullptr and adding nothing, a key already present anywhere in the tree, at any depth.
 * FindTreeNode matches keys exactly, including case. Every item also carries a separate tag string
 * that starts out empty.
 */
#include <gtest/gtest.h>

#include <QTreeWidget>

#include "platform/widgets/tree_nodes.h"

namespace qb {
namespace {

TEST(TreeNodes, AKeyIsUniqueInItsTreeAtEveryLevel) {
    QTreeWidget tree;
    QTreeWidgetItem* root = AddTreeNode(&tree, nullptr, QStringLiteral("I"), QStringLiteral("Images [0]"));
    ASSERT_NE(root, nullptr);
    QTreeWidgetItem* child = AddTreeNode(&tree, root, QStringLiteral("I1"), QStringLiteral("photo.jpg"));
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->parent(), root);

    // "I1" already exists one level down, so adding it again at the top level is refused.
    EXPECT_EQ(AddTreeNode(&tree, nullptr, QStringLiteral("I1"), QStringLiteral("again")), nullptr);
    EXPECT_EQ(AddTreeNode(&tree, root, QStringLiteral("I"), QStringLiteral("again")), nullptr);
    EXPECT_EQ(tree.topLevelItemCount(), 1);
    EXPECT_EQ(root->childCount(), 1);

    EXPECT_EQ(FindTreeNode(&tree, QStringLiteral("I1")), child);
    // A key differing only in case is not found.
    EXPECT_EQ(FindTreeNode(&tree, QStringLiteral("i1")), nullptr);  // keys compare exactly
    EXPECT_EQ(TreeNodeKey(child), QStringLiteral("I1"));

    EXPECT_TRUE(TreeNodeTag(root).isEmpty());
    SetTreeNodeTag(root, QStringLiteral("0"));
    EXPECT_EQ(TreeNodeTag(root), QStringLiteral("0"));
}

}  // namespace
}  // namespace qb
