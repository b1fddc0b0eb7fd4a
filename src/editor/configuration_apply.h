#pragma once

namespace qb {

// What the Story section of a configuration load does to the story frame, from gStorySection.
// Each does nothing while there is no main window.

// Each configured part takes its caption and height; a part hidden by the configuration is hidden
// with its labels and barred ("invisible" in its tag); a part an earlier load hid and this one
// does not is given back its captions and its height.
void ApplyStoryPartsConfiguration();

// The notes tree's tooltip, visibility and root ("N1", counting the story's notes; an earlier
// root stays with its notes), and the caption of the story parts' "add note" item.
void ApplyNotesConfiguration();

}  // namespace qb
