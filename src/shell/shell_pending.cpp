// The main window's layout and the about box are not built yet: they do nothing for now.
#include "shell/main_window_layout.h"
#include "shell/menu_commands.h"

namespace qb {

void ResizeMainWindow() {}
void ResizeStoryFrame(int /*mode*/) {}
void ShowAboutWindow() {}

}  // namespace qb
