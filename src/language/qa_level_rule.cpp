#include "language/qa_level_rule.h"

#include <algorithm>

namespace qb {

QALevelGroup ClickQALevel(QALevelGroup group, int clicked) {
    // A level box cleared by this rule runs the rule again; with the clicked box still ticked that
    // second run only repeats the first step, so one pass gives the same end.
    if (group.levels.at(clicked)) {
        for (int level = 0; level < int(group.levels.size()); ++level) {
            if (level != clicked)
                group.levels[level] = false;
        }
    }
    const bool anyLevel = std::ranges::any_of(group.levels, [](bool ticked) { return ticked; });
    if (anyLevel)
        group.formats.fill(false);
    group.formatsEnabled = !anyLevel;
    return group;
}

}  // namespace qb
