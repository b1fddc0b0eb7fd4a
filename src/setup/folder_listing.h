#pragma once

#include <QString>
#include <QStringList>

namespace qb {

// The names of the regular files of a folder that are not hidden (a name beginning with "."),
// a link counting as the file it points to; empty for a missing folder.
QStringList VisibleFileNames(const QString& folder);

// Names in the order of the setup windows' sorted lists: alphabetical, letter case aside.
void SortAsListed(QStringList& names);

}  // namespace qb
