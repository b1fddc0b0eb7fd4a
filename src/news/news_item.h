#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

#include "platform/xml/xml_document.h"

namespace qb {

// One agency item as the news list reads it from its NewsML file. Paths are taken from the
// document element, without namespaces, first match only; a missing node leaves the default.
struct NewsItem {
    QString rawDate;    // NewsEnvelope/DateAndTime, whole ("20060415T103000+0000")
    int priority = 0;   // NewsEnvelope/Priority@FormalName, its leading number; 0 when it does not fit 16 bits
    QString status;     // NewsItem/NewsManagement/Status@FormalName
    int revision = 0;   // NewsItem/Identification/NewsIdentifier/RevisionId, as the priority
    QString headline;   // HeadLine of the news lines (first component, else one component deeper)
    QString slugLine;   // SlugLine of the same news lines
    QString category;   // the Subject code, not the category's name
    QString wordCount;  // the Words property's Value, as written
};

// The status icons of the list, 1 to 3, for the statuses written exactly so; 0 for any other.
enum class NewsStatus { None = 0, Embargoed = 1, Withheld = 2, Canceled = 3 };
NewsStatus NewsStatusOf(const QString& status);

NewsItem ReadNewsItem(const XmlDocument& document);

// The node whose text the item pane shows and the search looks in: the NITF body content of the
// first component; else the data content one component deeper, or, when it holds one document
// and nothing else, that document's body (NITF's body content, XHTML's body, else its root).
// Null when the item has no body.
XmlNode NewsBodyNode(const XmlDocument& document);

// A NewsML 1 item (its root element is "NewsML"), not a NewsML-G2 item, a bare NITF file or any
// other XML that happens to lie in the agency's folder.
bool IsNewsMl1Item(const XmlDocument& document);

// Reads an agency file. Feeds mislabel their encoding: bytes declared ISO-8859-1 (or with no
// declaration) that are well-formed UTF-8 holding multi-byte sequences are read as UTF-8. False,
// with the document's parse error, when the file cannot be read or is not well-formed.
bool LoadNewsFile(XmlDocument& document, const QString& path);
bool LoadNewsBytes(XmlDocument& document, const QByteArray& bytes, const QString& path);

// True when the bytes are to be read as UTF-8 whatever their declaration names: a UTF-8
// byte-order mark, or UTF-8 multi-byte sequences under an ISO-8859-1 label or no label.
bool IsMislabelledUtf8(const QByteArray& bytes);

}  // namespace qb
