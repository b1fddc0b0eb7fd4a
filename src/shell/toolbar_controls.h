#pragma once

namespace qb {

class frmQuillbox;

struct ToolbarControls {
};

void BuildToolbars(frmQuillbox& window);

}  // namespace qb
