// The commands and handlers of the story text editor that are not built yet do nothing for now.
#include "editor/editor_services.h"
#include "editor/story_parts.h"

namespace qb {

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

void ApplyAutoTypography() {}

void TextBox_KeyDown(int /*index*/, int& /*keyCode*/, int /*shift*/) {}
void TextBox_KeyPress(int /*index*/, int& /*keyAscii*/) {}
void TextBox_KeyUp(int /*index*/, int& /*keyCode*/, int /*shift*/) {}
void TextBox_Click(int /*index*/) {}
void TextBox_MouseDown(int /*index*/, int /*button*/, int /*shift*/, float /*x*/, float /*y*/) {}
void TextBox_SelChange(int /*index*/) {}

}  // namespace qb
