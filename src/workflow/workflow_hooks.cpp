/*
 * One program-wide hook table, created on first use and shared by every caller.
 */
#include "workflow/workflow_hooks.h"

namespace qb {

WorkflowHooks& workflowHooks() {
    static WorkflowHooks hooks;
    return hooks;
}

}  // namespace qb
