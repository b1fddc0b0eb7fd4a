#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

namespace qb {

// The short note one user leaves in another's workflow folder: at most one per folder, the last
// writer's replacing an unread one.
inline const QString kMessageFileName = QStringLiteral("{msg}.txt");

struct WorkflowMessage {
    QString sender;     // the writer's user name
    QString recipient;  // the login or group written to
    QString dateTime;   // the writer's short date, a blank and the time; only shown
    QString story;      // the tracked story's file name; empty from the send window
    QString text;       // one line

    friend bool operator==(const WorkflowMessage&, const WorkflowMessage&) = default;
};

// What a reader takes of a message file; the writer keeps every file within it.
inline constexpr qint64 kLargestMessageFile = 64 * 1024;
// The most characters the message line holds (the compose boxes take no more), and the most each
// of the other four lines holds. A character is never more than one byte in the file, so five
// full lines stay within what a reader takes.
inline constexpr int kMessageTextLimit = 32767;
inline constexpr int kMessageFieldLimit = 1024;
static_assert(kMessageTextLimit + 4 * kMessageFieldLimit + 5 * 2 <= kLargestMessageFile);

// The message with every line cut to its limit; `cut` (when given) tells whether any was.
WorkflowMessage HeldToMessageLimits(const WorkflowMessage& message, bool* cut = nullptr);

// The five lines in Windows-1252, each ended by CR LF. A character the code page lacks becomes
// "?"; a line break inside a field becomes a blank, so the file always holds five lines. Lines
// longer than their limit are cut to it.
QByteArray MessageFileBytes(const WorkflowMessage& message);

// The five lines of a file: CR LF or a bare LF ends a line, a missing line reads as empty, and what
// follows the fifth is ignored.
WorkflowMessage ParseMessageFile(const QByteArray& bytes);

// The date and time line as this workstation writes it.
QString MessageDateTime(const QDateTime& moment);

// Publishes the message as "{msg}.txt" in the folder (which must exist): a reader meets the old
// message or the new one, never a part. False with the reason in *error when it was not written.
// What is written is the message held to its limits, which a reader reads back whole.
bool WriteMessageFile(const QString& folder, const WorkflowMessage& message, QString* error = nullptr);

// The message waiting in the folder ("{msg}.txt" in any letter case); std::nullopt when there is
// none or it cannot be read.
std::optional<WorkflowMessage> ReadMessageFile(const QString& folder);

// Deletes the message file of the folder only while it still holds `shown`: a newer message that
// replaced it stays for the next poll. The file is claimed first, so that a message arriving
// between the comparison and the deletion is not lost either. True when the shown one was deleted.
bool DeleteMessageFileIfShown(const QString& folder, const WorkflowMessage& shown);

}  // namespace qb
