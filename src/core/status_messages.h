#pragma once

#include <QString>

namespace qb {

// The message panel of the main window's status bar, shared by every part of the program: a
// text, with the error picture beside it for errors and refusals. Commands that report there
// clear it first. Both do nothing while the main window does not exist.
void ShowStatusMessage(const QString& text, bool error = false);
void ClearStatusMessage();

// A refusal or failed check: the text with the error picture, and a beep.
void ShowStatusWarning(const QString& text);

}  // namespace qb
