#pragma once

#include <QString>
#include <optional>

namespace qb {

// Paths inside the program are native ("/"). A path read from a configuration, a story or a file
// written on another workstation may hold Windows separators; NativePath turns each "\" into "/"
// and changes nothing else.
QString NativePath(const QString& path);

// The part after the last separator, "/" or "\" (the whole text when there is none; "" when the
// path ends with a separator).
QString FileNameOf(const QString& path);

// The part before the last separator, "/" or "\", without it; "/" for a file in the root folder,
// "" when the path holds no separator.
QString FolderOf(const QString& path);

// folder + "/" + name, without doubling a separator that ends the folder.
QString JoinPath(const QString& folder, const QString& name);

// The path made absolute and canonical: symbolic links and "." / ".." resolved by the file
// system. The part of the path that does not exist yet is appended to the canonical form of its
// nearest existing parent ("..", "." in that part resolved by name). Empty for an empty path.
QString CanonicalPath(const QString& path);

// True when `path` lies strictly below `folder` (the folder itself is not inside itself), both
// judged after CanonicalPath and compared component by component: "/a/bc" is not inside "/a/b",
// and a symbolic link inside the folder that points elsewhere leads outside.
bool IsInsideFolder(const QString& path, const QString& folder);

// The path in `folder` for a file name taken from outside data (a stored or received file, a user
// name, a message value). The name is reduced to its base name (either separator); "", "." and
// "..", names holding a NUL character, and names whose path would resolve outside the folder (a
// symbolic link already there) are refused with std::nullopt.
std::optional<QString> SafeChildPath(const QString& folder, const QString& untrustedName);

}  // namespace qb
