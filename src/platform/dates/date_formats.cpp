/*
 * Formats and reads the program's date and time texts. Short dates use the locale's short pattern
 * widened to a four-digit year. Reading one first tries that pattern with unpadded day and month,
 * then the same pattern with a two-digit year placed in a fixed century window. All pattern
 * rewriting goes through MapLetterRuns, which hands each run of one letter outside quotes to a
 * lambda. Times use fixed 24-hour patterns whatever the locale.
 */
#include "platform/dates/date_formats.h"

#include <QStringList>

namespace qb {

namespace {

// The first year a two-digit year can name, as the Windows default century window has it.
constexpr int kTwoDigitYearStart = 1930;

// Applies `change` to each run of one format letter, outside quoted literal text.
template <typename Change>
QString MapLetterRuns(const QString& format, Change change) {
    // Separators are runs too ("dd/MM/yy" gives "dd", "/", "MM", "/", "yy"), so each lambda must
    // return runs it does not rewrite unchanged.
    QString result;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        // A quote toggles literal mode and is copied as is; inside quotes no run is gathered, so
        // every character passes through alone, untouched by `change`.
        if (c == u'\'') {
            quoted = !quoted;
            result += c;
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        while (!quoted && end < format.size() && format[end] == c)
            ++end;
        result += quoted ? QString(c) : change(c, format.mid(i, end - i));
        i = end;
    }
    return result;
}

// Any run of y, whatever its length, becomes "yyyy": en_US "M/d/yy" becomes "M/d/yyyy".
QString WithFourDigitYear(const QString& format) {
    return MapLetterRuns(format, [](QChar c, const QString& run) {
        return c == u'y' ? QStringLiteral("yyyy") : run;
    });
}

// Single letters read one or two digits, so "3/5" and "03/05" both parse.
QString WithoutNumberPadding(const QString& format) {
    return MapLetterRuns(format, [](QChar c, const QString& run) {
        // Only two-letter runs shrink, so "yyyy" and a named month "MMMM" stay as they are.
        if ((c == u'd' || c == u'M') && run.size() == 2)
            return QString(c);
        return run;
    });
}

// The reverse of WithFourDigitYear, for text written in the locale's own two-digit short format.
QString WithTwoDigitYear(const QString& format) {
    return MapLetterRuns(format, [](QChar c, const QString& run) {
        return c == u'y' ? QStringLiteral("yy") : run;
    });
}

std::optional<QDate> ParseWith(const QLocale& locale, const QString& text, const QString& format) {
    // toDate gives an invalid date both for text that does not match and for an impossible day
    // such as 31/02.
    const QDate date = locale.toDate(text, format);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

std::optional<QDate> ParseTwoDigitYear(const QLocale& locale, const QString& text, const QString& format) {
    auto date = ParseWith(locale, text, WithTwoDigitYear(format));
    if (!date)
        return std::nullopt;
    // Only the last two digits of the parsed year are kept and placed from 1930 on: "45" gives
    // 1900 + 45 = 1945; "24" gives 1924, below 1930, so 2024.
    int year = kTwoDigitYearStart / 100 * 100 + date->year() % 100;
    if (year < kTwoDigitYearStart)
        year += 100;
    const QDate shifted(year, date->month(), date->day());
    if (!shifted.isValid())
        return std::nullopt;  // 29 February of a year that is not leap in the other century
    return shifted;
}

}  // namespace

QString ShortDateFormat(const QLocale& locale) {
    return WithFourDigitYear(locale.dateFormat(QLocale::ShortFormat));
}

QString FormatShortDate(const QDate& date, const QLocale& locale) {
    return locale.toString(date, ShortDateFormat(locale));
}

QString FormatLongDate(const QDate& date, const QLocale& locale) {
    return locale.toString(date, QLocale::LongFormat);
}

QString FormatWeekdayDate(const QDate& date, const QLocale& locale) {
    // dayOfWeek numbers Monday 1 to Sunday 7, the numbering dayName takes.
    return locale.dayName(date.dayOfWeek(), QLocale::LongFormat) + u' ' + date.toString(u"dd/MM/yyyy");
}

std::optional<QDate> ParseShortDate(const QString& text, const QLocale& locale) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // en_US reads "3/5/2024" with this format; "3/5/24" fails it and goes to the two-digit attempt
    // with the same unpadded day and month.
    const QString format = WithoutNumberPadding(ShortDateFormat(locale));
    if (auto date = ParseWith(locale, trimmed, format))
        return date;
    return ParseTwoDigitYear(locale, trimmed, format);
}

QString FormatTime(const QTime& time) {
    return time.toString(QStringLiteral("hh:mm"));
}

QString FormatTimeWithSeconds(const QTime& time) {
    return time.toString(QStringLiteral("hh:mm:ss"));
}

std::optional<QTime> ParseTime(const QString& text) {
    const QString trimmed = text.trimmed();
    // Each pattern must match the whole text, so at most one fits; an out-of-range time such as
    // "25:00" is invalid under both.
    for (const QString& format : {QStringLiteral("H:mm:ss"), QStringLiteral("H:mm")}) {
        const QTime time = QTime::fromString(trimmed, format);
        if (time.isValid())
            return time;
    }
    return std::nullopt;
}

}  // namespace qb
