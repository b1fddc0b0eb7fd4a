#include "platform/widgets/tree_nodes.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace qb {

namespace {
constexpr int kKeyRole = Qt::UserRole;
constexpr int kTagRole = Qt::UserRole + 1;
}  // namespace

QTreeWidgetItem* AddTreeNode(QTreeWidget* tree, QTreeWidgetItem* parent, const QString& key,
                             const QString& text, const QIcon& picture) {
    if (tree == nullptr || FindTreeNode(tree, key) != nullptr) return nullptr;
    auto* node = parent != nullptr ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
    node->setText(0, text);
    node->setIcon(0, picture);
    node->setData(0, kKeyRole, key);
    return node;
}

QTreeWidgetItem* FindTreeNode(const QTreeWidget* tree, const QString& key) {
    if (tree == nullptr) return nullptr;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it) {
        if (TreeNodeKey(*it) == key) return *it;
    }
    return nullptr;
}

QString TreeNodeKey(const QTreeWidgetItem* node) {
    return node != nullptr ? node->data(0, kKeyRole).toString() : QString();
}

QString TreeNodeTag(const QTreeWidgetItem* node) {
    return node != nullptr ? node->data(0, kTagRole).toString() : QString();
}

void SetTreeNodeTag(QTreeWidgetItem* node, const QString& tag) {
    if (node != nullptr) node->setData(0, kTagRole, tag);
}

}  // namespace qb
