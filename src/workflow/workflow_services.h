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

}  // namespace qb
