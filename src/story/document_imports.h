#pragma once

#include <QString>
#include <optional>

namespace qb {

// New stories from documents written elsewhere (ImportRTFFile, ImportTextFile and
// ImportWordDocument in story_services.h): the editor is reset and the whole document goes into
// the main text in the user's font for it, left-aligned, keeping bold, italic, underline and
// colours; the story is unnamed and modified. Nothing in a document runs: RTF is read by our
// own reader (objects, fields and pictures skipped); a word-processor document is first turned
// into RTF by the office suite's headless converter, started with an argument list, in a private
// temporary folder, within a time limit. Without a converter the Word import reports "Word not
// installed" in the status bar and word-processor features are switched off; a file that is no
// word processor's document is refused, and a document the converter cannot read is reported:
// both leave the current story as it was.

// The word processors' documents the Word import gives the converter, told by their first bytes:
// a compound file (Word 97 to 2003 and older), a ZIP package holding a word processor's document
// (Word's "word/" parts, or an OpenDocument text), RTF, or an XML document whose root element is a
// word processor's (Word's XML document of 2003, a single-file OpenDocument text). The converter
// opens any other file as plain text: an empty file, random bytes or some other XML would become
// the story.
struct WordProcessorDocument {
    // The converter's import filter for the document, or "" where the converter's own detection
    // tells the document by its first bytes (compound files, packages, RTF). Its detection of an XML
    // document looks for the root's name in the file's first 4,000 bytes only: a document with a
    // longer head (a long declaration, comments, blanks), or with its root written another way than
    // it looks for, would be read as plain text and its markup become the story.
    QString inputFilter;
};
// The document at `path` as the converter is to read it; nothing for any other file.
std::optional<WordProcessorDocument> WordProcessorDocumentAt(const QString& path);
bool IsWordProcessorDocument(const QString& path);

// The converter program: the office suite's "soffice" (or "libreoffice") found on the PATH, or
// the program given to SetDocumentConverter. Nothing when there is none.
std::optional<QString> DocumentConverter();

// Uses `program` as the converter ("" searches the PATH again); returns the previous choice.
QString SetDocumentConverter(const QString& program);

// The file the converter makes of a document in `format`: the output's extension, optionally
// followed by ":" and the converter's filter name ("rtf", "docx", "txt:Text"). The converter reads
// the document with `inputFilter` when one is named, else with the filter its detection finds.
// Nothing when the converter fails, makes no file (a damaged document) or takes longer than
// timeoutMs.
std::optional<QByteArray> ConvertDocument(const QString& converter, const QString& document, const QString& format,
                                          int timeoutMs, const QString& inputFilter = QString());

// "Word not installed" in the status bar with the warning picture; the word-processor features
// (gWordAvailable, the "SpellChecker" button, mnuToolsSpellChecker) are off until the next start.
void SwitchOffWordProcessor();

}  // namespace qb
