#include "news/news_copy_log.h"

#include <QFile>
#include <QFileInfo>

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

}  // namespace qb
