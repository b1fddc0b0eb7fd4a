#pragma once

#include <QIcon>
#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

namespace qb {

// Tree nodes as the window's trees use them: each known by a key that is unique in its tree, and
// carrying a tag, a text of the program's own choosing.

// Adds a node under parent (at the top when parent is null) with that key, text and picture.
// Nothing is added, and null is returned, when the tree already holds a node with that key.
QTreeWidgetItem* AddTreeNode(QTreeWidget* tree, QTreeWidgetItem* parent, const QString& key,
                             const QString& text, const QIcon& picture = QIcon());

// The node with that key; null when there is none.
QTreeWidgetItem* FindTreeNode(const QTreeWidget* tree, const QString& key);

QString TreeNodeKey(const QTreeWidgetItem* node);
QString TreeNodeTag(const QTreeWidgetItem* node);
void SetTreeNodeTag(QTreeWidgetItem* node, const QString& tag);

}  // namespace qb
