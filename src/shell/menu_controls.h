#pragma once

namespace qb {

class frmQuillbox;

struct MenuControls {
};

void BuildMenus(frmQuillbox& window);

}  // namespace qb
