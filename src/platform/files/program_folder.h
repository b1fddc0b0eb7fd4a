#pragma once

#include <QString>

namespace qb {

// The folder that holds the program's own files ("beside the program"): the folder named by the
// environment variable QUILLBOX_HOME when it is set and not empty, else the executable's folder.
// Never ends with a separator (except the root folder "/").
QString ProgramFolder();

// A file or folder beside the program: ProgramFolder() + "/" + name.
QString ProgramFile(const QString& name);

}  // namespace qb
