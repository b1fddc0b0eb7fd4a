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
// installed" in the status bar and word-processor features are switched off.

// The converter program: the office suite's "soffice" (or "libreoffice") found on the PATH, or
// the program given to SetDocumentConverter. Nothing when there is none.
std::optional<QString> DocumentConverter();

// Uses `program` as the converter ("" searches the PATH again); returns the previous choice.
QString SetDocumentConverter(const QString& program);

// The RTF the converter makes of a document, or nothing when it fails or takes longer than
// timeoutMs.
std::optional<QByteArray> ConvertToRtf(const QString& converter, const QString& document, int timeoutMs);

// "Word not installed" in the status bar with the warning picture; the word-processor features
// (gWordAvailable, the "SpellChecker" button, mnuToolsSpellChecker) are off until the next start.
void SwitchOffWordProcessor();

}  // namespace qb
