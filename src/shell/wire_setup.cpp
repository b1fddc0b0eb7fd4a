/*
 * Connects the preferences window's hooks to the main window: resizing the status bar panels,
 * repainting the main window, and resizing it.
 */
#include "shell/wire_setup.h"

#include "setup/setup_hooks.h"
#include "shell/display_controls.h"
#include "shell/frm_quillbox.h"
#include "shell/main_window_layout.h"

namespace qb {

void WireSetup() {
    SetupHooks& hooks = setupHooks();
    hooks.ResizeStatusBarPanels = ResizeStatusBarPanels;
    hooks.RepaintMainWindow = [] { MainWindow().update(); };
    hooks.ResizeMainWindow = ResizeMainWindow;
}

}  // namespace qb
