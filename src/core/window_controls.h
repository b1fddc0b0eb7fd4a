#pragma once

#include "core/window_display.h"
#include "core/window_menus.h"
#include "core/window_toolbars.h"

namespace qb {

// Whether the main window's controls exist: from the main window's construction to its
// destruction. Code that can run without a window (tests of one subsystem, the configuration
// reader, a window being taken down) asks before it reaches a control.
inline bool HasWindowControls() {
    return ControlRegistry<MenuControls>::Has();
}

}  // namespace qb
