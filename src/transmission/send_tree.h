#pragma once

#include <QString>

class QPushButton;
class QTreeWidget;

namespace qb {

// Both send windows show the send list as a tree: a node for each staged story, with a child for
// each of its photos and attached files, told apart by their tags.
inline const QString kTagStory = QStringLiteral("S");
inline const QString kTagPhoto = QStringLiteral("I");
inline const QString kTagFile = QStringLiteral("F");

// Remove acts on the story chosen in the send tree: it is on only while a story there is chosen,
// and off while nothing is (the list empty, just read afresh, or its choice cleared), while a photo
// or a file is, and while the tree is out of use (the FTP window, connected). Off, it cannot answer
// a click with a request to choose a story.
void ShowRemoveStoryState(QPushButton& remove, const QTreeWidget& tree);

// Keeps `remove` following the choice in `tree` from now on.
void FollowStoryChoice(QPushButton& remove, QTreeWidget& tree);

}  // namespace qb
