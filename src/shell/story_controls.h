/*
 * Declares the empty StoryControls type and BuildStoryControls, which takes the main window.
 */
#pragma once

namespace qb {

class frmQuillbox;

struct StoryControls {
};

void BuildStoryControls(frmQuillbox& window);

}  // namespace qb
