// The story tab layout of the text editor is not built yet: it does nothing for now.
#include "editor/story_tab_layout.h"

namespace qb {

void ArrangeTextBoxes() {}

}  // namespace qb
