#pragma once

#include <QString>

class QObject;

namespace qb {

// The free text every control carries for the program's own use (its "tag"). Widgets, menu items
// and toolbar buttons all have one; it is "" until something is written into it.
QString Tag(const QObject* control);
void SetTag(QObject* control, const QString& tag);

}  // namespace qb
