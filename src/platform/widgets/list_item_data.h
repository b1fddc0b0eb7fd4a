#pragma once

#include <QComboBox>
#include <QListWidget>

namespace qb {

// The 32-bit number a list or drop-down list keeps beside the text of each item (its "item
// data"), 0 until one is given. Items are counted from 0; an index outside the list reads 0 and
// writes nothing.
inline constexpr int kItemDataRole = Qt::UserRole;

inline int ItemData(const QComboBox* list, int index) {
    return list != nullptr ? list->itemData(index, kItemDataRole).toInt() : 0;
}

inline void SetItemData(QComboBox* list, int index, int value) {
    if (list != nullptr && index >= 0 && index < list->count()) list->setItemData(index, value, kItemDataRole);
}

inline int ItemData(const QListWidget* list, int index) {
    const QListWidgetItem* item = list != nullptr ? list->item(index) : nullptr;
    return item != nullptr ? item->data(kItemDataRole).toInt() : 0;
}

inline void SetItemData(QListWidget* list, int index, int value) {
    QListWidgetItem* item = list != nullptr ? list->item(index) : nullptr;
    if (item != nullptr) item->setData(kItemDataRole, value);
}

}  // namespace qb
