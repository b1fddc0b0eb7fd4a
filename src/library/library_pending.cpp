// The story search window is not built yet: it does nothing for now.
#include "library/library_services.h"

namespace qb {

void ShowSearchStoriesWindow() {}

}  // namespace qb
