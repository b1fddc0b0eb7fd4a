// Today stands out in a calendar, apart from the selected day, and follows the date.

#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QTextCharFormat>

#include "platform/widgets/calendar_today.h"

namespace qb {
namespace {

bool Marked(const QCalendarWidget& calendar, const QDate& day) {
    const QTextCharFormat format = calendar.dateTextFormat(day);
    return format.fontWeight() == QFont::Bold && format.background().style() != Qt::NoBrush;
}

// The days drawn otherwise than the calendar's own way.
QList<QDate> FormattedDays(const QCalendarWidget& calendar) {
    QList<QDate> days;
    const QMap<QDate, QTextCharFormat> formats = calendar.dateTextFormat();
    for (auto it = formats.begin(); it != formats.end(); ++it) {
        if (!it.value().properties().isEmpty())
            days << it.key();
    }
    return days;
}

TEST(CalendarToday, TodayIsMarkedAloneAndTheMarkMovesWithTheDate) {
    QCalendarWidget calendar;
    const QDate today(2025, 6, 17);
    calendar.setSelectedDate(today.addDays(1));  // as an empty date field opens it
    MarkToday(calendar, today);
    EXPECT_TRUE(Marked(calendar, today));
    EXPECT_EQ(FormattedDays(calendar), QList<QDate>{today});  // the selected day and the others stay plain
    EXPECT_EQ(calendar.selectedDate(), today.addDays(1));

    // Opened again after midnight.
    MarkToday(calendar, today.addDays(1));
    EXPECT_TRUE(Marked(calendar, today.addDays(1)));
    EXPECT_EQ(FormattedDays(calendar), QList<QDate>{today.addDays(1)});

    MarkToday(calendar, today.addDays(1));
    EXPECT_TRUE(Marked(calendar, today.addDays(1)));
}

}  // namespace
}  // namespace qb
