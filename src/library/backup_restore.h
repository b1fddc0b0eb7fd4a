#pragma once

#include <QString>
#include <optional>

namespace qb {

// Restores a previous version (Name.bml) as the story Name.xml beside it, for the File menu's
// Open and for the library and search windows. The user is asked first: whether to replace the
// story when it exists, else whether to open the backup. On Yes the backup takes the story's
// place in one atomic rename (a read-only story is not replaced), and a history entry of type
// "A" records the restore in it. A failed step is reported with the path and the reason; then
// nothing more happens. The path of the restored story, or nothing when the user said No or a
// step failed.
std::optional<QString> RestoreBackupStory(const QString& backupPath);

}  // namespace qb
