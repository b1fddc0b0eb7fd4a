#pragma once

namespace qb {

class frmQuillbox;

struct DisplayControls {
};

void BuildDisplayControls(frmQuillbox& window);

}  // namespace qb
