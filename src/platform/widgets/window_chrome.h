#pragma once

class QWidget;

namespace qb {

// The look of borders and corners that some windows and controls take when they load.

// The border kinds a control can carry. They add up: asking for one never removes the other.
enum BorderEdge {
    kStaticEdge = 1,  // a thin flat line: what a flat border asks for
    kClientEdge = 2,  // a deeper sunken edge
};

// Gives the control a thin flat border (flat) or a sunken one, in addition to any border kind it
// was given before, and redraws it. A frame-based control (text box, tree) draws the edges as
// its frame; another control draws them with a rule of its style sheet, its other rules kept.
void SetFlatBorder(QWidget* control, bool flat);

// The border kinds given to the control so far (BorderEdge bits); 0 for none.
int BorderEdges(const QWidget* control);

// Rounds the corners of a window or control: only a rectangle 2 pixels inside its edges, with
// corners of 10 pixels' radius, is drawn and receives the mouse. The shape follows the target's
// later resizes.
void SetRoundedRegion(QWidget* target);

}  // namespace qb
