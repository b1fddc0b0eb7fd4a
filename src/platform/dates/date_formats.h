#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>
#include <optional>

namespace qb {

// The date and time texts the program shows and reads. Without a QLocale argument they use
// QLocale(), the program's default locale.

// "The system's short date format": the locale's short date format with a four-digit year
// (en_US "M/d/yyyy", fr_FR "dd/MM/yyyy", de_DE "dd.MM.yyyy").
QString ShortDateFormat(const QLocale& locale = QLocale());
QString FormatShortDate(const QDate& date, const QLocale& locale = QLocale());

// "The long date format": the locale's own ("Tuesday, March 5, 2024", "mardi 5 mars 2024").
QString FormatLongDate(const QDate& date, const QLocale& locale = QLocale());

// The weekday's name in the locale's language, then the date as day/month/year with two-digit
// day and month ("Thursday 30/11/2006", "jeudi 30/11/2006").
QString FormatWeekdayDate(const QDate& date, const QLocale& locale = QLocale());

// Reads a short date: what FormatShortDate writes, with or without leading zeros in the day
// and the month, blanks around it allowed. A two-digit year (the locale's own short format)
// falls in 1930 … 2029. std::nullopt for anything else, impossible dates included.
std::optional<QDate> ParseShortDate(const QString& text, const QLocale& locale = QLocale());

// Times are 24-hour whatever the locale: "hh:mm" and "hh:mm:ss".
QString FormatTime(const QTime& time);
QString FormatTimeWithSeconds(const QTime& time);

// Reads "h:mm" or "h:mm:ss" (24-hour, blanks around allowed).
std::optional<QTime> ParseTime(const QString& text);

}  // namespace qb
