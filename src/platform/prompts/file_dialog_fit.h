#pragma once

class QFileDialog;

namespace qb {

// Qt's own file dialog opens its columns at widths measured on English samples: dates, sizes and
// type names written in other languages come out cut. From now on, whenever the dialog's list
// takes rows or their details, each column widens to what its header and rows need (the name
// column up to a third of the screen), and the dialog widens by what its list then lacks, as far
// as the screen allows. Columns the user made wider stay; nothing ever narrows.
void FitFileDialogColumns(QFileDialog& dialog);

}  // namespace qb
