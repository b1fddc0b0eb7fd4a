#pragma once

namespace qb {

class frmQuillbox;

// Connects the notes tree and the multiple-clipboard tree to their handlers (notes.h,
// multiple_clipboard.h): mouse, keys, and text dragged onto and out of them.
void ConnectNoteTreeEvents(frmQuillbox& window);
void ConnectClipboardTreeEvents(frmQuillbox& window);

}  // namespace qb
