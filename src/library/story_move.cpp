/*
 * Moves a story file, first by rename. When source and target are on different file systems, it
 * instead reads the whole file, writes it atomically at the target and then removes the source.
 * Each failure reports its reason through error when one is given.
 */
#include "library/story_move.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/files/atomic_write.h"

namespace qb {

bool MoveStoryFile(const QString& source, const QString& target, QString* error) {
    auto fail = [error](const QString& reason) {
        if (error != nullptr)
            *error = reason;
        return false;
    };
    if (std::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) == 0)
        return true;
    // Any rename failure other than a cross-device move ends the attempt; errno is turned into
    // text immediately, before another call can change it.
    if (errno != EXDEV)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly))
        return fail(input.errorString());
    const QByteArray bytes = input.readAll();
    if (input.error() != QFileDevice::NoError)
        return fail(input.errorString());
    input.close();
    QString reason;
    if (!WriteFileAtomically(target, bytes, &reason))
        return fail(reason);
    QFile moved(source);
    if (!moved.remove())
        return fail(moved.errorString());
    return true;
}

}  // namespace qb
