#pragma once

#include <QString>

namespace qb {

// Stores a saved story file in the TextML tracking base; reports its own failures.
void StoreStoryInTextML(const QString& folder, const QString& fileName);

// The workflow windows, as the menus open them; each is one program-wide window.
void ShowWorkflowWindow();   // frmWorkflow, modal, no owner
void ShowReceiveWindow();    // frmReceive, modal, no owner
void ShowInterceptWindow();  // frmIntercept, modal, no owner
void ShowListLogsWindow();   // frmListLogs (the story's history), modal, no owner

// ---- Inbox poll -------------------------------------------------------------------------------
// The number of stories waiting for the user and the user's group (0 outside workflow mode); on the
// way shows the tray icon and starts Timer2 while stories wait, removes both when none do.
int CheckWorkflowInbox();
void BlinkTrayIcon();  // the next phase of the tray icon's picture

}  // namespace qb
