#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace qb {

class XmlNode;

// The RSS export: the staged copy gExportSourceStory becomes an RSS 2.0 feed, written under the
// staged base name & ".xml" in the send folder (gExportFile), declared ISO-8859-1
// (Latin1XmlBytes). The first six parts give the title of the first item; the last part is cut
// into one item per inter-title, a web address at the end of a section becoming the item's
// link. gExportDestination, gExportDestinationFolder and gLogStoryFile are set. False, with
// nothing written, when the copy does not parse or the file cannot be written (both reported).
bool ExportRSS(int& mode);

// The feed of a parsed staged story, every line ended by CR LF; now: the local time of the export.
QString RSSDocument(const XmlNode& root, const QDateTime& now);

// "Sun, 12 Mar 2006": English day and month names whatever the system's language.
QString RSSDate(const QDate& date);

// The pubDate of a PublicationDate text read as a short date of the locale; "" for a cold story
// ("0") or a text that is no date.
QString RSSPublicationDate(const QString& publicationDate, const QLocale& locale = QLocale());

// The items of the last part: its markup converted and cut at the inter-titles, as one line.
// titleItemOpen: the first item (the title of the parts 0 to 5) is open and waits for its
// description or its end. The result always closes every item it opens; "" without text.
QString RSSItems(const XmlNode& lastPart, const QString& email, bool titleItemOpen);

// The title of the first item from the parts 0 to 5 of the story's Body ("" when they hold none).
QString RSSTitle(const XmlNode& body);

}  // namespace qb
