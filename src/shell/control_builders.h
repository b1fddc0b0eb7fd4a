#pragma once

namespace qb {

class frmQuillbox;

// Each builds one area's controls into the main window, under the names the rest of the program
// uses, in their designed places.
void BuildStoryControls(frmQuillbox& window);
void BuildMetadataControls(frmQuillbox& window);
void BuildAttachmentControls(frmQuillbox& window);

}  // namespace qb
