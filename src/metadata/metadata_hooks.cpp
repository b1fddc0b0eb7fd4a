#include "metadata/metadata_hooks.h"

namespace qb {

MetadataHooks& metadataHooks() {
    static MetadataHooks hooks;
    return hooks;
}

}  // namespace qb
