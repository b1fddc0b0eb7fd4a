#pragma once

#include <QList>

#include "core/window_menus.h"

class QAction;
class QString;

namespace qb {

class frmQuillbox;

// Builds the whole menu tree into the window, then connects every item to its command.
void BuildMenus(frmQuillbox& window);

// The menu items called name: the item itself, or the elements of an item array in index order.
// Empty for an unknown name. A menu's item is its menuAction().
QList<QAction*> MenuItemsNamed(const frmQuillbox& window, const QString& name);

// The index of an item array's element; -1 for an item of its own.
int MenuItemIndex(const QAction* item);

}  // namespace qb
