// The story text editor is not built yet: its commands do nothing for now.
#include "editor/editor_services.h"

namespace qb {

void EditUndo() {}
void EditRedo() {}
void EditCut() {}
void EditCopy() {}
void EditPaste() {}

void ToggleBold() {}
void ToggleItalic() {}
void ToggleUnderline() {}
void ToggleSuperscript() {}
void ToggleInterTitle(int& /*level*/) {}
void ApplyQuestionsAnswersLayout() {}

void InsertCurrentDate() {}
void InsertCurrentTime() {}
void InsertNonBreakingSpaceMarker() {}

void ShowSearchDialog(int& /*mode*/) {}

void AddNoteNode() {}
void ModifyNote() {}
void RemoveNote() {}

void CopyToMultipleClipboard(bool& /*flag*/) {}
void LoadMultipleClipboard() {}
void RemoveMultipleClipboardEntry() {}
void ShowNoteWindow() {}

void InitializeStory() {}
void ApplyMetadataLock(bool& /*lock*/, bool& /*colour*/) {}
void UpdateMetadataSummary() {}
void ToggleParagraphMarks() {}
void ApplyAutoTypography() {}
void InsertNote(bool& /*flag*/) {}
void UpdateLengthStatus(int& /*part*/) {}
void RemoveHighlight() {}

}  // namespace qb
