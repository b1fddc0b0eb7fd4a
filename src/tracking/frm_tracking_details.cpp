// The details of the node clicked in the tracking tree and the order of its history.
#include "tracking/frm_tracking.h"

namespace qb {

void frmTracking::treeTracking_Click() {}

void frmTracking::TabStripLogs_Click() {}

}  // namespace qb
