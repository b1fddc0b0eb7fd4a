#pragma once

#include <QDateTime>
#include <QString>

#include "export/destination_export.h"

namespace qb {

class XmlNode;

// The EditWorks QTrans export: the staged copy gExportSourceStory becomes a QTrans tagged-text
// file, written under the staged base name & ".txt" in the send folder (gExportFile): the
// database path of the story, its form, field lines for its taxonomy topics and keywords, a
// comment about the sender, one line per photo, each part behind its configured prefix, the
// signature, and the captions and credits of the photos. Windows-1252 bytes; a character the code
// page lacks becomes its nearest one, else "?". gExportDestination and gLogStoryFile are set;
// gExportDestinationFolder is left alone and no folder is made. False, with nothing written, when
// the copy does not parse or the file cannot be written (both reported).
bool ExportEditWorksQTrans(int& mode, const ExportLabels& labels = CurrentExportLabels());

// The document of a parsed staged story, every line ended by CR LF; now: the time of the export.
QString EditWorksDocument(const XmlNode& root, const QDateTime& now, const ExportLabels& labels);

// The database path line of the story's metadata: <&FP"root:class:section…:">.
QString EditWorksPathLine(const XmlNode& metadata);

}  // namespace qb
