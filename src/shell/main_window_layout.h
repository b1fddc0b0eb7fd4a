#pragma once

namespace qb {

// Lays the main window out again: frames, splitters, story parts, tabs and view buttons.
void ResizeMainWindow();

// Places the story frame: mode 1 under the metadata frame, mode 2 over the whole work area.
void ResizeStoryFrame(int mode);

}  // namespace qb
