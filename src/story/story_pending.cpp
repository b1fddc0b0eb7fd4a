// The story file reader and writer are not built yet: they do nothing for now.
#include "story/story_services.h"

namespace qb {

void WriteStoryXML(bool& /*automatic*/) {}
void LoadStoryXML() {}
void ImportRTFFile() {}

}  // namespace qb
