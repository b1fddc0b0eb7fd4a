#pragma once

class QWidget;

namespace qb {

// The window the story's controls stand in: its title names the story, and its cursor shows
// that a story is being read or imported. Only while the story controls are registered.
QWidget* StoryWindow();

}  // namespace qb
