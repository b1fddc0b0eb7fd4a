#pragma once

#include <QDate>
#include <QString>

namespace qb {

class XmlNode;

// The Milenium insert export: the staged copy gExportSourceStory becomes an insert XML file
// written over it (gExportFile), declared ISO-8859-1 (Latin1XmlBytes), whose element names are
// the configured ones. gExportDestination and gLogStoryFile are set. False, with nothing written,
// when the copy does not parse, the publication or story element has no valid name, or the file
// cannot be written (each reported).
bool ExportMileniumInsert(int& mode);

// The insert of a parsed staged story, every line ended by CR LF; today: the local date of the
// export, from which a cold story counts its expiration.
QString MileniumDocument(const XmlNode& root, const QDate& today);

// A story part's markup as the insert holds it inside its P element: paragraph marks close one P
// and open the next, the first inter-title level is INTER, the inline styles B, I, U and SUP.
QString MileniumPart(const XmlNode& textBox, int part);

}  // namespace qb
