#pragma once

#include <QString>

namespace qb {

// What the configuration loader shows in the message panel. Nothing while there is no main
// window, except that an error still beeps.

// Panel 1 of the status bar loses its text and picture.
void ClearMessagePanel();
// Panel 1 shows the text with the error picture; the computer beeps once.
void ShowConfigurationError(const QString& text);

}  // namespace qb
