// The main window's layout is not built yet: it does nothing for now.
#include "shell/main_window_layout.h"

namespace qb {

void ResizeMainWindow() {}
void ResizeStoryFrame(int /*mode*/) {}

}  // namespace qb
