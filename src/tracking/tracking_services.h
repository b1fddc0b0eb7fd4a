#pragma once

namespace qb {

// The tracking window, as the Tools menu opens it.
void ShowTrackingWindow();  // frmTracking, modeless, no owner
void UnloadTrackingWindow();  // closes frmTracking when it is open

}  // namespace qb
