// The switch between views and tool windows is not built yet: it does nothing for now.
#include "shell/view_switching.h"

namespace qb {

void ShowView(const QString& /*name*/) {}

}  // namespace qb
