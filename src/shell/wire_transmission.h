#pragma once

namespace qb {

// Fills in what the transmission windows ask of the main window (transmission_hooks.h).
void WireTransmission();

}  // namespace qb
