#pragma once

#include <QString>
#include <QStringList>

namespace qb {

// The last search texts of a search box, the most recent first: after a search for `text`
// (already trimmed) it comes first, once (texts compared exactly, case included); a text not yet
// in the list pushes out the oldest beyond `most`. An empty text leaves the list alone.
QStringList UpdateSearchHistory(QStringList history, const QString& text, int most = 10);

}  // namespace qb
