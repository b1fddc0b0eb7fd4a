// The rest of the workflow is not built yet: its windows do not open for now.
#include "workflow/workflow_services.h"

namespace qb {

void ShowListLogsWindow() {}

int CheckWorkflowInbox() { return 0; }  // not built yet: nothing waits
void BlinkTrayIcon() {}

}  // namespace qb
