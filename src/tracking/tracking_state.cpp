/*
 * Holds the three tracking flags, sets them all false at start, and passes that same reset to
 * RegisterStateReset for later resets.
 */
#include "tracking/tracking_state.h"

#include "core/globals.h"

namespace qb {

bool gTrackingDisplayEditorial;
bool gTrackingDisplayLayout;
bool gTrackingAutomaticUpdate;

namespace {

void ResetTrackingState() {
    gTrackingDisplayEditorial = false;
    gTrackingDisplayLayout = false;
    gTrackingAutomaticUpdate = false;
}

[[maybe_unused]] const bool kStartValuesApplied = (ResetTrackingState(), RegisterStateReset(ResetTrackingState), true);

}  // namespace

}  // namespace qb
