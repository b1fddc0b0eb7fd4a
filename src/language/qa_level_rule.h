#pragma once

#include <array>

namespace qb {

// One group of the interview layout dialog: three inter-title level boxes and the bold, italic
// and underline boxes they govern (the lead text's, or the following text's, of one entry).
struct QALevelGroup {
    std::array<bool, 3> levels{};   // ticked level boxes 1 to 3
    std::array<bool, 3> formats{};  // ticked bold, italic, underline
    bool formatsEnabled = true;
};

// The group after the level box `clicked` (0 to 2) took its new state, which `group` already
// shows: a ticked level clears the other two and clears and disables the three formats; with no
// level left ticked the formats are enabled again, as they stand.
QALevelGroup ClickQALevel(QALevelGroup group, int clicked);

}  // namespace qb
