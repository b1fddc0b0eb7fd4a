#pragma once

#include <QString>
#include <QStringList>

namespace qb {

// The multiple-clipboard file: Windows-1252 text, one entry per line, lines ended by CR LF. Inside
// an entry each CR LF pair is written as the two characters "\n".

QString ClipboardLine(const QString& text);  // every CR LF pair as "\n"
QString ClipboardText(const QString& line);  // every "\n" as CR LF, wherever it stands

// The entries of the file: each line without its leading and trailing blanks, blank lines left
// out. A missing or unreadable file has none.
QStringList ReadClipboardLines(const QString& path);

// Adds one line at the end (the file is made when missing); rewrites the file with these lines.
// False when the file could not be written; it is then as it was.
bool AppendClipboardLine(const QString& path, const QString& line);
bool WriteClipboardLines(const QString& path, const QStringList& lines);

// Deletes the file, provided the path names a regular file: never a folder or a symbolic link.
bool DeleteClipboardFile(const QString& path);

}  // namespace qb
