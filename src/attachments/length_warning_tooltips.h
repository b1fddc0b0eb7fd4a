#pragma once

#include <QString>

namespace qb {

// The tooltip of a length warning: "<part name>: <template>" with every "###" of the template
// replaced by the number of characters over or under the limit.
QString LengthWarningText(const QString& partName, const QString& messageTemplate, int characters);

// Characters over the maximum (too many) or under the minimum (too few) of part `part`; the
// last part counts the text room of the attached images as characters of its own.
int CharactersOverMaximum(int part);
int CharactersUnderMinimum(int part);

}  // namespace qb
