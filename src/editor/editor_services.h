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

// ---- Multiple clipboard ---------------------------------------------------------------------------
void CopyToMultipleClipboard(bool& flag);
void LoadMultipleClipboard();
void RemoveMultipleClipboardEntry();
void ShowNoteWindow();  // frmNote, modal: the selected note (gEditingNote) or a new clipboard entry

// ---- What the main window runs at start-up and from its menus -------------------------------------
void ToggleParagraphMarks();                        // shows or hides the paragraph marks
void ApplyAutoTypography();                         // French typography over the whole story
void InsertNote(bool& flag);                        // a note over the selection, text gNoteText

// ---- Length status ------------------------------------------------------------------------------
// Shows the part's limits and count against the current story type, with its warnings.
void UpdateLengthStatus(int& part);

}  // namespace qb
