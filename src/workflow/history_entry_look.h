#pragma once

#include <QColor>
#include <QStringView>

#include <optional>

namespace qb {

// How one history entry looks wherever a story's history is listed (the history viewer and the
// tracking window's details): the picture of the image list, counted from 1, and the text colour
// when it is not the list's own. The type letter is compared exactly, so "a" is not an "A".
struct HistoryEntryLook {
    int icon = 1;
    std::optional<QColor> colour;
};

HistoryEntryLook HistoryEntryLookFor(QStringView type);

}  // namespace qb
