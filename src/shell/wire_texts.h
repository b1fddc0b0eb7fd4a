#pragma once

namespace qb {

// Fills in what the Interface reader asks of the parts of the program above it (texts_hooks.h).
void WireTexts();

}  // namespace qb
