#pragma once

#include <QString>

namespace qb {

// The metadata panel's refusals and checks report in the status bar's message panel: the
// warning picture, the text, and a beep. An operation that can warn clears the panel first.
void ShowStatusWarning(const QString& text);

// Blanks (spaces only) removed at both ends, as the panel's checks read typed texts.
QString TrimBlanks(const QString& text);

}  // namespace qb
