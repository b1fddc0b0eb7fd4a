#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace qb {

// Replaces a file by the given bytes so that a failure at any point leaves the old file as it
// was: the bytes go to a new file in the same folder, every write is checked, the new file is
// synced to the disk and closed, and only then renamed over the old one. A full disk, a failed
// sync or a failed rename remove the new file and report the reason; the old file is never
// touched then.
//
// A symbolic link keeps pointing where it did: the file it points to is replaced. A new file
// takes the permissions of the umask; a replaced file keeps the permission bits of the old one.
// Returns false with `error` (when given) set to the system's reason on failure.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// The same, and the old file becomes `previous` (replacing what was there) once the new file is
// in place: a failure at any step leaves the old file and `previous` as they were. Without an old
// file `previous` is left alone.
bool ReplaceFileKeepingPrevious(const QString& path, const QByteArray& bytes, const QString& previous,
                                QString* error = nullptr);

// Adds bytes at the end of a file that only grows (a log), making it when it is missing: what
// is there is never rewritten, so the cost of an append does not grow with the file. The bytes
// are synced to the disk before it returns; a failed write or sync cuts the file back to what it
// held, and removes it again when this call made it, so a failure leaves the folder as it was.
// Returns false with `error` set on failure.
bool AppendToFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// The steps of WriteFileAtomically (and of AppendToFile: Write and Sync) that a test can make
// fail as a full disk would.
enum class AtomicWriteStep { Write, Sync, Rename };

// Makes every following WriteFileAtomically fail at that step with "no space left on device",
// until called with std::nullopt. For tests of the callers' failure paths on any file system.
void FailAtomicWriteStepForTesting(std::optional<AtomicWriteStep> step);

}  // namespace qb
