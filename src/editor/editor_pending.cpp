// The commands and handlers of the story text editor that are not built yet do nothing for now.
#include "editor/editor_services.h"
#include "editor/story_parts.h"

namespace qb {

void ShowSearchDialog(int& /*mode*/) {}

void AddNoteNode() {}
void ModifyNote() {}
void RemoveNote() {}

void CopyToMultipleClipboard(bool& /*flag*/) {}
void LoadMultipleClipboard() {}
void RemoveMultipleClipboardEntry() {}
void ShowNoteWindow() {}

void ApplyMetadataLock(bool& /*lock*/, bool& /*colour*/) {}
void UpdateMetadataSummary() {}
void InsertNote(bool& /*flag*/) {}

void TextBox_DblClick(int /*index*/) {}
void RemoveHighlight() {}

}  // namespace qb
