/*
 * Maps Windows-style attributes onto POSIX. Read-only is read and set on the write bits of the
 * mode through stat and chmod, hidden follows from a leading dot, and system is always false.
 */
#include "platform/files/file_attributes.h"

#include "platform/files/paths.h"

#include <QFile>
#include <sys/stat.h>

namespace qb {

namespace {

constexpr mode_t kWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;

bool ModeOf(const QString& path, mode_t& mode) {
    // stat follows symbolic links, so a link reports and changes the mode of its target.
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    mode = info.st_mode;
    return true;
}

}  // namespace

bool IsReadOnly(const QString& path) {
    mode_t mode = 0;
    return ModeOf(path, mode) && (mode & kWriteBits) == 0;
}

bool SetReadOnly(const QString& path, bool readOnly) {
    mode_t mode = 0;
    if (!ModeOf(path, mode))
        return false;
    // Keeps the permission bits, setuid, setgid and sticky included, and drops the file type. For
    // example, 0644 made read-only is 0444, and 0555 made writable is 0755.
    const mode_t permissions = mode & 07777;
    const mode_t changed = readOnly ? (permissions & ~kWriteBits) : (permissions | S_IWUSR);
    return ::chmod(QFile::encodeName(path).constData(), changed) == 0;
}

bool IsHidden(const QString& path) {
    const QString name = FileNameOf(path);
    return name.startsWith(u'.') && name != QStringLiteral(".") && name != QStringLiteral("..");
}

bool IsSystem(const QString&) {
    return false;
}

}  // namespace qb
