#pragma once

namespace qb {

// The workflow windows, as the menus open them; each is one program-wide window.
void ShowWorkflowWindow();   // frmWorkflow, modal, no owner
void ShowReceiveWindow();    // frmReceive, modal, no owner
void ShowInterceptWindow();  // frmIntercept, modal, no owner
void ShowListLogsWindow();   // frmListLogs (the story's history), modal, no owner

}  // namespace qb
