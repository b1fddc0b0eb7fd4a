#pragma once

#include <functional>

namespace qb {

// What the metadata panel asks of the parts of the program above it; the main window fills these
// in when it is built. An empty hook does nothing (a test of this folder alone).
struct MetadataHooks {
    // The photo column beside the panel shows the attachment counts (attachments/).
    std::function<void()> ShowAttachmentCounts;
};
MetadataHooks& metadataHooks();

void ShowAttachmentCounts();

}  // namespace qb
