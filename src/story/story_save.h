#pragma once

#include <QString>

namespace qb {

// Saves the story in the main window to gStoryFolder/gStoryFileName. A manual save (automatic
// false) of a story that is not a cold one runs the mandatory-field checks first; an empty story
// is refused, and so is a file that is read-only or that does not read back as a whole story
// (IsStoryFile, the reader's own parse and test, made once a save): that file is left as it is,
// and a save under another name is offered. The new file is written whole to a temporary file
// beside the old one and only then takes its place; with backups on, a manual save keeps the old
// file as the .bml previous version. Tracking copies and the TextML tracking base follow. A refused or failed save writes nothing and leaves the
// story modified; a second save started while one runs is ignored. automatic is not changed.
void WriteStoryXML(bool& automatic);

}  // namespace qb
