#pragma once

#include <QPoint>
#include <QString>

class QTreeWidgetItem;

namespace qb {

// The multiple clipboard: the entries of the clipboard file shown in treeClipboard. The root
// (key "T") counts them; entry k (from 1) is a child holding the line in its tag, shown shortened,
// with " [Ctrl+Fk]" for the first six. gNode is the tree's pointed node.

// Entry k (from 1, in file order, whatever the tree's sorting), or nullptr.
QTreeWidgetItem* ClipboardEntryNode(int k);

// The path whose entries the tree shows: the file LoadMultipleClipboard read last ("" when it
// read none). Removing entries rewrites or deletes only that file.
QString LoadedClipboardPath();

// ---- Handlers of treeClipboard (positions in pixels of the tree's viewport) ---------------------
void treeClipboard_Click();
void treeClipboard_DblClick();
void treeClipboard_KeyDown(int& keyCode, int shift);
void treeClipboard_KeyPress(int& keyAscii);
void treeClipboard_MouseDown(int button, int shift, const QPoint& at);
void treeClipboard_MouseMove(int button, int shift, const QPoint& at);
// The text a drag from the tree carries; "" allows no drag (root, nothing pointed, locked story).
bool treeClipboard_OLEStartDrag(QString& text);
void treeClipboard_OLEDragDrop();
void treeClipboard_OLECompleteDrag();

}  // namespace qb
