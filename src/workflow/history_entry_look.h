#pragma once

#include <QColor>
#include <QList>
#include <QStringList>
#include <QStringView>

#include "platform/widgets/image_list.h"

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

// A history list as a tab shows it, from the parallel lists of entry texts and type letters:
// tab 1 in the file's order, any other tab last entry first; each row with its picture and colour.
struct HistoryRow {
    QString text;
    int icon = 1;
    std::optional<QColor> colour;
};
QList<HistoryRow> HistoryRowsForTab(const QStringList& texts, const QStringList& types, int tab);

// The five pictures of a history list, in the order of the icons above, at side by side pixels
// (16 for the classic buttons, 20 otherwise).
ImageList HistoryImageList(int side);

}  // namespace qb
