#pragma once

namespace qb {

// What the menus and toolbars ask of the story text editor. Every command acts on the current
// story part (gCurrentTextBox); arguments passed by reference may be read and changed.

// ---- Clipboard and undo ring ------------------------------------------------------------------
void EditUndo();
void EditRedo();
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

// ---- Services the story save calls ----------------------------------------------------------
void RemoveHighlight();        // takes the search highlighting off the story parts
void UpdateMetadataSummary();  // rebuilds the metadata summary and recounts the keywords

// ---- Multiple clipboard ---------------------------------------------------------------------------
void CopyToMultipleClipboard(bool& flag);
void LoadMultipleClipboard();
void RemoveMultipleClipboardEntry();
void ShowNoteWindow();  // frmNote, modal: a new multiple-clipboard entry

}  // namespace qb
