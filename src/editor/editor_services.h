#pragma once

// The editor procedures the rest of the program calls, each in the header of its behaviour.
#include "editor/length_status.h"     // IWYU pragma: export (UpdateLengthStatus)
#include "editor/new_story.h"         // IWYU pragma: export (InitializeStory)
#include "editor/paragraph_marks.h"   // IWYU pragma: export (ToggleParagraphMarks)
#include "editor/story_tab_layout.h"  // IWYU pragma: export (ArrangeTextBoxes)
#include "editor/undo_ring.h"         // IWYU pragma: export (SaveUndoState, EditUndo, EditRedo)

namespace qb {

// What the menus and toolbars ask of the story text editor. Every command acts on the current
// story part (gCurrentTextBox); arguments passed by reference may be read and changed.

// ---- Clipboard ---------------------------------------------------------------------------------
// Undo and Redo are in editor/undo_ring.h.
void EditCut();
void EditCopy();
void EditPaste();

// ---- Character formatting -----------------------------------------------------------------------
void ToggleBold();
void ToggleItalic();
void ToggleUnderline();
void ToggleSuperscript();
void ToggleInterTitle(int& level);  // level 0 to 2, main text only
void ApplyQuestionsAnswersLayout();

// ---- Insertions at the caret ------------------------------------------------------------------
void InsertCurrentDate();
void InsertCurrentTime();
void InsertNonBreakingSpaceMarker();

// ---- Find and replace -------------------------------------------------------------------------
void ShowSearchDialog(int& mode);  // 0 search, 1 replace

// ---- Notes --------------------------------------------------------------------------------------
void AddNoteNode();
void ModifyNote();
void RemoveNote();

// ---- Metadata summary and lock ------------------------------------------------------------------
void UpdateMetadataSummary();  // the summary tooltip, then the parts' length status
void ApplyMetadataLock(bool& lock, bool& recolourNodes);

// ---- Multiple clipboard ---------------------------------------------------------------------------
void CopyToMultipleClipboard(bool& flag);
void LoadMultipleClipboard();
void RemoveMultipleClipboardEntry();
void ShowNoteWindow();  // frmNote, modal: a new multiple-clipboard entry

}  // namespace qb
