#pragma once

#include <QStringList>

namespace qb {

// The statuses and genres of the Metadata section: the StatusItem and GenreItem records. Each is
// held in its list of the metadata panel (lstStatus, lstGenre: the display names) and, at the same
// index, in its array of formal names, the codes that story files and exports carry. The entry
// whose formal name is exactly "Usable" (status) or "Current" (genre) is selected as the default.
// Both are rebuilt from empty at each load.

inline const QString kDefaultStatusFormalName = QStringLiteral("Usable");
inline const QString kDefaultGenreFormalName = QStringLiteral("Current");

extern bool gStatusVisible;  // False: the status field is shown and belongs in the story file
extern bool gGenreVisible;   // False: the same for the genre
extern QStringList gStatusFormalNames;
extern QStringList gGenreFormalNames;

void ResetStatusSettings();

}  // namespace qb
