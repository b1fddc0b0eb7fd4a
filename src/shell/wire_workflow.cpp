/*
 * Connects the workflow hooks to the shell: a received tracking message is shown over the main
 * window, and the tray icon is added, modified and removed through the tray functions.
 */
#include "shell/wire_workflow.h"

#include "shell/frm_quillbox.h"
#include "shell/tray_icon.h"
#include "tracking/frm_tracking_message.h"
#include "workflow/workflow_hooks.h"

namespace qb {

void WireWorkflow() {
    WorkflowHooks& hooks = workflowHooks();
    hooks.ShowReceivedMessage = [] { ShowReceivedTrackingMessage(&MainWindow()); };
    hooks.AddTrayIcon = AddTrayIcon;
    hooks.ModifyTrayIcon = ModifyTrayIcon;
    hooks.RemoveTrayIcon = RemoveTrayIcon;
}

}  // namespace qb
