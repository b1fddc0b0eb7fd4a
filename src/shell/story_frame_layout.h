#pragma once

#include "editor/story_frame_layout.h"

namespace qb {

struct MetadataControls;

// Places the story frame in the window and lays out its inside (editor/story_frame_layout.h);
// ResizeTextSplit places what follows the splitter SizeBarVText.
void ResizeStoryFrame(int mode);
void ResizeTextSplit();

// The metadata panel's controls that stand in the story frame's column.
StoryColumnWidgets MetadataColumn(MetadataControls& metadata);

}  // namespace qb
