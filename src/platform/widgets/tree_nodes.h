#pragma once

#include <QList>
#include <QString>

class QObject;
class QTreeWidget;
class QTreeWidgetItem;

namespace qb {

// What the tree-view control keeps on its nodes beside the text: a key (unique in the tree,
// "" for a node without one) and a tag. The node collection lists every node in the order the
// tree shows them when all are expanded, roots and children alike.
QString NodeKey(const QTreeWidgetItem& node);
void SetNodeKey(QTreeWidgetItem& node, const QString& key);
QString NodeTag(const QTreeWidgetItem& node);
void SetNodeTag(QTreeWidgetItem& node, const QString& tag);

QList<QTreeWidgetItem*> AllNodes(const QTreeWidget& tree);

// The node with that key; nullptr when none has it.
QTreeWidgetItem* NodeWithKey(const QTreeWidget& tree, const QString& key);

// The tag of a control (any widget or object): a text the program keeps on it.
QString ControlTag(const QObject& control);
void SetControlTag(QObject& control, const QString& tag);

}  // namespace qb
