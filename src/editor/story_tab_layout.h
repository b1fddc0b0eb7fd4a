#pragma once

namespace qb {

// Lays out the story frame for the normal view or, while the Tools toolbar's "Zoom" button is
// pressed, for the zoom view (the main text alone, in the zoom font).
void ArrangeTextBoxes();

}  // namespace qb
