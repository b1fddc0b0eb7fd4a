#pragma once

#include <QString>

namespace qb {

// What the main window and the other windows ask of the story file reader and writer.

// Writes the story to gStoryFolder/gStoryFileName, which must name a file. Not automatic: tests the
// mandatory fields first, keeps the .bml previous version and the tracking copies as configured.
// A write clears gStoryModified; a refused or failed one leaves it set.
void WriteStoryXML(bool& automatic);
// The same when the caller has just checked the file the save replaces (IsStoryFile, whose answer is
// `targetIsStory`), as Save As does before its question: the save takes that answer for the file at
// that path instead of reading the file once more.
void WriteStoryXML(bool& automatic, const QString& checkedTarget, bool targetIsStory);
void LoadStoryXML();   // opens gOpenStoryPath into the editor
void RecoverStoryText();  // the text of the damaged story gOpenStoryPath into the parts

// True when the file at path is one the story reader opens as a whole story: all of it parses, as
// the reader parses it (the same parse, without its tree), and its root is a Story this program
// wrote. Whatever follows the root's end tag and the parse accepts (blanks, comments, processing
// instructions, of any length) does not matter. A save replaces no other file: not a picture or an
// attached document, not another program's story, not a damaged one, wherever the damage lies.
// A file whose head shows no XML or another root is refused from that head alone, whatever its
// length; any other costs one linear pass over it, entities included, in memory about its size.
bool IsStoryFile(const QString& path);

// gOpenStoryPath as a new story: an RTF document, a plain-text file, a word-processor document.
void ImportRTFFile();
void ImportTextFile();
void ImportWordDocument();

// Appends the history entry gLogText of type logType to the stored story gLogStoryFile. False
// when the file could not be read or written again.
bool AddLogToStoryFile(QString& logType);

}  // namespace qb
