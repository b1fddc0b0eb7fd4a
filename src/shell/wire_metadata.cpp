/*
 * Lets the metadata panel's hook refresh the attachment counts shown through the attachments
 * panel's controls.
 */
#include "shell/wire_metadata.h"

#include "attachments/attachment_controls.h"
#include "attachments/attachment_counts.h"
#include "metadata/metadata_hooks.h"

namespace qb {

void WireMetadata() {
    MetadataHooks& hooks = metadataHooks();
    hooks.ShowAttachmentCounts = [] { ShowAttachmentCounts(AttachmentsUi()); };
}

}  // namespace qb
