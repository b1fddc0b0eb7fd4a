#include "shell/toolbar_controls.h"

#include "shell/frm_quillbox.h"

namespace qb {

void BuildToolbars(frmQuillbox& window) {
    Q_UNUSED(window);
}

}  // namespace qb
