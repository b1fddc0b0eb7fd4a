#pragma once

namespace qb {

// What the main window asks of the story file reader and writer.

// Writes the story to gStoryFolder/gStoryFileName, which must name a file. Not automatic: tests the
// mandatory fields first, keeps the .bml previous version and the tracking copies as configured.
// A write clears gStoryModified; a refused or failed one leaves it set.
void WriteStoryXML(bool& automatic);
void LoadStoryXML();   // opens gOpenStoryPath into the editor
void ImportRTFFile();  // gOpenStoryPath, an RTF document, as a new story

}  // namespace qb
