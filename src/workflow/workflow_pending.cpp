// The rest of the workflow is not built yet: its windows do not open for now.
#include "workflow/workflow_services.h"

namespace qb {

void ShowReceiveWindow() {}
void ShowInterceptWindow() {}

}  // namespace qb
