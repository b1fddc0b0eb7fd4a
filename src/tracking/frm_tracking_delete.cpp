// Deleting tracked stories, photos and files from the popup menu of the tracking tree.
#include "tracking/frm_tracking.h"

namespace qb {

void frmTracking::mnuPopupDeleteAllStories_Click() {}

void frmTracking::mnuPopupDeleteStories_Click() {}

}  // namespace qb
