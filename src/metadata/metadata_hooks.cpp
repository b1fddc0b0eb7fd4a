/*
 * Keeps one set of hooks, built on first use, and calls the attachment-count hook only once it is
 * set.
 */
#include "metadata/metadata_hooks.h"

namespace qb {

MetadataHooks& metadataHooks() {
    static MetadataHooks hooks;
    return hooks;
}

void ShowAttachmentCounts() {
    if (metadataHooks().ShowAttachmentCounts)
        metadataHooks().ShowAttachmentCounts();
}

}  // namespace qb
