/*
 * Moves a path into the home trash. The trash folder comes from the generic data location, and its
 * files/ and info/ sub-folders are made on demand. Names are tried as "name", "name.2", "name.3"
 * and so on, and each one is reserved by creating its .trashinfo exclusively before the item is
 * renamed into files/. A failed info write or a failed rename removes that info file and ends the
 * move with false; no further name is tried then.
 */
#include "platform/files/desktop_trash.h"

#include "platform/files/paths.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cstdio>

namespace qb {

namespace {

// Once every name up to this count is taken, the move fails with false.
constexpr int kMaxNameAttempts = 1000;

// "story.xml", then "story.2.xml", "story.3.xml", …
QString CandidateName(const QString& name, int attempt) {
    if (attempt == 1)
        return name;
    const qsizetype dot = name.lastIndexOf(u'.');
    // A name without a dot, or whose only dot leads, gets the number at the end: ".profile" at
    // attempt 2 is ".profile.2", while "story.xml" (dot at 5) is "story" + ".2" + ".xml".
    if (dot <= 0)
        return QStringLiteral("%1.%2").arg(name).arg(attempt);
    return QStringLiteral("%1.%2%3").arg(name.left(dot)).arg(attempt).arg(name.mid(dot));
}

QByteArray TrashInfo(const QString& originalPath) {
    // The path's UTF-8 bytes are percent-encoded with "/" kept, so "/home/a b" is written as
    // "/home/a%20b". The date is local time with no zone.
    return "[Trash Info]\nPath=" + originalPath.toUtf8().toPercentEncoding("/") + "\nDeletionDate=" +
           QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddThh:mm:ss")).toLatin1() + "\n";
}

bool MakeTrashFolders(const QString& trash) {
    // Checked before mkpath, so only a trash folder that this call creates is narrowed to
    // owner-only access.
    const bool existed = QFileInfo(trash).isDir();
    if (!QDir().mkpath(trash + QStringLiteral("/files")) || !QDir().mkpath(trash + QStringLiteral("/info")))
        return false;
    if (!existed)
        QFile::setPermissions(trash, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return true;
}

}  // namespace

QString DesktopTrashFolder() {
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return dataHome.isEmpty() ? QString() : dataHome + QStringLiteral("/Trash");
}

bool MoveToDesktopTrash(const QString& path) {
    const QFileInfo source(path);
    // A dangling link fails exists() but is still a link, so it can be trashed too.
    if (!source.exists() && !source.isSymLink())
        return false;
    const QString trash = DesktopTrashFolder();
    if (trash.isEmpty() || !MakeTrashFolders(trash))
        return false;

    const QString original = source.absoluteFilePath();
    for (int attempt = 1; attempt <= kMaxNameAttempts; ++attempt) {
        const QString name = CandidateName(FileNameOf(original), attempt);
        const QString target = trash + QStringLiteral("/files/") + name;
        // The info file, created exclusively, is what reserves the name.
        QFile info(trash + QStringLiteral("/info/") + name + QStringLiteral(".trashinfo"));
        // A name is skipped when files/ already holds it, even without an info file, or when its
        // info file already exists (NewOnly refuses to open it).
        if (QFileInfo::exists(target) || !info.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            continue;
        const bool written = info.write(TrashInfo(original)) >= 0 && info.flush();
        info.close();
        // The rename fails across file systems, and the item then stays where it was.
        if (written && std::rename(QFile::encodeName(original).constData(), QFile::encodeName(target).constData()) == 0)
            return true;
        info.remove();
        return false;
    }
    return false;
}

}  // namespace qb
