#include "editor/undo_ring.h"

#include "editor/editor_state.h"
#include "editor/story_controls.h"
#include "platform/prompts/prompts.h"
#include "platform/richtext/rich_text_box.h"
#include "core/status_messages.h"
#include "texts/interface_texts.h"

namespace qb {

namespace {

int NextSlot(int slot) {
    return slot == kUndoSlots ? 1 : slot + 1;
}

int PreviousSlot(int slot) {
    return slot == 1 ? kUndoSlots : slot - 1;
}

// A position never set counts as the first slot.
void NormalizePosition() {
    if (gUndoPosition == 0)
        gUndoPosition = 1;
}

// Moves through the ring one slot at a time until a slot's text changes its part, and puts it
// back there: a slot recording what its part shows already (a part recorded after one command
// and before the next) would make a press that changes nothing. At an empty slot the press is
// refused with a message, the warning picture and a beep, and the position returns to where it
// was.
void StepAndRestore(int (*step)(int), const QString& refusal) {
    ClearStatusMessage();
    NormalizePosition();
    const int before = gUndoPosition;
    for (int moved = 0; moved < kUndoSlots; ++moved) {
        gUndoPosition = step(gUndoPosition);
        const int part = gUndoTextBox[gUndoPosition];
        if (part < 0)
            break;
        RichTextBox& box = *StoryUi().TextBox[part];
        if (box.TextRTF() != gUndoTextRTF[gUndoPosition]) {
            box.SetTextRTF(gUndoTextRTF[gUndoPosition]);
            return;
        }
    }
    ShowStatusMessage(refusal, true);
    gUndoPosition = before;
    AppPrompts().Beep();
}

}  // namespace

void SaveUndoState(int part) {
    NormalizePosition();
    const QString rtf = StoryUi().TextBox[part]->TextRTF();
    if (rtf == gUndoTextRTF[gUndoPosition] && part == gUndoLastTextBox)
        return;
    gUndoPosition = NextSlot(gUndoPosition);
    gUndoTextBox[gUndoPosition] = part;
    gUndoTextBox[NextSlot(gUndoPosition)] = -1;
    gUndoTextRTF[gUndoPosition] = rtf;
    gUndoLastTextBox = part;
}

bool UndoRingHoldsPartAsItIs(int part) {
    NormalizePosition();
    int slot = gUndoPosition;
    for (int seen = 0; seen < kUndoSlots && gUndoTextBox[slot] != -1; ++seen, slot = PreviousSlot(slot)) {
        if (gUndoTextBox[slot] == part)
            return gUndoTextRTF[slot] == StoryUi().TextBox[part]->TextRTF();
    }
    return false;
}

void EditUndo() {
    if (gUndoPendingTextBox != -1) {
        SaveUndoState(gUndoPendingTextBox);
        gUndoPendingTextBox = -1;
    }
    StepAndRestore(PreviousSlot, gMsgUndoNotPossible);
}

void EditRedo() {
    StepAndRestore(NextSlot, gMsgRedoNotPossible);
}

void ClearUndoRing() {
    gUndoTextBox.fill(-1);
    gUndoTextRTF.fill(QString());
    gUndoPosition = 1;
}

}  // namespace qb
