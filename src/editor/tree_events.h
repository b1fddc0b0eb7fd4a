#pragma once

namespace qb {

struct StoryControls;

// Connects the notes tree and the multiple-clipboard tree to their handlers (notes.h,
// multiple_clipboard.h): mouse, keys, and text dragged onto and out of them.
void ConnectNoteTreeEvents(StoryControls& story);
void ConnectClipboardTreeEvents(StoryControls& story);

}  // namespace qb
