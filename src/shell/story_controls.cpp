/*
 * BuildStoryControls takes the main window and leaves it as it is.
 */
#include "shell/story_controls.h"

#include "shell/frm_quillbox.h"

namespace qb {

void BuildStoryControls(frmQuillbox& window) {
    Q_UNUSED(window);
}

}  // namespace qb
