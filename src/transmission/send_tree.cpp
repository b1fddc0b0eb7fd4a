#include "transmission/send_tree.h"

#include <QPushButton>
#include <QTreeWidget>

#include "platform/widgets/tree_nodes.h"

namespace qb {

void ShowRemoveStoryState(QPushButton& remove, const QTreeWidget& tree) {
    // Remove takes the current node: it counts only while it is chosen too.
    const QTreeWidgetItem* node = tree.currentItem();
    remove.setEnabled(tree.isEnabledTo(tree.window()) && node && node->isSelected() && NodeTag(node) == kTagStory);
}

void FollowStoryChoice(QPushButton& remove, QTreeWidget& tree) {
    // The choice changes before the current node does when the user picks a node: both are heard.
    const auto follow = [&remove, &tree] { ShowRemoveStoryState(remove, tree); };
    QObject::connect(&tree, &QTreeWidget::itemSelectionChanged, &remove, follow);
    QObject::connect(&tree, &QTreeWidget::currentItemChanged, &remove, follow);
}

}  // namespace qb
