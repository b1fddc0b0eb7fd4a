#pragma once

namespace qb {

// Lays the main window out again: frames, splitters, story parts, tabs and view buttons.
void ResizeMainWindow();

}  // namespace qb
