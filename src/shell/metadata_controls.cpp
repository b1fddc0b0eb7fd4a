/*
 * BuildMetadataControls takes the main window and leaves it unchanged.
 */
#include "shell/metadata_controls.h"

#include "shell/frm_quillbox.h"

namespace qb {

void BuildMetadataControls(frmQuillbox& window) {
    Q_UNUSED(window);
}

}  // namespace qb
