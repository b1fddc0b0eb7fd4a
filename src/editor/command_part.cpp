/*
 * Finds the part an editing command may change and records its undo state when the command ends.
 */
#include "editor/command_part.h"

#include "core/globals.h"
#include "editor/story_controls.h"
#include "editor/undo_ring.h"
#include "platform/richtext/rich_text_box.h"

namespace qb {

RichTextBox* EditablePart() {
    if (gCurrentTextBox < 0 || gCurrentTextBox >= kStoryPartCount)
        return nullptr;
    RichTextBox* part = StoryUi().TextBox[gCurrentTextBox];
    // Only a selection known to be unprotected counts; a protected or unknown state gives null.
    return part->SelProtected() == false ? part : nullptr;
}

void EndEditingCommand(bool modified) {
    // Even a copy, which passes false, records the part's undo state.
    SaveUndoState(gCurrentTextBox);
    if (modified)
        gStoryModified = true;
}

}  // namespace qb
