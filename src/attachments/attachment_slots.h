#pragma once

#include <QLineEdit>
#include <QString>
#include <QTreeWidgetItem>
#include <QVector>

#include "platform/widgets/tree_nodes.h"

namespace qb {

// The slot of an image or other-file node: the number after the key's first letter ("I3", "F0").
inline int SlotOf(const QTreeWidgetItem* node) {
    return NodeKey(node).mid(1).toInt();
}

// The text of a slot's box (caption, credit, description); empty for a slot that is not loaded.
inline QString SlotText(const QVector<QLineEdit*>& boxes, int slot) {
    return slot >= 0 && slot < boxes.size() && boxes[slot] != nullptr ? boxes[slot]->text() : QString();
}

}  // namespace qb
