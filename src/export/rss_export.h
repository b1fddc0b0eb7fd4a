#pragma once

#include <QDateTime>
#include <QString>

namespace qb {

class XmlNode;

// The RSS export: the staged copy gExportSourceStory becomes an RSS 2.0 feed, written under the
// staged base name & ".xml" in the send folder (gExportFile), declared ISO-8859-1
// (Latin1XmlBytes). The first six parts give the title of the first item; the last part is cut
// into one item per inter-title. gExportDestination, gExportDestinationFolder and gLogStoryFile
// are set. False, with nothing written, when the copy does not parse or the file cannot be
// written (both reported).
bool ExportRSS(int& mode);

// The feed of a parsed staged story, every line ended by CR LF; now: the local time of the export.
QString RSSDocument(const XmlNode& root, const QDateTime& now);

// "Sun, 12 Mar 2006" with the English day and month names, whatever the system's language.
QString RSSDate(const QDate& date);

// The pubDate value of a PublicationDate text ("" for a cold story or a text that is no date).
QString RSSPublicationDate(const QString& publicationDate);

}  // namespace qb
