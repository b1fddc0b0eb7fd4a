#pragma once

#include <functional>

namespace qb {

// What the setup windows ask of the main window above them; the main window fills these in
// when it is built. An empty hook does nothing (a test of this folder alone).
struct SetupHooks {
    std::function<void()> ResizeStatusBarPanels;  // the date and time panels follow their preferences
    std::function<void()> RepaintMainWindow;
    std::function<void()> ResizeMainWindow;  // the whole layout again, after another configuration
};
SetupHooks& setupHooks();

}  // namespace qb
