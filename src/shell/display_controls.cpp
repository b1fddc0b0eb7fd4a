#include "shell/display_controls.h"

#include "shell/frm_quillbox.h"

namespace qb {

void BuildDisplayControls(frmQuillbox& window) {
    Q_UNUSED(window);
}

}  // namespace qb
