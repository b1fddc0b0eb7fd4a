#pragma once

namespace qb {

class frmQuillbox;

struct AttachmentControls {
};

void BuildAttachmentControls(frmQuillbox& window);

}  // namespace qb
