#pragma once

class QFileDialog;

namespace qb {

// Qt's own file dialog opens its columns at widths measured on English samples, and its places
// (the computer, the home folder) at the width it last had: dates, sizes, type names and places
// written in other languages come out cut. From now on, whenever the dialog's list takes rows or
// their details, each column widens to what its header and rows need and the places to their
// names (the name column and the places up to a third of the screen), and the dialog widens by
// what they then lack, as far as the screen allows. What the user made wider stays; nothing ever
// narrows.
void FitFileDialogColumns(QFileDialog& dialog);

}  // namespace qb
