#pragma once

namespace qb {

struct ImageLimits;

// The image side of a story type, which the metadata panel's story-type list hands over.

// Whether the story carries other files: more than the bare root in the other-files tree.
bool StoryHasOtherFiles();

// What a type's image limits do: while the images view is configured, whether it is offered
// (its tab, menu item, toolbar button and the image column) and, for a story without images,
// which picture of the image column stands for the rules; then the rules as the images frame's
// title.
void ApplyStoryTypeImages(const ImageLimits& limits);

}  // namespace qb
