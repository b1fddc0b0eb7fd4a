#pragma once

#include <QString>

namespace qb {

// Saves the story in the main window to gStoryFolder/gStoryFileName. A manual save (automatic
// false) of a story that is not a cold one runs the mandatory-field checks first; an empty story
// and a read-only file are refused (a read-only file offers a save under another name). The new
// file is written whole to a temporary file beside the old one and only then takes its place;
// with backups on, a manual save keeps the old file as the .bml previous version. Tracking copies
// and the TextML tracking base follow. A refused or failed save writes nothing and leaves the
// story modified; a second save started while one runs is ignored. automatic is not changed.
void WriteStoryXML(bool& automatic);

}  // namespace qb
