#pragma once

#include "settings/preferences.h"

namespace qb {

class frmQuillbox;

// What the preferences read at start-up change on the main window: its place and splitters, the
// check marks of the lock and multiple-clipboard items, the keep-metadata box, the typography
// command, the margin colour, the tab key and fonts of the story parts. Also reloads the backup
// countdown and sets the French quotation state back to "open".
void ApplyStartupPreferences(frmQuillbox& window, const StartupPreferences& preferences);

// Flat borders on the trees, the display tabs and the single-line fields, rounded signature buttons.
void ApplyStartupBorders(frmQuillbox& window);

}  // namespace qb
