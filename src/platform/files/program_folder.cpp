/*
 * Locates the program's own files in the QUILLBOX_HOME folder or the executable's folder, turned
 * to "/" separators and cleaned so no trailing separator remains.
 */
#include "platform/files/program_folder.h"

#include "platform/files/paths.h"

#include <QCoreApplication>
#include <QDir>

namespace qb {

QString ProgramFolder() {
    const QString home = qEnvironmentVariable("QUILLBOX_HOME");
    const QString folder = home.isEmpty() ? QCoreApplication::applicationDirPath() : home;
    return QDir::cleanPath(NativePath(folder));
}

QString ProgramFile(const QString& name) {
    return JoinPath(ProgramFolder(), name);
}

}  // namespace qb
