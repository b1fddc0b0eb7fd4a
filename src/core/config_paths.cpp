/*
 * Resolves a relative configured path against the program folder and keeps a trailing separator;
 * an empty or absolute value is returned unchanged.
 */
#include "core/config_paths.h"

#include <QDir>

#include "platform/files/paths.h"
#include "platform/files/program_folder.h"

namespace qb {

QString ConfiguredPath(const QString& value) {
    const QString native = NativePath(value);
    if (value.isEmpty() || QDir::isAbsolutePath(native))
        return value;
    QString resolved = QDir::cleanPath(JoinPath(ProgramFolder(), native));
    if (native.endsWith(u'/') && !resolved.endsWith(u'/'))
        resolved += u'/';
    return resolved;
}

}  // namespace qb
