#pragma once

namespace qb {

// Fills in what the metadata panel asks of the parts of the program above it (metadata_hooks.h).
void WireMetadata();

}  // namespace qb
