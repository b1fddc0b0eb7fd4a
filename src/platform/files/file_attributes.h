#pragma once

#include <QString>

namespace qb {

// The attributes a Windows file carries, as this system reads them from a file's mode and name.

// No write bit (owner, group or others) in the file's mode. Judged by the bits, not by access():
// the program may run as root, for whom access() allows writing everything. False for a path
// that does not exist.
bool IsReadOnly(const QString& path);

// Read-only clears every write bit; writable sets the owner's write bit. False on failure.
bool SetReadOnly(const QString& path, bool readOnly);

// The name begins with "." (the names "." and ".." themselves excepted).
bool IsHidden(const QString& path);

// There are no system files here.
bool IsSystem(const QString& path);

}  // namespace qb
