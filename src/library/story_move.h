#pragma once

#include <QString>

namespace qb {

// Moves a story file (or any file) to target, replacing what is there, so that at no moment is
// there a half-written target or neither file: on one file system a single rename; across file
// systems a complete copy written beside the target and renamed over it, and only then the source
// deleted. False, with the reason in *error, when the target was not written; a source that
// could not be deleted after a complete copy is reported the same way (both files then remain).
bool MoveStoryFile(const QString& source, const QString& target, QString* error);

}  // namespace qb
