#pragma once

namespace qb {

// Fills in what the inbox poll asks of the parts above it (workflow_hooks.h).
void WireWorkflow();

}  // namespace qb
