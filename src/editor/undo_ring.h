#pragma once

namespace qb {

// One undo history for all seven story parts: a ring of kUndoSlots slots (editor_state.h), each
// holding a whole part's rich text and the part it belongs to. Commands record the part they
// changed; Undo and Redo put recorded texts back into their parts.

// Records the part's rich text unless it equals the current slot's and the part is the one
// recorded last. The slot after the new one is emptied, which cuts off the Redo side.
void SaveUndoState(int part);

// Whether the part's latest record, looking back from the current slot, holds its rich text as
// it is now.
bool UndoRingHoldsPartAsItIs(int part);

// Steps back (records the part focused last first) or forward through the ring to the next slot
// whose text changes its part, passing over slots that hold what their part shows already;
// refused with a message, the warning picture and a beep when an empty slot comes first.
void EditUndo();
void EditRedo();

// Empties every slot and goes back to slot 1: a new story, a note inserted or removed.
void ClearUndoRing();

}  // namespace qb
