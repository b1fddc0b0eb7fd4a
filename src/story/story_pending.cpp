// The story file reader is not built yet: they do nothing for now.
#include "story/story_services.h"

namespace qb {

void LoadStoryXML() {}
void ImportRTFFile() {}

}  // namespace qb
