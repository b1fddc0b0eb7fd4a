#pragma once

namespace qb {

// Fills in what the File commands ask of the parts above them (library_hooks.h).
void WireLibrary();

}  // namespace qb
