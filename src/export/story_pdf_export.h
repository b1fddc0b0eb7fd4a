#pragma once

#include <QString>

namespace qb {

struct LostCharacters;

// The state of the PDF export: the output path the File command sets, and the formatting of the
// run being written, as the last export left it.
extern QString gPDFExportPath;
extern bool gPDFTimes;    // the run's font is a Times face
extern bool gPDFBold;
extern bool gPDFItalic;
extern int gPDFFontSize;  // points
extern int gPDFFont;      // the writer's font number, 5 to 12

// The story in the editor as a PDF file at gPDFExportPath. The parts that hold more than blanks,
// without notes, with real no-break spaces, and the signature as a last paragraph are assembled in
// rtfDraft, which keeps them afterwards. The draft box lays them out at 500 points; each display
// line becomes a PDF line, each run of one size, family, weight and slant one text piece in the
// Helvetica or Times font of that style (A4, 50-point margins, leading 1.3 times the size; a page
// takes lines until they have moved down more than 750 points). The title is the first of parts
// 0 to 5 that is not empty; author, subject (the taxonomy) and keywords come from the metadata
// panel. False with the reason in *error when the file cannot be written; a file already there
// is then left as it was. *lost, when given, tells which characters the fonts could not show.
bool ExportStoryPDF(QString* error = nullptr, LostCharacters* lost = nullptr);

// True when the font name begins with "Times" (letter case counts).
bool IsTimesFont(const QString& fontName);

// gPDFFont from gPDFTimes, gPDFBold and gPDFItalic: Helvetica 5 to 8, Times 9 to 12, each as
// regular, italic, bold, bold italic.
void SelectPDFFont();

// The line spacing of a font size: 1.3 times the size, rounded half to even.
int PDFLeading(int fontSize);

}  // namespace qb
