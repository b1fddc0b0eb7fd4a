#pragma once

#include <QPoint>
#include <QString>

class QTreeWidgetItem;

namespace qb {

struct MetadataControls;

// The keywords tree: root "K", one node per category ("K"<n>, tag n), the story's keywords
// without key under their category, tagged with the category's n. A keyword still to be named
// carries the placeholder text gMsgNewKeyword. Leaving the tree or the label editor while one
// stands (or with a refused text) is refused once; left again, the unnamed keyword goes. In the
// label editor Return checks and keeps the text, Escape cancels the edit, and a new keyword with
// it.

// A keyword added last under its category, as the tree shows every keyword of the story (the
// user's and the story file's alike): the keyword picture, bold, highlighted as chosen. Its tag
// is the caller's to give.
QTreeWidgetItem* AddKeywordNode(QTreeWidgetItem* category, const QString& text);

// Enter and the popup's Add: a new placeholder under the selected category (or the selected
// keyword's category), open for its name.
void AddKeyword();
// Delete and the popup's Remove: the selected keyword goes; a category or the root stays.
void RemoveKeyword();

// The end of a keyword's label edit with its new text. Cancel refuses the text: a text already
// used in the category, an empty text, or a placeholder left in the tree (which then reopens).
void treeKeywords_AfterLabelEdit(bool& cancel, const QString& newString);
void treeKeywords_NodeClick(QTreeWidgetItem* node);
void treeKeywords_MouseDown(int button);
// Text dropped at a point of the tree's viewport.
void treeKeywords_OLEDragDrop(const QString& text, const QPoint& point);
// The focus is about to leave the tree: cancel keeps it, the first time, while a placeholder
// stands; the second time the placeholder goes instead.
void treeKeywords_Validate(bool& cancel);

void ConnectKeywordsTree(MetadataControls& metadata);

}  // namespace qb
