#pragma once

#include "platform/widgets/tree_nodes.h"

#include <QString>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace qb {

// Small control changes the story readers share.

// The background of a box or button, an OLE colour value (system colours resolved).
void SetBackColor(QWidget* control, qint32 colorValue);

// A signature button pressed (checked, white) or not (the information-background colour).
void SetSignatureButtonPressed(QPushButton* button, bool pressed);

// The root of one of the story's trees: the node keyed `key` that the new-story reset makes,
// or, when there is none, a new top-level node with that key and text.
QTreeWidgetItem* StoryTreeRoot(QTreeWidget* tree, const QString& key, const QString& text);

}  // namespace qb

#include <QVector>

namespace qb {

// The main window's caption for the story gStoryFileName: the product and version, the client
// when there is one, and the file name, separated by " - ".
void ShowStoryCaption();

// Every node of a tree in the order of its node list: each node, then its children.
QVector<QTreeWidgetItem*> NodeList(const QTreeWidget* tree);


}  // namespace qb
