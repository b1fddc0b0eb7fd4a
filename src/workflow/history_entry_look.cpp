#include "workflow/history_entry_look.h"

#include <array>

namespace qb {

namespace {

struct LookRow {
    QStringView type;
    int icon;
    bool red;
};

constexpr std::array kLooks{
    LookRow{u"A", 5, true},
    LookRow{u"I", 4, false},
    LookRow{u"L", 3, false},
    LookRow{u"G", 2, false},
};

}  // namespace

HistoryEntryLook HistoryEntryLookFor(QStringView type)
{
    for (const LookRow& row : kLooks) {
        if (row.type == type) {
            HistoryEntryLook look{row.icon, std::nullopt};
            if (row.red)
                look.colour = QColor(255, 0, 0);
            return look;
        }
    }
    return {};
}

}  // namespace qb
