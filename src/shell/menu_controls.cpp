#include "shell/menu_controls.h"

#include "shell/frm_quillbox.h"

namespace qb {

void BuildMenus(frmQuillbox& window) {
    Q_UNUSED(window);
}

}  // namespace qb
