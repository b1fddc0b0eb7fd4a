#pragma once

#include <functional>

namespace qb {

// What the transmission windows ask of the main window; the main window fills these in when it is
// built. An empty hook does nothing (a test of this folder alone).
struct TransmissionHooks {
    // Makes the main window visible (after a first login it waited hidden).
    std::function<void()> ShowMainWindow;
    // Ends the program in order: its event loop stops and nothing more is started.
    std::function<void()> EndProgram;
};

TransmissionHooks& transmissionHooks();

}  // namespace qb
