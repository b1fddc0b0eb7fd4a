#pragma once

#include <QString>

namespace qb {

// The text on one line: each line break, whichever its form (CR LF, CR or LF), a blank.
QString OnOneLine(QString text);

}  // namespace qb
