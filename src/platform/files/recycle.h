#pragma once

#include <QString>

namespace qb {

class Prompts;

// Moves a file to the desktop trash (MoveToDesktopTrash). When the trash cannot take it (a
// file on another disk, no trash folder), the user is told so and asked whether to delete the
// file for good, No being the default; No keeps it. True when the file is gone.
bool RecycleFile(const QString& path, Prompts& prompts);

}  // namespace qb
