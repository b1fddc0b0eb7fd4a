/*
 * Turns the text of FTP folder listings into FtpEntry values. ParseListing splits an answer into
 * lines and hands each line to ParseMlsdLine for fact lists, or else to ParseListLine.
 * ParseListLine tries the Unix ls form first and the DOS form second; lines matching neither are
 * dropped. Every time is built in UTC. FtpNameMatches is a separate wildcard matcher used to
 * filter names.
 */
#include "platform/ftp/ftp_listing.h"

#include <QRegularExpression>
#include <QStringList>
#include <QTimeZone>

namespace qb {

namespace {

QDateTime FactTime(const QString& value) {
    // YYYYMMDDHHMMSS[.sss], always UTC.
    QDateTime time = QDateTime::fromString(value.left(14), QStringLiteral("yyyyMMddHHmmss"));
    if (!time.isValid()) return {};
    time.setTimeZone(QTimeZone::utc());
    return time;
}

int MonthNumber(const QString& name) {
    static const QStringList months{QStringLiteral("jan"), QStringLiteral("feb"), QStringLiteral("mar"),
                                    QStringLiteral("apr"), QStringLiteral("may"), QStringLiteral("jun"),
                                    QStringLiteral("jul"), QStringLiteral("aug"), QStringLiteral("sep"),
                                    QStringLiteral("oct"), QStringLiteral("nov"), QStringLiteral("dec")};
    // Compares the first three letters with case ignored, so "Sept" and "SEP" both give 9. An
    // unknown name gives -1 + 1 = 0, which the caller treats as no date.
    return static_cast<int>(months.indexOf(name.left(3).toLower())) + 1;
}

std::optional<FtpEntry> ParseUnixLine(const QString& line, const QDateTime& now) {
    // mode links owner group size month day (time|year) name
    static const QRegularExpression unixForm(QStringLiteral(
        R"(^([\-dlcbps])[\-rwxsStTlL+@.]{9}\S*\s+\d+\s+\S+\s+(?:\S+\s+)?(\d+)\s+([A-Za-z]{3})\s+(\d{1,2})\s+(\d{1,2}:\d{2}|\d{4})\s(.+)$)"));
    // Capture 1 is the type letter, 2 the size, 3 the month, 4 the day, 5 a time or year, and 6
    // the rest of the line as the name. One of the owner and group columns is optional, and "total
    // 12" does not match.
    const QRegularExpressionMatch match = unixForm.match(line);
    if (!match.hasMatch()) return std::nullopt;
    FtpEntry entry;
    const QChar kind = match.captured(1).at(0);
    entry.directory = kind == u'd';
    entry.size = match.captured(2).toLongLong();
    QString name = match.captured(6);
    // For a link written "name -> target", only the text before the first " -> " is kept.
    if (kind == u'l') {
        const qsizetype arrow = name.indexOf(QStringLiteral(" -> "));
        if (arrow >= 0) name.truncate(arrow);
    }
    entry.name = name;
    const int month = MonthNumber(match.captured(3));
    const int day = match.captured(4).toInt();
    const QString timeOrYear = match.captured(5);
    if (month > 0) {
        QDateTime time;
        if (timeOrYear.contains(u':')) {
            // rightJustified pads "9:05" to "09:05" so the two-digit hour format accepts it.
            const QTime clock = QTime::fromString(timeOrYear.rightJustified(5, u'0'), QStringLiteral("HH:mm"));
            const QDateTime nowUtc = now.toUTC();
            time = QDateTime(QDate(nowUtc.date().year(), month, day), clock, QTimeZone::utc());
            // Recent files are listed without a year, so the current UTC year is tried first and
            // moved back one year when the result lands more than a day ahead. With now on 2 Jan,
            // "Dec 30" becomes 30 Dec of the previous year.
            if (time > nowUtc.addDays(1)) time = time.addYears(-1);
        } else {
            time = QDateTime(QDate(timeOrYear.toInt(), month, day), QTime(0, 0), QTimeZone::utc());
        }
        // An impossible day such as Feb 30 gives an invalid time and leaves modified unset.
        if (time.isValid()) entry.modified = time;
    }
    // "." and ".." are parsed like any entry and dropped only here.
    if (entry.name == u'.' || entry.name == QStringLiteral("..")) return std::nullopt;
    return entry;
}

std::optional<FtpEntry> ParseDosLine(const QString& line) {
    static const QRegularExpression dos(QStringLiteral(
        R"(^(\d{2})-(\d{2})-(\d{2,4})\s+(\d{1,2}):(\d{2})\s*([AaPp][Mm])?\s+(<DIR>|\d+)\s+(.+)$)"));
    const QRegularExpressionMatch match = dos.match(line);
    if (!match.hasMatch()) return std::nullopt;
    FtpEntry entry;
    entry.name = match.captured(8);
    entry.directory = match.captured(7) == QStringLiteral("<DIR>");
    if (!entry.directory) entry.size = match.captured(7).toLongLong();
    int year = match.captured(3).toInt();
    // Two-digit years pivot at 70: "24" becomes 2024 and "85" becomes 1985.
    if (match.captured(3).size() == 2) year += year < 70 ? 2000 : 1900;
    int hour = match.captured(4).toInt();
    const QString half = match.captured(6).toUpper();
    // On the 12-hour clock, 1:15PM becomes 13, 12:30PM stays 12 and 12:05AM becomes 0. With no AM
    // or PM, the hour is used as written.
    if (half == QStringLiteral("PM") && hour < 12) hour += 12;
    if (half == QStringLiteral("AM") && hour == 12) hour = 0;
    // The first two captures are read as month then day.
    const QDateTime time(QDate(year, match.captured(1).toInt(), match.captured(2).toInt()),
                         QTime(hour, match.captured(5).toInt()), QTimeZone::utc());
    if (time.isValid()) entry.modified = time;
    if (entry.name == u'.' || entry.name == QStringLiteral("..")) return std::nullopt;
    return entry;
}

}  // namespace

std::optional<FtpEntry> ParseMlsdLine(const QString& line) {
    // Facts and name are split at the first space, so the name may itself hold spaces. A line that
    // starts with a space or has none gives nothing.
    const qsizetype blank = line.indexOf(u' ');
    if (blank <= 0) return std::nullopt;
    const QString name = line.mid(blank + 1);
    if (name.isEmpty()) return std::nullopt;
    FtpEntry entry;
    entry.name = name;
    bool typed = false;
    QString perm;
    bool hasPerm = false;
    for (const QString& fact : line.left(blank).split(u';', Qt::SkipEmptyParts)) {
        const qsizetype equals = fact.indexOf(u'=');
        // A fact with no "=" or with an empty key makes the whole line unreadable.
        if (equals <= 0) return std::nullopt;
        const QString key = fact.left(equals).toLower();
        const QString value = fact.mid(equals + 1);
        if (key == QStringLiteral("type")) {
            const QString type = value.toLower();
            if (type == QStringLiteral("cdir") || type == QStringLiteral("pdir")) return std::nullopt;
            // Any type other than "dir" counts as a file.
            entry.directory = type == QStringLiteral("dir");
            typed = true;
        } else if (key == QStringLiteral("size") || key == QStringLiteral("sizd")) {
            entry.size = value.toLongLong();
        } else if (key == QStringLiteral("modify")) {
            entry.modified = FactTime(value);
        } else if (key == QStringLiteral("create")) {
            entry.created = FactTime(value);
        } else if (key == QStringLiteral("perm")) {
            perm = value.toLower();
            hasPerm = true;
        }
    }
    // Without a type fact the entry cannot be classed, so the line is dropped.
    if (!typed) return std::nullopt;
    // Read-only applies only to files with a perm fact that grants neither "w" nor "a".
    if (!entry.directory && hasPerm) entry.readOnly = !perm.contains(u'w') && !perm.contains(u'a');
    return entry;
}

std::optional<FtpEntry> ParseListLine(const QString& line, const QDateTime& now) {
    if (auto entry = ParseUnixLine(line, now)) return entry;
    return ParseDosLine(line);
}

QList<FtpEntry> ParseListing(const QByteArray& answer, bool mlsd, const QDateTime& now) {
    QList<FtpEntry> entries;
    // Splitting on LF and then dropping a trailing CR accepts both line endings; the empty piece
    // after the final LF is skipped.
    for (QByteArray raw : answer.split('\n')) {
        if (raw.endsWith('\r')) raw.chop(1);
        if (raw.isEmpty()) continue;
        const QString line = QString::fromUtf8(raw);
        const std::optional<FtpEntry> entry = mlsd ? ParseMlsdLine(line) : ParseListLine(line, now);
        if (entry) entries << *entry;
    }
    return entries;
}

bool FtpNameMatches(const QString& name, const QString& pattern) {
    // An empty pattern and "*.*" match every name, including names without a dot.
    if (pattern.isEmpty() || pattern == QStringLiteral("*.*")) return true;
    // Greedy match with backtracking to the last "*": linear in practice, never exponential.
    qsizetype n = 0, p = 0, starP = -1, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == u'?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == u'*') {
            // Remembers where the "*" sits and where the name stood, first letting the star match
            // nothing.
            starP = p++;
            starN = n;
        } else if (starP >= 0) {
            // On a mismatch after a "*", that star takes one more character and the rest is
            // retried. For "a*c" against "abbc", matching resumes at the first b, then the second
            // b, then c, which matches.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*') ++p;
    // Trailing stars may match nothing; the name matches only when the whole pattern has been
    // used.
    return p == pattern.size();
}

}  // namespace qb
