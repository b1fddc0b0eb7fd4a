#pragma once

#include <QString>

class QTextDocument;

namespace qb {

// Gives every run of a rich-text document one font name and size, as a part's font is exchanged,
// while keeping what runs set for themselves: a raised run (character offset above 0, superscript)
// stays 3 points below the size and raised by the same offset.
inline constexpr double kRaisedRunReduction = 3.0;
void SetRunFonts(QTextDocument& document, const QString& name, double points);

}  // namespace qb
