// Tracking is not built yet: its window does not open for now.
#include "tracking/tracking_services.h"

namespace qb {

void ShowTrackingWindow() {}
void UnloadTrackingWindow() {}

}  // namespace qb
