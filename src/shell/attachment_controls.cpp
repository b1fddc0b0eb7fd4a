#include "shell/attachment_controls.h"

#include "shell/frm_quillbox.h"

namespace qb {

void BuildAttachmentControls(frmQuillbox& window) {
    Q_UNUSED(window);
}

}  // namespace qb
