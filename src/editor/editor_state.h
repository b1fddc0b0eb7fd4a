#pragma once

// The state that every part of the story editor shares, beside what core/globals.h holds for
// the whole program (gCurrentTextBox, gStoryModified, gTextBoxLength, gTextBoxNoteChars).
// Defaults are in the comments; ResetEditorState() restores them all.

#include <QString>

#include <array>

#include "core/globals.h"

namespace qb {

// ---- Counts -------------------------------------------------------------------------------------
extern int gTotalCharCount;  // 0: sum of the parts' current counts, as of the last change event
extern std::array<int, kStoryPartCount> gParagraphMarkCount;  // 0: paragraph marks shown in part i

// ---- Typing and focus ---------------------------------------------------------------------------
extern bool gColorBreakSelected;  // False: recolour the next part 0 to 5 that takes the focus
extern int gLastKeyCode;          // 0: key code of the previous key typed in a part
extern bool gAltGrPressed;        // False: AltGr was pressed; the next typed character is mapped
extern int gQANextEntry;          // 0: interview entry the next Enter in the main text starts (0 question, 1 answer)
extern float mFramePressY;        // 0: twips, where the story frame was last pressed

// ---- Undo ring ----------------------------------------------------------------------------------
// Slots are numbered 1 to kUndoSlots (element 0 is not used). A slot whose part is -1 is empty.
inline constexpr int kUndoSlots = 100;
extern std::array<int, kUndoSlots + 1> gUndoTextBox;      // -1: part recorded in each slot
extern std::array<QString, kUndoSlots + 1> gUndoTextRTF;  // "": rich text recorded in each slot
extern int gUndoPosition;        // 0 (counts as 1): slot matching the text shown now
extern int gUndoLastTextBox;     // 0: part of the latest recording
extern int gUndoPendingTextBox;  // 0: part focused last and not recorded since; -1 none

// Restores every variable of this header to its built-in default.
void ResetEditorState();

}  // namespace qb
