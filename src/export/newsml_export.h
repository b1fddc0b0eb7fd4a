#pragma once

#include <QDateTime>
#include <QString>

#include "export/destination_export.h"

namespace qb {

class XmlNode;

// The NewsML export: the staged copy gExportSourceStory becomes one NewsML 1 news item written
// over it (gExportFile), in the encoding gStoriesEncoding names: UTF-8, or ISO-8859-1 bytes with
// every other character as a character reference. Every value from the story or the
// configuration is escaped. gExportDestination, gLogStoryFile and gPublicationLevels are set.
// False, with nothing written, when the copy does not parse or the file cannot be written (both
// reported): the sender then sends nothing.
bool ExportNewsML(int& mode, const ExportLabels& labels = CurrentExportLabels());

// The document of a parsed staged story as text ready for the story file bytes (values in UTF-8
// stories already held as their UTF-8 bytes), every line ended by CR LF. now: the local time of
// the export; its UTC form stamps the envelope and the revision.
QString NewsMLDocument(const XmlNode& root, const ExportLabels& labels, const QDateTime& now);

// The IPTC subject level of an eight-digit code: "Subject", "SubjectMatter" or "SubjectDetail".
QString SubjectCodeLevel(const QString& code);

// The content components: the main text (TextBox6) as one line of paragraphs, then one
// component per photo.
void AppendNewsMLComponents(ExportLines& lines, const XmlNode& root);

// The main text of a story part element as the one-line body of the main-text component; the
// element loses its attributes on the way.
QString NewsMLBody(XmlNode textBox);

}  // namespace qb
