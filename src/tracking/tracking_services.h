#pragma once

namespace qb {

// The tracking window, as the Tools menu opens it.
void ShowTrackingWindow();  // frmTracking, modeless, no owner

}  // namespace qb
