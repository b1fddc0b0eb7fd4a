#pragma once

namespace qb {

// Fills in what the metadata panel asks of the parts above it (metadata/metadata_hooks.h).
void WireMetadata();

}  // namespace qb
