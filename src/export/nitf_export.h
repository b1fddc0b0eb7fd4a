#pragma once

#include <QString>

#include "export/destination_export.h"

namespace qb {

class XmlNode;

// The NITF export: the staged copy gExportSourceStory becomes one NITF document written over it
// (gExportFile), declared ISO-8859-1 (Latin1XmlBytes). Each story part becomes a block styled by
// the part's caption; the photos point into the workflow's export images folder.
// gExportDestination, gLogStoryFile and gPublicationLevels are set. False, with nothing written,
// when the copy does not parse or the file cannot be written (both reported).
bool ExportNITF(int& mode, const ExportLabels& labels = CurrentExportLabels());

// The document of a parsed staged story, every line ended by CR LF.
QString NITFDocument(const XmlNode& root, const ExportLabels& labels);

// The block content of a story part: its markup with the inline styles as NITF em elements.
QString NITFBlock(const XmlNode& textBox, int part);

}  // namespace qb
