#include "workflow/message_file.h"

#include <QFile>

#include <array>

#include "platform/dates/date_formats.h"
#include "platform/files/paths.h"
#include "platform/text/text_codec.h"
#include "workflow/shared_folders.h"

namespace qb {

namespace {

constexpr int kMessageLines = 5;
// A message is five short lines; a larger file is somebody else's and is read no further.
constexpr qint64 kLargestMessageRead = 64 * 1024;

QString OneLine(QString field) {
    field.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    field.replace(QLatin1Char('\r'), QLatin1Char(' '));
    field.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return field;
}

}  // namespace

QByteArray MessageFileBytes(const WorkflowMessage& message) {
    QByteArray bytes;
    for (const QString* field : {&message.sender, &message.recipient, &message.dateTime, &message.story, &message.text})
        bytes += EncodeWindows1252(OneLine(*field)) + "\r\n";
    return bytes;
}

WorkflowMessage ParseMessageFile(const QByteArray& bytes) {
    std::array<QString, kMessageLines> lines;
    qsizetype start = 0;
    for (int line = 0; line < kMessageLines && start < bytes.size(); ++line) {
        qsizetype end = bytes.indexOf('\n', start);
        const qsizetype next = end < 0 ? bytes.size() : end + 1;
        if (end < 0)
            end = bytes.size();
        if (end > start && bytes[end - 1] == '\r')
            --end;
        lines[static_cast<std::size_t>(line)] = DecodeWindows1252(bytes.mid(start, end - start));
        start = next;
    }
    return {lines[0], lines[1], lines[2], lines[3], lines[4]};
}

QString MessageDateTime(const QDateTime& moment) {
    return FormatShortDate(moment.date()) + QLatin1Char(' ') + FormatTime(moment.time());
}

bool WriteMessageFile(const QString& folder, const WorkflowMessage& message, QString* error) {
    // An unread message under another letter case would otherwise stay beside the new one.
    if (const std::optional<QString> old = FirstFile(folder, kMessageFileName); old && *old != kMessageFileName)
        QFile::remove(JoinPath(folder, *old));
    return PublishFile(folder, kMessageFileName, MessageFileBytes(message), error);
}

namespace {

std::optional<WorkflowMessage> ReadMessageAt(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return ParseMessageFile(file.read(kLargestMessageRead));
}

}  // namespace

std::optional<WorkflowMessage> ReadMessageFile(const QString& folder) {
    const std::optional<QString> name = FirstFile(folder, kMessageFileName);
    if (!name)
        return std::nullopt;
    return ReadMessageAt(JoinPath(folder, *name));
}

bool DeleteMessageFileIfShown(const QString& folder, const WorkflowMessage& shown) {
    const std::optional<QString> name = FirstFile(folder, kMessageFileName);
    if (!name)
        return false;
    const std::optional<ClaimedFile> claim = ClaimFile(folder, *name);
    if (!claim)
        return false;
    if (ReadMessageAt(claim->claimPath) == shown) {
        QFile::remove(claim->claimPath);
        return true;
    }
    // Not the message shown: it goes back, unless a still newer one took its name meanwhile.
    if (!ReleaseClaim(*claim))
        QFile::remove(claim->claimPath);
    return false;
}

}  // namespace qb
