#pragma once

namespace qb {

class RichTextBox;

// The frame of the editing commands (formatting, clipboard, insertions). They act on the
// current part (gCurrentTextBox), whatever control called them, and refuse silently when there
// is none or when its selection holds a note, wholly or partly, or its caret stands in one.
RichTextBox* EditablePart();

// After a command's change: the part is recorded in the undo ring and, unless the command only
// copied, the story is modified.
void EndEditingCommand(bool modified = true);

}  // namespace qb
