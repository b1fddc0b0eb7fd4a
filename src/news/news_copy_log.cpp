#include "news/news_copy_log.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/dates/date_formats.h"
#include "platform/files/file_attributes.h"
#include "platform/text/text_codec.h"

namespace qb {

QString NewsCopyLogPath(const QString& itemPath) {
    return itemPath + QStringLiteral(".log");
}

NewsCopyState NewsCopyStateOfLog(const QByteArray& contents) {
    qsizetype end = contents.size();
    while (end > 0) {
        const qsizetype start = contents.lastIndexOf('\n', end - 1) + 1;
        const QByteArray line = contents.mid(start, end - start).trimmed();
        if (!line.isEmpty())
            return line.contains('\\') ? NewsCopyState::Part : NewsCopyState::Whole;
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
    return QString::number(start) + QLatin1Char(' ') + QString::number(length) + QLatin1Char('\\') +
           NewsWholeLogLine(user, now);
}

bool AppendNewsCopyLog(const QString& itemPath, const QString& line, QString* error) {
    const QString path = NewsCopyLogPath(itemPath);
    const auto fail = [error](const QString& why) {
        if (error != nullptr)
            *error = why;
        return false;
    };
    if (IsReadOnly(path))
        return fail(QStringLiteral("the file is read-only"));
    const QByteArray bytes = EncodeWindows1252(line + QStringLiteral("\r\n"));
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    ssize_t written = 0;
    do {
        written = ::write(fd, bytes.constData(), static_cast<size_t>(bytes.size()));
    } while (written < 0 && errno == EINTR);
    const int writeErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (written != bytes.size())
        return fail(written < 0 ? QString::fromLocal8Bit(std::strerror(writeErrno)) : QStringLiteral("the line was cut short"));
    if (!closed)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    return true;
}

}  // namespace qb
