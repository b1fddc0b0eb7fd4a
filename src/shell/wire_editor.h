#pragma once

namespace qb {

// Fills in what the story editor asks of the parts of the program above it (editor_hooks.h).
void WireEditor();

}  // namespace qb
