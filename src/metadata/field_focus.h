#pragma once

class QWidget;

namespace qb {

// A check that refuses to let the focus go puts it back into its control. While it does, the
// control being left on the way checks nothing: two refusing controls would otherwise hand the
// focus back and forth for ever.
void HoldFocus(QWidget* control);
bool HoldingFocus();

}  // namespace qb
