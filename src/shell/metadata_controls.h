/*
 * Declares the metadata build step and an empty MetadataControls holder.
 */
#pragma once

namespace qb {

class frmQuillbox;

struct MetadataControls {
};

void BuildMetadataControls(frmQuillbox& window);

}  // namespace qb
