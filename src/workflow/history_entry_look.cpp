/*
 * Maps a history entry's type letter to its picture and colour by searching a four-row table, and
 * builds a tab's rows from the parallel text and type lists through that same lookup. It also
 * loads the five bundled pictures in the order the icon numbers count.
 */
#include "workflow/history_entry_look.h"

#include <array>

#include "platform/widgets/bundled_icons.h"

namespace qb {

namespace {

struct LookRow {
    QStringView type;
    int icon;
    bool red;
};

// Icons counted from 1 in HistoryImageList's order: 5 "warning", 4 "intercept-workflow", 3
// "print", 2 "send-workflow"; any other letter, empty included, gets icon 1 and no colour.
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

QList<HistoryRow> HistoryRowsForTab(const QStringList& texts, const QStringList& types, int tab)
{
    QList<HistoryRow> rows;
    const qsizetype count = texts.size();
    rows.reserve(count);
    for (qsizetype n = 0; n < count; ++n) {
        // Any tab but 1 reverses: with 3 texts, rows take indexes 2, 1, 0.
        const qsizetype at = tab == 1 ? n : count - 1 - n;
        // A text with no type letter beside it, when types is shorter, gets the default look.
        const HistoryEntryLook look = HistoryEntryLookFor(at < types.size() ? QStringView(types[at]) : QStringView());
        rows.append({texts[at], look.icon, look.colour});
    }
    return rows;
}

ImageList HistoryImageList(int side)
{
    // Any other entry, sent to a group, sent for layout, intercepted, restored from a backup.
    ImageList pictures(side);
    for (const char* name : {"logs", "send-workflow", "print", "intercept-workflow", "warning"})
        pictures.Add(BundledIcon(QString::fromLatin1(name), side));
    return pictures;
}

}  // namespace qb
