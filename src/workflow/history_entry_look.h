#pragma once

#include <QColor>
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

// The five pictures of a history list, in the order of the icons above, at side by side pixels
// (16 for the classic buttons, 20 otherwise).
ImageList HistoryImageList(int side);

}  // namespace qb
