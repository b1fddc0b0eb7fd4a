#pragma once

namespace qb {

// The editor's share of a new story (InitializeStory runs them in its order).

// Every part emptied, unlocked and in its configured font, the scratch box emptied, the
// formatting buttons released and the typing state of quotation marks back to opening, the notes
// tree emptied, the undo ring cleared, the history emptied with its commands disabled, and
// nothing left found by a search or counted by the word statistics (through the StoryBegun hook).
void ResetStoryText();

// Out of the zoom view, and the saving, editing, inserting and formatting commands offered.
void OfferEditingCommands();

// The length and selection panels of the status bar emptied.
void ClearStoryStatusPanels();

}  // namespace qb
