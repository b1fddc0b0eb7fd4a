#pragma once

#include <QList>

#include "platform/text/unicode_forms.h"

namespace qb {

class RichTextBox;

// The search highlight: a pure green highlight (colour-table entry "\red0\green255\blue0") that
// Search all and the word statistics put on occurrences of a text. It is a highlight and nothing
// else: the characters under it keep their own formatting, and taking it off leaves every other
// property (colours, inter-titles, note runs) as it was.

// Highlights the box's selection.
void PutSearchHighlight(RichTextBox& box);

// Highlights every occurrence of the box's text that starts at one of `starts` and holds no
// protected character, as one rewrite of the box's formatting (RichTextBox::RewriteFormatting);
// nothing changes when none qualifies. Returns how many were highlighted.
int PutSearchHighlight(RichTextBox& box, const QList<int>& starts, int length);
// The same for matches of their own lengths.
int PutSearchHighlight(RichTextBox& box, const QList<TextMatch>& matches);

// Takes the search highlight off every character of the box that is not protected, as one
// rewrite of its formatting; nothing changes when there is none. True when there was some.
bool TakeSearchHighlightOff(RichTextBox& box);

}  // namespace qb
