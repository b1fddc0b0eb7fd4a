#pragma once

#include "editor/story_frame_layout.h"

namespace qb {

// Places the story frame in the window and lays out its inside (editor/story_frame_layout.h);
// ResizeTextSplit places what follows the splitter SizeBarVText.
void ResizeStoryFrame(int mode);
void ResizeTextSplit();

}  // namespace qb
