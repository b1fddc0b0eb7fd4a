#pragma once

#include <QString>

namespace qb {

// True when the text can name an XML element (an XML 1.0 Name: no blank, no leading digit …).
bool IsXmlName(const QString& name);

}  // namespace qb
