#pragma once

#include <QStringList>

#include <optional>

namespace qb {

// The statuses and genres of the Metadata section: the StatusItem and GenreItem records. Each is
// held as its display names (gStatusChoices, gGenreChoices, which the metadata panel shows in
// lstStatus and lstGenre) and, at the same index, in its array of formal names, the codes that
// story files and exports carry. The entry
// whose formal name is exactly "Usable" (status) or "Current" (genre) is selected as the default.
// Both are rebuilt from empty at each load.

inline const QString kDefaultStatusFormalName = QStringLiteral("Usable");
inline const QString kDefaultGenreFormalName = QStringLiteral("Current");

extern bool gStatusVisible;  // False: the status field is shown and belongs in the story file
extern bool gGenreVisible;   // False: the same for the genre
extern QStringList gStatusFormalNames;
extern QStringList gGenreFormalNames;

// What the last load's Status or Genre element asks of its list and caption: nothing when the
// element is absent (the list is only emptied).
struct ChoiceListEntries {
    bool present = false;
    QString caption;                 // Name
    bool shown = true;               // Visible other than "false"
    std::optional<int> widthTwips;   // Width, when usable
    QStringList names;               // the display names, in order
    int defaultEntry = -1;           // the default's place in names; -1 selects nothing
};
extern ChoiceListEntries gStatusChoices;
extern ChoiceListEntries gGenreChoices;

void ResetStatusSettings();

}  // namespace qb
