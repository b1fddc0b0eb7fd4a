#pragma once

#include "editor/story_controls.h"
#include "platform/widgets/control_registry.h"

namespace qb {

// The window a setup dialog is modal over: the main window once it is built, none before (a test
// of one window).
inline QWidget* DialogOwner() {
    return ControlRegistry<StoryControls>::Has() ? StoryWindow() : nullptr;
}

}  // namespace qb
