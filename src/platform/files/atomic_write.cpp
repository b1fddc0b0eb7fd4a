#include "platform/files/atomic_write.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qb {

namespace {

constexpr int kNameAttempts = 100;
constexpr qsizetype kLargestWrite = qsizetype(1) << 30;

std::optional<AtomicWriteStep> gFailingStep;

bool Injected(AtomicWriteStep step) {
    if (gFailingStep != step)
        return false;
    errno = ENOSPC;
    return true;
}

QString SystemError(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}

// Where the bytes must end: through a symbolic link to the file it names.
QString ResolvedTarget(const QString& path) {
    const QFileInfo info(path);
    if (!info.isSymLink())
        return path;
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.symLinkTarget() : canonical;
}

// A new file beside the target, hidden and named so that no two writers meet; -1 on failure.
int CreateBeside(const QString& target, QByteArray& name) {
    const QFileInfo info(target);
    const QString prefix = info.absolutePath() + QStringLiteral("/.") + info.fileName() + QLatin1Char('.');
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        name = QFile::encodeName(prefix + QString::number(QRandomGenerator::global()->generate(), 36) +
                                 QStringLiteral(".tmp"));
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool WriteAll(int fd, const QByteArray& bytes) {
    if (Injected(AtomicWriteStep::Write))
        return false;
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(std::min(left, kLargestWrite)));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = ENOSPC;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

// The data reaches the disk before the name does, so that a crash after the rename cannot
// leave an empty file under the old name.
bool SyncAndClose(int fd) {
    const bool synced = !Injected(AtomicWriteStep::Sync) && ::fsync(fd) == 0;
    const int syncError = errno;
    const bool closed = ::close(fd) == 0;
    if (!synced)
        errno = syncError;
    return synced && closed;
}

// Makes the rename itself durable; a folder that cannot be synced still holds the new file.
void SyncFolderOf(const QByteArray& target) {
    const QByteArray folder = QFile::encodeName(QFileInfo(QFile::decodeName(target)).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// An existing file we may not write is not replaced, as opening it for writing would fail.
bool MayReplace(const QByteArray& target, struct stat& old, bool& exists) {
    exists = ::stat(target.constData(), &old) == 0;
    return !exists || ::access(target.constData(), W_OK) == 0;
}

}  // namespace

bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error) {
    const QByteArray target = QFile::encodeName(ResolvedTarget(path));
    QByteArray temporary;
    int fd = -1;
    const auto fail = [&](int code) {
        if (fd >= 0)
            ::close(fd);
        if (!temporary.isEmpty())
            ::unlink(temporary.constData());
        if (error)
            *error = SystemError(code);
        return false;
    };

    struct stat old {};
    bool exists = false;
    if (!MayReplace(target, old, exists))
        return fail(errno);
    fd = CreateBeside(QFile::decodeName(target), temporary);
    if (fd < 0) {
        const int code = errno;
        temporary.clear();
        return fail(code);
    }
    if (exists)
        ::fchmod(fd, old.st_mode & 07777);
    if (!WriteAll(fd, bytes))
        return fail(errno);
    const int closing = fd;
    fd = -1;
    if (!SyncAndClose(closing))
        return fail(errno);
    if (Injected(AtomicWriteStep::Rename) || ::rename(temporary.constData(), target.constData()) != 0)
        return fail(errno);
    SyncFolderOf(target);
    return true;
}

bool ReplaceFileKeepingPrevious(const QString& path, const QByteArray& bytes, const QString& previous,
                                QString* error) {
    const QString old = ResolvedTarget(path);
    if (!QFileInfo::exists(old))
        return WriteFileAtomically(path, bytes, error);
    // The old file under a hidden name beside its previous-version name: a second name for the
    // same file where the file system allows one, else a copy.
    const QFileInfo previousInfo(previous);
    const QString staged = previousInfo.absolutePath() + QStringLiteral("/.") + previousInfo.fileName();
    const QByteArray stagedName = QFile::encodeName(staged);
    ::unlink(stagedName.constData());
    if (::link(QFile::encodeName(old).constData(), stagedName.constData()) != 0) {
        QFile file(old);
        if (!file.open(QIODevice::ReadOnly)) {
            if (error)
                *error = file.errorString();
            return false;
        }
        const QByteArray oldBytes = file.readAll();
        if (file.error() != QFileDevice::NoError || !WriteFileAtomically(staged, oldBytes, error)) {
            if (error && error->isEmpty())
                *error = file.errorString();
            return false;
        }
    }
    if (!WriteFileAtomically(path, bytes, error)) {
        ::unlink(stagedName.constData());
        return false;
    }
    ::rename(stagedName.constData(), QFile::encodeName(previous).constData());
    return true;
}

namespace {

// Opens a log for appending; `created` tells whether this call made the file.
int OpenForAppend(const QByteArray& target, bool& created) {
    const int flags = O_WRONLY | O_APPEND | O_CLOEXEC;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        int fd = ::open(target.constData(), flags | O_CREAT | O_EXCL, 0666);
        if (fd >= 0) {
            created = true;
            return fd;
        }
        if (errno != EEXIST)
            return -1;
        fd = ::open(target.constData(), flags);
        if (fd >= 0 || errno != ENOENT) {
            created = false;
            return fd;
        }
        // Removed between the two calls: make it again.
    }
    return -1;
}

}  // namespace

bool AppendToFile(const QString& path, const QByteArray& bytes, QString* error) {
    const QByteArray target = QFile::encodeName(path);
    bool created = false;
    const int fd = OpenForAppend(target, created);
    if (fd < 0) {
        if (error)
            *error = SystemError(errno);
        return false;
    }
    struct stat before {};
    const bool sized = ::fstat(fd, &before) == 0;
    bool done = WriteAll(fd, bytes);
    if (done && (Injected(AtomicWriteStep::Sync) || ::fdatasync(fd) != 0))
        done = false;
    const int code = errno;
    if (!done && sized && !created)
        (void)::ftruncate(fd, before.st_size);
    const bool closed = ::close(fd) == 0;
    const int closeCode = errno;
    if (!done || !closed) {
        // A file this call made goes again: an empty log would read as one that holds a line.
        if (created)
            ::unlink(target.constData());
        if (error)
            *error = SystemError(done ? closeCode : code);
        return false;
    }
    if (created)
        SyncFolderOf(target);
    return true;
}

void FailAtomicWriteStepForTesting(std::optional<AtomicWriteStep> step) {
    gFailingStep = step;
}

}  // namespace qb
