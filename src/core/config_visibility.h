#pragma once

namespace qb {

// Which optional fields and trees of the metadata the loaded configuration puts in use; the
// window layout shows, hides and arranges the panes by them.
extern bool gTaxonomyVisible;      // False: the taxonomy tree is in use
extern bool gKeywordsVisible;      // False: at least one keyword category is shown
extern bool gStatusVisible;        // False: the status field is in use
extern bool gCreationDateVisible;  // False: the creation date is shown
extern bool gLastSaveDateVisible;  // False: the last-save date is shown

void ResetConfigVisibility();

}  // namespace qb
