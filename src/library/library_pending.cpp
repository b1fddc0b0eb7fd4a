// The library and story search windows are not built yet: they do nothing for now.
#include "library/library_services.h"

namespace qb {

void ShowMyStoriesWindow() {}
void ShowSearchStoriesWindow() {}

}  // namespace qb
