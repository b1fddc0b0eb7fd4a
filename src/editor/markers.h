#pragma once

#include <QChar>

namespace qb {

class RichTextBox;

// The non-breaking-space marker: a middle dot standing for a non-breaking space in the parts,
// written to the story file as a non-breaking space.
inline constexpr QChar kNonBreakingSpaceMarker = QChar(0x00B7);

// Puts the marker in place of the box's selection: grey (gColorMarkers) where the insertion
// colour is the text colour, and then back to the text colour for what follows; in the current
// colour elsewhere (an inter-title keeps its colour).
void InsertMarker(RichTextBox& box);

}  // namespace qb
