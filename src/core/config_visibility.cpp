/*
 * Holds the five switches of the optional metadata fields and trees, and puts every one back to
 * False on reset.
 */
#include "core/config_visibility.h"

namespace qb {

bool gTaxonomyVisible = false;
bool gKeywordsVisible = false;
bool gStatusVisible = false;
bool gCreationDateVisible = false;
bool gLastSaveDateVisible = false;

void ResetConfigVisibility() {
    gTaxonomyVisible = false;
    gKeywordsVisible = false;
    gStatusVisible = false;
    gCreationDateVisible = false;
    gLastSaveDateVisible = false;
}

}  // namespace qb
