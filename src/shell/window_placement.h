#pragma once

#include <QList>
#include <QRect>

#include "settings/preferences.h"
#include "settings/stored_window_placement.h"

namespace qb {

class frmQuillbox;

// The main window's place and its splitters, as the preferences file keeps them (twips).

// State, position and splitters from section MainWindow: a stored state 1 or 2 (minimised,
// maximised) is taken and the position ignored; with state 0 each stored value replaces the
// window's own (a width or height under one pixel excepted). Every value is taken into the
// screens' range before use. A splitter without a stored value goes to a third (SizeBarV) or a sixth of the
// client width.
void ApplyMainWindowPlacement(frmQuillbox& window, const MainWindowPlacement& placement);

// What the window stores when it unloads: its state, position and size as they are now, and the
// left edge of each splitter.
MainWindowPlacement CurrentMainWindowPlacement(const frmQuillbox& window);

}  // namespace qb
