#pragma once

#include <QString>

namespace qb {

// The tables of the workflow send, apart from its window.

// Where the photos and files of a story sent to an export destination go, by its export format:
// the story's export folder for the layout and native formats, the NewsML images folder when set
// and present, else the export images folder.
QString ExportItemFolder(const QString& exportFormat);

// Whether the story written for an export format is then stored in the TextML export base (the
// format's TextML flag and the user's preference; never for the layout and text formats).
bool StoresExportInTextML(const QString& exportFormat);

// Whether "Saved on TextML" may be claimed after a store: some format stores in TextML and the
// user's preference allows it.
bool TextMLExportOn();

// The name a sent story's source file takes in the tracking texts folder: the staged name
// without its last extension, then ".xml".
QString TrackingStoryName(const QString& stagedName);

// The history text of a send: short date, time, " - ", the author, " -> ", the destination.
QString SendHistoryText(const QString& author, const QString& destination);

// Renames the story file to its previous-version name (".bml" in place of the file's own
// extension) in one step, over an older file of that name. False when the name has no
// extension or the rename failed.
bool RenameToBml(const QString& storyFile);

}  // namespace qb
