#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace qb {

// The date and time shown in the first column of the news list, cut at fixed places from the
// item's raw date (the basic ISO 8601 form of NewsML: "20060415T103000+0000"). The parts are
// copied as they stand; parts beyond the end of the text are empty.
struct NewsDateParts {
    QString day, month, year2, year4, hour, minute, second;
};
NewsDateParts SplitNewsDate(const QString& rawDate);

inline constexpr int kNewsDateFormatCount = 6;  // DD/MM/YYYY, DD/MM/YY, DD/MM, MM/DD/YYYY, MM/DD/YY, MM/DD
inline constexpr int kNewsTimeFormatCount = 2;  // HH:MM:SS, HH:MM

// Date format 5 and any value out of range give MM/DD; time format 0 gives seconds, any other not.
QString NewsDateText(const NewsDateParts& parts, int dateFormat);
QString NewsTimeText(const NewsDateParts& parts, int timeFormat);

// The item text of a row: date, one blank, time. A row whose raw date is empty is a single blank
// when it is listed (`listing`); re-formatted later, it keeps the separators alone.
QString NewsDateTimeText(const QString& rawDate, int dateFormat, int timeFormat, bool listing);

// The captions of the format menus: the moment given in each format, two-digit parts zero-padded.
QStringList NewsDateFormatCaptions(const QDate& today);
QStringList NewsTimeFormatCaptions(const QTime& now);

}  // namespace qb
