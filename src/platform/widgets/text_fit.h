#pragma once

class QAbstractButton;
class QHeaderView;
class QLabel;
class QTreeView;
class QWidget;

namespace qb {

// Controls that hold a text take the size of their text, as auto-sized captions do: the widths of
// the window's design were drawn for a smaller system font than the desktop's.

// The label becomes as wide as its text (and higher when its text needs it), keeping the edge its
// alignment holds: the right edge of a right-aligned label, the centre of a centred one, else the
// left edge. A word-wrapped label keeps its width and takes the height its text needs there.
void FitLabelToText(QLabel& label);

// The height, in pixels, one line of the control's caption needs in its font.
int CaptionHeight(const QWidget& control);

// The width, in pixels, a check box, option or push button needs to show its whole caption (with
// the indicator, the icon and the style's margins), without the least width some styles give
// every push button.
int CaptionWidth(const QAbstractButton& button);

// The check box, option or button becomes as wide as its caption needs when it is narrower,
// keeping its left edge.
void WidenToCaption(QAbstractButton& button);

// Every shown column of the list's header becomes at least as wide as its caption, with the room
// of the sort mark when the header shows one. Wider columns (the user's or the design's) stay.
void WidenColumnsToCaptions(QHeaderView& header);

// The column becomes as wide as its rows need (check box, picture and text) when it is narrower,
// up to the width the list shows. A wider column (the user's or the design's) stays.
void WidenColumnToRows(QTreeView& list, int column);

}  // namespace qb
