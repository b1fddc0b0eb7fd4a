/*
 * Searches a metadata tree in two passes over every node. The first pass closes and unmarks each
 * branch. The second pass marks and opens each node the caller's predicate accepts and opens up to
 * three ancestors above it. The first match is kept in the shared gNode2, opened all the way up
 * and scrolled into view.
 */
#include "metadata/tree_search.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "core/globals.h"
#include "metadata/publication_choice.h"
#include "core/shared_helpers.h"
#include "platform/widgets/tree_nodes.h"

namespace qb {

namespace {


// Without colour, a mark is bold alone; with colour, MarkNode and UnmarkNode decide how a node is
// marked.
void Mark(QTreeWidgetItem* node, bool marked, bool colour) {
    if (!colour) {
        SetNodeBold(node, marked);
    } else if (marked) {
        MarkNode(node);
    } else {
        UnmarkNode(node);
    }
}

void ExpandAncestors(QTreeWidgetItem* node, int levels) {
    // levels counts down per ancestor: 3 opens parent, grandparent and great-grandparent, and -1
    // never reaches 0, so it opens every ancestor up to the top.
    for (QTreeWidgetItem* up = node->parent(); up != nullptr && levels != 0; up = up->parent(), --levels)
        up->setExpanded(true);
}

}  // namespace

QTreeWidgetItem* SearchTree(QTreeWidget* tree, const QString& searchText,
                            const std::function<bool(const QTreeWidgetItem*)>& matches, bool colour) {
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        // Leaves are skipped here; a leaf that does not match is unmarked in the second pass.
        if ((*it)->childCount() == 0) continue;
        Mark(*it, false, colour);
        (*it)->setExpanded(false);
    }
    if (searchText.isEmpty()) {
        if (tree->topLevelItemCount() > 0) tree->topLevelItem(0)->setExpanded(true);
        return nullptr;
    }
    // Cleared first, so that a search with no match returns nullptr.
    gNode2 = nullptr;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        QTreeWidgetItem* node = *it;
        if (!matches(node)) {
            Mark(node, false, colour);
            continue;
        }
        if (gNode2 == nullptr) gNode2 = node;
        node->setExpanded(true);
        Mark(node, true, colour);
        ExpandAncestors(node, 3);
    }
    if (gNode2 != nullptr) {
        ExpandAncestors(gNode2, -1);
        tree->scrollToItem(gNode2);
    }
    return gNode2;
}

QString SearchWord(const QString& typed) {
    return TrimBlanks(typed).toUpper();
}

int TreeNodeCount(const QTreeWidget* tree) {
    int count = 0;
    // The iterator only takes a non-const tree, and counting does not change it.
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it) ++count;
    return count;
}

}  // namespace qb
