#pragma once

namespace qb {

// Fills in what the configuration loader asks of the parts of the program above it
// (core/configuration_hooks.h): the workstation's identification, the texts, and what each
// section does to the controls of the folders that own them.
void WireCore();

}  // namespace qb
