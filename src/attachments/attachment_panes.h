#pragma once

#include <QString>
#include <QVector>
#include <optional>

class QLineEdit;
class QPixmap;
class QTreeWidget;
class QTreeWidgetItem;

namespace qb {

// What the image and other-file panes share: their trees' roots, the look of a slot's boxes,
// the story lock, the open dialog and the folder rule of both kinds of attachment.

// The root of an attachment tree ("I" or "F"), nullptr while the interface texts have not
// made it.
QTreeWidgetItem* TreeRoot(const QTreeWidget* tree);

// A node counts as the root when its text is the text of its tree's top node.
bool IsRootNode(const QTreeWidgetItem* node);

// "<label> [<count>]", the text of a root.
QString RootText(const QString& label, int count);

// Gives the node picture `picture` of its tree's picture list.
void SetNodePicture(QTreeWidgetItem* node, int picture);

// Selects the node (nullptr clears the selection).
void SelectNode(QTreeWidget* tree, QTreeWidgetItem* node);

// Removes the node with its children and selects a neighbour: the next node beside it, else the
// one before, else its parent (so the root comes back only when nothing is left under it).
// Returns what is then selected.
QTreeWidgetItem* RemoveNodeAndSelectNeighbour(QTreeWidget* tree, QTreeWidgetItem* node);

// The node of an attachment being added, shown while its file is chosen: under the root, keyed
// with the prefix and the root's next slot number, with the placeholder text and picture,
// selected and collapsed; gNode holds it. Nothing without a root.
struct PlaceholderNode {
    QTreeWidgetItem* root = nullptr;
    QTreeWidgetItem* node = nullptr;
    QTreeWidgetItem* selectedBefore = nullptr;
    int slot = 0;
};
std::optional<PlaceholderNode> AddPlaceholderNode(QTreeWidget* tree, const QString& keyPrefix, const QString& text,
                                                  int picture);
// A refused or cancelled add: the node goes and the selection is as it was.
void DropPlaceholderNode(QTreeWidget* tree, const PlaceholderNode& placeholder);

// The keys of both attachment trees, refused while the story is read-only: any key collapses the
// selected node and Delete removes it; Enter adds a file chosen in the open dialog.
void AttachmentTreeKeyDown(QTreeWidget* tree, int keyCode, void (*remove)());
void AttachmentTreeKeyPress(int keyAscii, void (*add)(QString&));

// A slot's caption, credit or description box: enabled on the window background, or disabled
// on the button face.
void SetSlotBoxState(QLineEdit* box, bool enabled);

// The story is read-only while its last part is locked: the attachment trees then refuse keys.
bool StoryIsLocked();

// The story type allows photos (gStoryTypeMaxImages is not 0; -1 means no limit).
bool ImagesAllowed();

// A file of that path exists (not a folder).
bool FileExists(const QString& path);

// The information line of the images frame: the file's path, then its size, which stays whole
// when the path is shortened to fit. A file that is not there leaves the line as it was.
void ShowFileInformation(const QString& path);

// The open dialog of both panes, through the main window's common dialog (CommonDialog1, shared
// with the story dialogs): starts in gDirImages, with the title and the filter of a common dialog
// ("Photo JPEG (…)|*.jpg;*.jpeg"); the chosen path, or nothing when cancelled.
std::optional<QString> ChooseAttachmentFile(const QString& title, const QString& commonDialogFilter);

// The folder of a chosen file becomes gDirImages. In workflow mode with the personal images
// folder rule on, that folder must contain the personal images folder (a text test, letter case
// aside); otherwise the user is told, the next dialog starts in the personal folder, and false
// comes back. An accepted folder is remembered in the INI file; fileName receives the file's
// name (the part after the last separator, "/" or "\").
bool AcceptAttachmentFolder(const QString& path, QString& fileName);

// Connects each box of a slot array not connected yet to its change handler, which receives
// the box's slot (its place in its array when it changes).
void ConnectSlotBoxes(QVector<QLineEdit*>& boxes, void (*handler)(int));

// Beep and an exclamation box "<message>: <path>".
void RefuseFile(const QString& message, const QString& path);

}  // namespace qb
