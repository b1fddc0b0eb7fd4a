#pragma once

namespace qb {

// Lays out the story frame for the normal view or, while the Tools toolbar's "Zoom" button is
// pressed, for the zoom view (the main text alone, in the zoom font).
void ArrangeTextBoxes();

// The part's caption in bold or not. The bold caption is wider: it grows leftwards from the
// splitter, where it stays right-aligned, and the capitals picture moves along, so that the
// caption is neither cut nor covered.
void SetCaptionBold(int part, bool bold);

}  // namespace qb
