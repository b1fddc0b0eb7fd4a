#pragma once

namespace qb {

// Fills in what the story's reading and saving ask of the parts above them (story_hooks.h).
void WireStory();

}  // namespace qb
