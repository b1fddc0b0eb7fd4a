#pragma once

#include <QString>

#include <functional>

class QTreeWidget;
class QTreeWidgetItem;

namespace qb {

// The search of the metadata trees: every branch is closed and unmarked, then each matching node
// is marked, opened, and its parent, grandparent and great-grandparent opened; the first match is
// scrolled into view and kept in gNode2. An empty search text opens the first node only and
// returns nullptr. With colour, marks are bold on gColorInformations and other nodes go back to
// white; without it, marks are bold alone.
QTreeWidgetItem* SearchTree(QTreeWidget* tree, const QString& searchText,
                            const std::function<bool(const QTreeWidgetItem*)>& matches, bool colour);

// The search word as the searches compare it: blanks around removed, in upper case.
QString SearchWord(const QString& typed);

// Every node of the tree, the top ones included.
int TreeNodeCount(const QTreeWidget* tree);

}  // namespace qb
