#pragma once

class QMouseEvent;

namespace qb {

// The arguments Windows programs receive in their MouseDown, MouseUp and MouseMove events:
// button 1 left, 2 right, 4 middle (added up for the buttons held during a move), shift 1 Shift,
// 2 Ctrl, 4 Alt, and the position within the control in twips.
struct VbMouseArguments {
    int button;
    int shift;
    float x;
    float y;
};

VbMouseArguments VbMouseArgumentsOf(const QMouseEvent& event);

}  // namespace qb
