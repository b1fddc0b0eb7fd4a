#pragma once

namespace qb {

struct AttachmentControls;

// The photo column beside the metadata panel: the number of images and of other files as
// captions, and the two "attached" pictures shown while their trees hold anything below the root.
void ShowAttachmentCounts(AttachmentControls& attachments);

}  // namespace qb
