/*
 * Reads and writes the copy log kept beside an agency item. ReadNewsCopyState opens the log and
 * NewsCopyStateOfLog judges it by its last non-empty line, while the line builders format what
 * AppendNewsCopyLog appends.
 */
#include "news/news_copy_log.h"

#include <QFile>
#include <QFileInfo>

#include "platform/dates/date_formats.h"
#include "platform/files/atomic_write.h"
#include "platform/files/file_attributes.h"
#include "platform/text/text_codec.h"

namespace qb {

QString NewsCopyLogPath(const QString& itemPath) {
    return itemPath + QStringLiteral(".log");
}

NewsCopyState NewsCopyStateOfLog(const QByteArray& contents) {
    qsizetype end = contents.size();
    while (end > 0) {
        // Lines are scanned from the end; trimming drops the CR and blanks. For "user d t\r\n\r\n"
        // the final empty line is passed over and "user d t", with no backslash, gives Whole.
        const qsizetype start = contents.lastIndexOf('\n', end - 1) + 1;
        const QByteArray line = contents.mid(start, end - start).trimmed();
        if (!line.isEmpty())
            return line.contains('\\') ? NewsCopyState::Part : NewsCopyState::Whole;
        // Steps back over the '\n'; when start is 0, end becomes -1 and the scan ends.
        end = start - 1;
    }
    return NewsCopyState::Part;  // a log with no line yet: a copy was begun
}

NewsCopyState ReadNewsCopyState(const QString& itemPath) {
    QFile log(NewsCopyLogPath(itemPath));
    if (!log.open(QIODevice::ReadOnly)) {
        // A log that exists but cannot be read still says the item was copied.
        return QFileInfo::exists(log.fileName()) ? NewsCopyState::Part : NewsCopyState::None;
    }
    return NewsCopyStateOfLog(log.readAll());
}

QString NewsWholeLogLine(const QString& user, const QDateTime& now) {
    return user + QLatin1Char(' ') + FormatShortDate(now.date()) + QLatin1Char(' ') + FormatTimeWithSeconds(now.time());
}

QString NewsRangeLogLine(int start, int length, const QString& user, const QDateTime& now) {
    // For example, start 12 and length 40 give "12 40\" followed by the whole line.
    return QString::number(start) + QLatin1Char(' ') + QString::number(length) + QLatin1Char('\\') +
           NewsWholeLogLine(user, now);
}

bool AppendNewsCopyLog(const QString& itemPath, const QString& line, QString* error) {
    const QString path = NewsCopyLogPath(itemPath);
    if (IsReadOnly(path)) {
        if (error != nullptr)
            *error = QStringLiteral("the file is read-only");
        return false;
    }
    return AppendToFile(path, EncodeWindows1252(line + QStringLiteral("\r\n")), error);
}

}  // namespace qb
