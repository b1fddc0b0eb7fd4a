#pragma once

#include <QString>

class QDateTime;

namespace qb {

class XmlDocument;
class XmlNode;

// Replaces the first child element `name` of `parent` by a new element holding `text`, appended
// as the last child; the new element.
XmlNode ReplaceChildAtEnd(XmlDocument& document, XmlNode& parent, const QString& name, const QString& text);

// The last-save stamp as the story writer writes it, each value in its own element: LastSaveDate
// (the date in the short date format, the attribute Name = `caption`), LastSaveTime ("hh:mm")
// and LastSaveAuthor (gAuthor), each replacing the first of its name and appended in that order
// at the end of `metadata`.
void StampLastSave(XmlDocument& document, XmlNode& metadata, const QDateTime& now, const QString& caption);

// Appends a Log entry (its Type when `logType` is not empty, its text) as the last child of the
// root's Logs, which is made as the root's last child when missing.
void AppendHistoryEntry(XmlDocument& document, XmlNode& root, const QString& logType, const QString& text);

// Appends a history entry to the stored story gLogStoryFile (AddLogToStoryFile in
// story_services.h): the text gLogText, with the attribute Type when logType is not empty. The
// last-save stamp is refreshed (StampLastSave) at the end of Metadata; Logs is made at the end of Story when
// the file has none. Nothing else of the file changes, and a read-only file is made writable.
// The file is replaced whole, atomically. A file that does not parse is reported with the
// parser's reason, line and position and left untouched; the result is false then and when
// the file could not be written.

}  // namespace qb
