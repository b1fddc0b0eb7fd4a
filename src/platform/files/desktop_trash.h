#pragma once

#include <QString>

namespace qb {

// Moves a file or folder into the user's trash as the freedesktop.org Trash standard
// describes it ($XDG_DATA_HOME/Trash: the item under files/, a .trashinfo under info/ with its
// original path and deletion date), so the desktop's trash can show and restore it. Only the
// home trash is used: an item on another file system cannot be renamed there, and the move
// fails. False when nothing was moved.
//
// QFile::moveToTrash is not used: the Qt 6.4 one moves the item into a "files" folder of the
// current directory whenever the trash folder already exists.
bool MoveToDesktopTrash(const QString& path);

// The trash folder used: $XDG_DATA_HOME/Trash (~/.local/share/Trash by default).
QString DesktopTrashFolder();

}  // namespace qb
