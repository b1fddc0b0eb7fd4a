#pragma once

#include <QString>

namespace qb {

// Interface texts and messages from the configuration's Interface and Messages sections, each
// with its built-in default. ResetInterfaceTexts() restores the defaults.

extern QString gMsgNewStory;        // "New story": ends the main window's caption
extern bool gMetadataVisible;       // True: the metadata view is offered (Interface MetadataVisible)
extern bool gToolsSynonymsVisible;  // False: the synonyms tool is on (ToolsSynonyms Visible)

// Texts of the story editor's counters and length status.
extern QString gTxtTotalChars;        // "Total chars": before "=" and the story's character total
extern QString gTxtTooMuchChars;      // "too much chars: ###": ### the characters too many
extern QString gTxtNotEnoughChars;    // "missing ### chars": ### the characters missing
extern QString gTxtNewsWordCount;     // "": before a part's word count
extern QString gTxtNewsAllWordCount;  // "": before the story's word count
extern QString gMsgImagesCopyfit;     // "Total number of chars for photos"
extern QString gMsgImageLabel;        // "Photo"
extern QString gMsgUndoNotPossible;   // "Undo not possible"
extern QString gMsgRedoNotPossible;   // "Redo not possible"

void ResetInterfaceTexts();

}  // namespace qb
