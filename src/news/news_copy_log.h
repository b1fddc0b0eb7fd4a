#pragma once

#include <QByteArray>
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

}  // namespace qb
