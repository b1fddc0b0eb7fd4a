// The story files and library are not built yet: their commands do nothing for now.
#include "library/library_services.h"

namespace qb {

void CloseStory() {}
void OpenStoryFile() {}
void SaveStoryFile() {}
void SaveStoryFileAs() {}
void PrintStory() {}

void ShowMyStoriesWindow() {}
void ShowSearchStoriesWindow() {}

}  // namespace qb
