#pragma once

#include <QDate>

class QCalendarWidget;

namespace qb {

// Marks `today` in the calendar: bold, on a pale tint of the selection's colour, so that it reads
// apart from the other days and from the selected one. The day it marked before, when another,
// goes back to plain: a calendar marked at each opening follows the date while the program runs.
void MarkToday(QCalendarWidget& calendar, const QDate& today);

}  // namespace qb
