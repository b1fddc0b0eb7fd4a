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

// Puts the current slot's text back into its part, or refuses: the position returns to
// where it was.
void RestoreOrRefuse(int previousPosition, const QString& refusal) {
    const int part = gUndoTextBox[gUndoPosition];
    if (part >= 0) {
        StoryUi().TextBox[part]->SetTextRTF(gUndoTextRTF[gUndoPosition]);
        return;
    }
    ShowStatusMessage(refusal, true);
    gUndoPosition = previousPosition;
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
    ClearStatusMessage();
    NormalizePosition();
    const int before = gUndoPosition;
    gUndoPosition = PreviousSlot(gUndoPosition);
    RestoreOrRefuse(before, gMsgUndoNotPossible);
}

void EditRedo() {
    ClearStatusMessage();
    NormalizePosition();
    const int before = gUndoPosition;
    gUndoPosition = NextSlot(gUndoPosition);
    RestoreOrRefuse(before, gMsgRedoNotPossible);
}

void ClearUndoRing() {
    gUndoTextBox.fill(-1);
    gUndoTextRTF.fill(QString());
    gUndoPosition = 1;
}

}  // namespace qb
