#pragma once

namespace qb {

// Sets how the C library's allocator keeps freed memory, once, at the start of the program before
// any window is made.
//
// Freed small blocks are merged with their free neighbours as they are freed rather than kept
// apart in the allocator's quick lists. Kept apart, they pile up by the hundred thousand while a
// configuration or a story builds and drops its trees and documents, and the next large block
// freed makes the allocator sort through all of them at once: in a configuration load that one
// sorting was a fifth of the time and grew faster than the file.
//
// Freed memory up to 64 MB stays with the program instead of going back to the system, and blocks
// up to 32 MB come from that memory rather than from pages mapped for them alone. Pages handed
// back cost dearly to touch again, most of all on a virtual machine: a configuration reload spent
// more than half its time faulting in afresh the pages the previous load had just released.
void SetUpAllocator();

}  // namespace qb
