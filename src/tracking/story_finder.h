#pragma once

#include <QString>

#include <optional>

namespace qb {

// The file named `fileName` (whole name, extension included, letter case ignored, no wildcard) in
// the folder tree under `root`: the files of a folder are compared before any of its sub-folders
// is entered, sub-folders are entered depth first in the order the file system lists them, and
// the walk stops at the first match. Folders whose names begin with "." are not entered, nor is
// a link to a folder, so that a link loop cannot keep the walk going; one folder is open at a
// time. std::nullopt when nothing matches or the name is empty.
std::optional<QString> FindStoryFile(const QString& root, const QString& fileName);

}  // namespace qb
