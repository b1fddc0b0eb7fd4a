#pragma once

namespace qb {

// Fills in what the preferences window asks of the main window (setup/setup_hooks.h).
void WireSetup();

}  // namespace qb
