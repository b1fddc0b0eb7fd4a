/*
 * The day last marked is remembered in a dynamic property on the calendar itself, so MarkToday can
 * clear the old mark without any state of its own.
 */
#include "platform/widgets/calendar_today.h"

#include <QCalendarWidget>
#include <QTextCharFormat>
#include <QVariant>

namespace qb {

namespace {

constexpr char kMarkedProperty[] = "markedToday";
constexpr int kTintAlpha = 64;  // of 255: the selection's own colour stays the stronger

}  // namespace

void MarkToday(QCalendarWidget& calendar, const QDate& today) {
    const QDate marked = calendar.property(kMarkedProperty).toDate();
    // The same date is not cleared, because it is formatted again just below.
    if (marked.isValid() && marked != today)
        calendar.setDateTextFormat(marked, QTextCharFormat());
    QColor tint = calendar.palette().color(QPalette::Active, QPalette::Highlight);
    tint.setAlpha(kTintAlpha);
    QTextCharFormat format;
    format.setFontWeight(QFont::Bold);
    format.setBackground(tint);
    calendar.setDateTextFormat(today, format);
    calendar.setProperty(kMarkedProperty, today);
}

}  // namespace qb
