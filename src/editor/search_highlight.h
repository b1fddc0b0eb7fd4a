#pragma once

namespace qb {

class RichTextBox;

// The search highlight: a pure green highlight (colour-table entry "\red0\green255\blue0") that
// Search all and the word statistics put on occurrences of a text. It is a highlight and nothing
// else: the characters under it keep their own formatting, and taking it off leaves every other
// property (colours, inter-titles, note runs) as it was.

// Highlights the box's selection.
void PutSearchHighlight(RichTextBox& box);

// Takes the search highlight off every character of the box that is not protected. True when
// there was some.
bool TakeSearchHighlightOff(RichTextBox& box);

}  // namespace qb
