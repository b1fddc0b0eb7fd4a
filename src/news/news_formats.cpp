/*
 * Cuts a raw news date into parts at fixed positions and joins them into the list's date and time
 * text or the format menus' captions.
 */
#include "news/news_formats.h"

namespace qb {

namespace {

// Characters `from` to `from + count - 1` (1-based), as far as the text reaches.
QString Cut(const QString& text, int from, int count) {
    // Turns the 1-based position into mid's 0-based one; mid returns only what lies within the
    // text, empty past its end.
    return text.mid(from - 1, count);
}

QString Two(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

}  // namespace

NewsDateParts SplitNewsDate(const QString& raw) {
    // For "20060415T103000+0000": year4 "2006", year2 "06", month "04", day "15", hour "10",
    // minute "30", second "00"; position 9, the "T", is skipped.
    return NewsDateParts{Cut(raw, 7, 2), Cut(raw, 5, 2), Cut(raw, 3, 2), Cut(raw, 1, 4),
                         Cut(raw, 10, 2), Cut(raw, 12, 2), Cut(raw, 14, 2)};
}

QString NewsDateText(const NewsDateParts& p, int dateFormat) {
    const QChar slash = QLatin1Char('/');
    switch (dateFormat) {
    case 0: return p.day + slash + p.month + slash + p.year4;
    case 1: return p.day + slash + p.month + slash + p.year2;
    case 2: return p.day + slash + p.month;
    case 3: return p.month + slash + p.day + slash + p.year4;
    case 4: return p.month + slash + p.day + slash + p.year2;
    default: return p.month + slash + p.day;
    }
}

QString NewsTimeText(const NewsDateParts& p, int timeFormat) {
    const QChar colon = QLatin1Char(':');
    return timeFormat == 0 ? p.hour + colon + p.minute + colon + p.second : p.hour + colon + p.minute;
}

QString NewsDateTimeText(const QString& rawDate, int dateFormat, int timeFormat, bool listing) {
    // An empty date that is not being listed yields only the separators, for example "// ::" in
    // date format 0 and time format 0.
    if (listing && rawDate.isEmpty())
        return QStringLiteral(" ");
    const NewsDateParts parts = SplitNewsDate(rawDate);
    return NewsDateText(parts, dateFormat) + QLatin1Char(' ') + NewsTimeText(parts, timeFormat);
}

QStringList NewsDateFormatCaptions(const QDate& today) {
    // Two-digit parts are zero-padded, and year % 100 gives year2, so 2005 gives "05".
    const NewsDateParts parts{Two(today.day()), Two(today.month()), Two(today.year() % 100),
                              QStringLiteral("%1").arg(today.year(), 4, 10, QLatin1Char('0')), {}, {}, {}};
    QStringList captions;
    for (int format = 0; format < kNewsDateFormatCount; ++format)
        captions << NewsDateText(parts, format);
    return captions;
}

QStringList NewsTimeFormatCaptions(const QTime& now) {
    const NewsDateParts parts{{}, {}, {}, {}, Two(now.hour()), Two(now.minute()), Two(now.second())};
    return {NewsTimeText(parts, 0), NewsTimeText(parts, 1)};
}

}  // namespace qb
