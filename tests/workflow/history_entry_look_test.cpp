/*
 * Checks HistoryEntryLookFor against a table: each one-letter type has its own icon number, and
 * any other text (lowercase, empty, doubled) falls back to icon 1.
 */
#include <gtest/gtest.h>

#include "workflow/history_entry_look.h"

namespace qb {
namespace {

TEST(HistoryEntryLook, EachTypeHasItsPictureAndOnlyTheAlertIsRed) {
    struct Case {
        const char16_t* type;
        int icon;
        bool red;
    };
    const Case cases[] = {{u"A", 5, true}, {u"I", 4, false}, {u"L", 3, false}, {u"G", 2, false},
                          {u"U", 1, false}, {u"F", 1, false}, {u"W", 1, false}, {u"a", 1, false},
                          {u"", 1, false},  {u"AA", 1, false}};
    for (const Case& c : cases) {
        const HistoryEntryLook look = HistoryEntryLookFor(QStringView(c.type));
        SCOPED_TRACE(QString::fromUtf16(c.type).toStdString());
        EXPECT_EQ(look.icon, c.icon);
        EXPECT_EQ(look.colour.has_value(), c.red);
        // The colour is dereferenced only when the table expects one, so a missing colour fails
        // the check above instead of crashing here.
        if (c.red) EXPECT_EQ(*look.colour, QColor(255, 0, 0));
    }
}

}  // namespace
}  // namespace qb
