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
// How many of the user's two workflow folders (login, group) hold stories: 0, 1 or 2, and 0 without
// a workflow root. While stories wait the tray icon blinks (Timer2) and the Receive command and
// button are enabled; when none do, all three stop. A message waiting in the login folder is
// shown instead and gives 0, leaving the icon and the command as they were.
int CheckWorkflowInbox();
void BlinkTrayIcon();  // the next phase of the tray icon's picture

}  // namespace qb
