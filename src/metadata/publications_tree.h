#pragma once

namespace qb {

// Rebuilds treePublications from the Publications section of the configuration file on disk, in
// the view gShowAllPublications selects. Failures are reported in the status bar; the tree is
// then empty.
void LoadPublications();

}  // namespace qb
