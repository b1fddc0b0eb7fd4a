/*
 * Encodes, parses and writes the workflow message file: five fields in the order sender,
 * recipient, date-time, story, text. Each field is one Windows-1252 line ending in CRLF and is cut
 * to its limit first. Reading takes the first file matching the name, whatever its case, and
 * parses a bounded number of bytes. Deletion works on a claimed copy, so only the message that was
 * shown is removed.
 */
#include "workflow/message_file.h"

#include <QFile>

#include <array>

#include "platform/dates/date_formats.h"
#include "platform/files/paths.h"
#include "platform/text/one_line.h"
#include "platform/text/text_codec.h"
#include "workflow/shared_folders.h"

namespace qb {

namespace {

constexpr int kMessageLines = 5;

// The first `limit` characters, a pair of surrogates kept whole or left out whole.
QString Held(const QString& text, int limit, bool& cut) {
    // Example: limit 4 on "abc" followed by a surrogate pair puts a high surrogate at index 3, so
    // end drops to 3 and "abc" is kept; cut is only ever set, so one flag gathers cuts over
    // several fields.
    if (text.size() <= limit)
        return text;
    cut = true;
    qsizetype end = limit;
    if (text.at(end - 1).isHighSurrogate())
        --end;
    return text.left(end);
}

}  // namespace

WorkflowMessage HeldToMessageLimits(const WorkflowMessage& message, bool* cut) {
    // any gathers cuts over all five fields; cut may be null, as in MessageFileBytes.
    bool any = false;
    WorkflowMessage held{Held(message.sender, kMessageFieldLimit, any), Held(message.recipient, kMessageFieldLimit, any),
                         Held(message.dateTime, kMessageFieldLimit, any), Held(message.story, kMessageFieldLimit, any),
                         Held(message.text, kMessageTextLimit, any)};
    if (cut)
        *cut = any;
    return held;
}

QByteArray MessageFileBytes(const WorkflowMessage& message) {
    const WorkflowMessage held = HeldToMessageLimits(message);
    QByteArray bytes;
    for (const QString* field : {&held.sender, &held.recipient, &held.dateTime, &held.story, &held.text})
        bytes += EncodeWindows1252(OnOneLine(*field)) + "\r\n";
    return bytes;
}

WorkflowMessage ParseMessageFile(const QByteArray& bytes) {
    std::array<QString, kMessageLines> lines;
    qsizetype start = 0;
    // Stops after five lines or at the end of the data; lines not present stay empty. Example:
    // "a\r\nb" gives sender "a", recipient "b", the rest empty.
    for (int line = 0; line < kMessageLines && start < bytes.size(); ++line) {
        qsizetype end = bytes.indexOf('\n', start);
        const qsizetype next = end < 0 ? bytes.size() : end + 1;
        if (end < 0)
            end = bytes.size();
        // Dropping a trailing CR lets both CRLF and bare LF endings parse.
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
    // Reading at most kLargestMessageFile bytes bounds what an oversized file costs.
    return ParseMessageFile(file.read(kLargestMessageFile));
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
    // The comparison and the removal act on the claimed path, not the shared name; a failed claim
    // deletes nothing and returns false.
    const std::optional<ClaimedFile> claim = ClaimFile(folder, *name);
    if (!claim)
        return false;
    // Compares all five parsed fields; an unreadable claim compares unequal and is not removed.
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
