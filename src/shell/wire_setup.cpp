#include "shell/wire_setup.h"

#include "setup/setup_hooks.h"
#include "shell/display_controls.h"
#include "shell/frm_quillbox.h"

namespace qb {

void WireSetup() {
    SetupHooks& hooks = setupHooks();
    hooks.ResizeStatusBarPanels = ResizeStatusBarPanels;
    hooks.RepaintMainWindow = [] { MainWindow().update(); };
}

}  // namespace qb
