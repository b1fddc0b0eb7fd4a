#pragma once

namespace qb {

// The tracking choices that outlive the tracking window: they stay as set for the rest of the
// run, and the window stores them in the preferences file at each change.
extern bool gTrackingDisplayEditorial;  // False: only stories in editorial status are shown
extern bool gTrackingDisplayLayout;     // False: only stories in layout status are shown
extern bool gTrackingAutomaticUpdate;   // False: the tree is built again each time the window is activated

}  // namespace qb
