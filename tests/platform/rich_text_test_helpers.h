#pragma once

#include "platform/colors/system_colors.h"
#include "platform/richtext/rich_text_box.h"

namespace qb::test {

inline constexpr qint32 kRed = RGB(255, 0, 0);

// Selects as the editor does: SelStart, then SelLength.
inline void Select(RichTextBox& box, int start, int length) {
    box.SetSelStart(start);
    box.SetSelLength(length);
}

}  // namespace qb::test
