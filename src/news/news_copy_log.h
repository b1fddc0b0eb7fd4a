#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace qb {

// The copy log beside an agency item: one line per copy of its text. A range line (a copy of
// part of the text) holds a backslash, "start length\user date time"; a whole line (a copy of
// the whole item) has none, "user date time". The item counts as copied whole when the last
// line written is a whole line, and in part when the log exists otherwise (the desktop has no
// archive attribute to carry that flag, so the lines themselves carry it).
enum class NewsCopyState { None, Whole, Part };

// "<item path>.log": the item's own extension stays.
QString NewsCopyLogPath(const QString& itemPath);

// The state a log's contents give: Whole when its last non-empty line has no backslash.
NewsCopyState NewsCopyStateOfLog(const QByteArray& contents);
// None when there is no log file.
NewsCopyState ReadNewsCopyState(const QString& itemPath);

// The lines a copy appends: "start length\user date time" for a copy of part of the text,
// "user date time" for the whole item; the date in the short date format, the time with seconds.
QString NewsRangeLogLine(int start, int length, const QString& user, const QDateTime& now);
QString NewsWholeLogLine(const QString& user, const QDateTime& now);

// Appends the line and CR LF to the item's log, in Windows-1252, to a file opened for appending:
// several workstations copying from one agency folder append to the same log, and a line written
// in one piece is never torn by another's. A log whose file is read-only is not written. False,
// with the reason, when the line could not be appended whole (the log is then left as it was).
bool AppendNewsCopyLog(const QString& itemPath, const QString& line, QString* error = nullptr);

}  // namespace qb
