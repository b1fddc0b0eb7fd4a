#pragma once

#include <QString>

namespace qb {

// The character an HTML named character reference stands for ("eacute" gives "é"), from the
// HTML 4 table; "" for a name the table does not hold. Names are case-sensitive.
QString HtmlEntityText(const QString& name);

}  // namespace qb
