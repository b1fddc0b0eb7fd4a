#pragma once

#include <QList>
#include <QString>
#include <QStringView>

class QBrush;
class QTreeWidget;
class QTreeWidgetItem;

namespace qb {

// Tree-view nodes as the program knows them: each node has a key that names it in its tree, a
// free tag text, and the number of its picture in the tree's picture list (0 for none). They are
// kept in the node's first column beside its text.

QString NodeKey(const QTreeWidgetItem* node);
QString NodeTag(const QTreeWidgetItem* node);
void SetNodeTag(QTreeWidgetItem* node, const QString& tag);
int NodeImage(const QTreeWidgetItem* node);
void SetNodeBold(QTreeWidgetItem* node, bool bold);  // only touches a node whose weight changes
void SetNodeImage(QTreeWidgetItem* node, int image);
void SetNodeForeground(QTreeWidgetItem* node, const QBrush& brush);  // the text colour

// Whether a node keeps its children sorted by text. Switching it on sorts them at once; switching
// it off leaves them in the order they stand.
bool NodeSorted(const QTreeWidgetItem* node);
void SetNodeSorted(QTreeWidgetItem* node, bool sorted);

// Adds a node as the last child of parent, or at the top level when parent is nullptr. Keys must
// be unique in a tree: the caller makes sure of it (with FindNode when the key may exist).
QTreeWidgetItem* AddNode(QTreeWidget* tree, QTreeWidgetItem* parent, const QString& key, const QString& text);

// A node made apart from any tree, for a branch built whole and then put in place with
// AttachNode: the tree then takes the branch in one insertion instead of one per node. A node
// can be expanded only once it is in its tree.
QTreeWidgetItem* NewNode(const QString& key, const QString& text);
void AttachNode(QTreeWidget* tree, QTreeWidgetItem* parent, QTreeWidgetItem* node);

// A tree filled again (a configuration reload) takes back the nodes of its last filling instead
// of freeing tens of thousands and making them again. A node is renewed into the node NewNode
// would make for a key and text, keeping its children, when only its text, key, tag, picture,
// icon and colour were ever written; otherwise a new node takes its place.

// The child at index of parent renewed for key and text, where it stands; otherwise (the child
// there cannot be renewed and is removed, or there is none) a new node apart from any tree, to be
// filled and then put in place with PlaceChild: its branch then reaches the tree in one insertion.
// The top level of a tree is the children of its invisible root item.
QTreeWidgetItem* RenewedChild(QTreeWidgetItem* parent, int index, QStringView key, const QString& text);
void PlaceChild(QTreeWidgetItem* parent, int index, QTreeWidgetItem* node);
// The view forgets which nodes were open, chosen and current, and where it was scrolled, as when
// its nodes are all removed: a tree about to be renewed reads as one built into an empty tree.
void ForgetViewState(QTreeWidget& tree);
// Removes the children of parent from count on.
void TrimChildren(QTreeWidgetItem* parent, int count);

// The node with that key (exact comparison) anywhere in the tree; nullptr when there is none.
// A walk through the tree: for occasional look-ups, not inside loops over the tree.
QTreeWidgetItem* FindNode(const QTreeWidget* tree, const QString& key);

// Every node of the tree in the order it shows them all expanded: roots and children alike.
QList<QTreeWidgetItem*> AllNodes(const QTreeWidget& tree);

// Removes, from the last to the first, the nodes without a key.
void RemoveUnkeyedNodes(QTreeWidget& tree);

}  // namespace qb
