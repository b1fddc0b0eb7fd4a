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
void SetUpAllocator();

}  // namespace qb
