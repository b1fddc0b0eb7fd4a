#pragma once

#include <functional>

namespace qb {

// What the preferences window asks of the main window above it; the main window fills these in
// when it is built. An empty hook does nothing (a test of this folder alone).
struct SetupHooks {
    std::function<void()> ResizeStatusBarPanels;  // the date and time panels follow their preferences
    std::function<void()> RepaintMainWindow;
};
SetupHooks& setupHooks();

}  // namespace qb
