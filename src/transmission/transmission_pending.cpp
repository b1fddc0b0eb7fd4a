// The log browser is not built yet: it does not open for now.
#include "transmission/transmission_services.h"

namespace qb {

void ShowCheckLogsWindow() {}

}  // namespace qb
