#include "platform/widgets/tree_nodes.h"

#include <QTreeWidget>
#include <QVariant>

namespace qb {

namespace {

constexpr int kKeyRole = Qt::UserRole + 1;
constexpr int kTagRole = Qt::UserRole + 2;
constexpr const char* kTagProperty = "Tag";

void Collect(QTreeWidgetItem* node, QList<QTreeWidgetItem*>& nodes) {
    nodes.append(node);
    for (int i = 0; i < node->childCount(); ++i)
        Collect(node->child(i), nodes);
}

}  // namespace

QString NodeKey(const QTreeWidgetItem& node) {
    return node.data(0, kKeyRole).toString();
}

void SetNodeKey(QTreeWidgetItem& node, const QString& key) {
    node.setData(0, kKeyRole, key);
}

QString NodeTag(const QTreeWidgetItem& node) {
    return node.data(0, kTagRole).toString();
}

void SetNodeTag(QTreeWidgetItem& node, const QString& tag) {
    node.setData(0, kTagRole, tag);
}

QList<QTreeWidgetItem*> AllNodes(const QTreeWidget& tree) {
    QList<QTreeWidgetItem*> nodes;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        Collect(tree.topLevelItem(i), nodes);
    return nodes;
}

QTreeWidgetItem* NodeWithKey(const QTreeWidget& tree, const QString& key) {
    for (QTreeWidgetItem* node : AllNodes(tree))
        if (NodeKey(*node) == key)
            return node;
    return nullptr;
}

QString ControlTag(const QObject& control) {
    return control.property(kTagProperty).toString();
}

void SetControlTag(QObject& control, const QString& tag) {
    control.setProperty(kTagProperty, tag);
}

}  // namespace qb
