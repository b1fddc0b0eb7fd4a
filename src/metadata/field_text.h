#pragma once

#include <QString>

namespace qb {

// Blanks (spaces only) removed at both ends, as the metadata panel's checks read typed texts.
QString TrimBlanks(const QString& text);

}  // namespace qb
