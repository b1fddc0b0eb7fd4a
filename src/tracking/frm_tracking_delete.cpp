// Deleting tracked stories, photos and files from the popup menu of the tracking tree.
#include "tracking/frm_tracking.h"

#include <QAction>

#include "core/globals.h"
#include "platform/widgets/control_props.h"
#include "tracking/tracked_files_deletion.h"

namespace qb {

void frmTracking::mnuPopupDeleteAllStories_Click() {
    DeleteAllTrackedStories(gNode, CaptionWithoutMnemonics(mnuPopupDeleteAllStories->text()), [this] { cmdUpdate_Click(); });
}

void frmTracking::mnuPopupDeleteStories_Click() {
    DeleteTrackedStoriesInside(gNode, CaptionWithoutMnemonics(mnuPopupDeleteStories->text()), [this] { cmdUpdate_Click(); });
}

}  // namespace qb
