#pragma once

namespace qb {

class XmlNode;

// The ExportFormats section: the settings of the eight formats a destination can receive.
// Variables: core/config_export_layout.h (InDesign, XPress) and core/config_export_exchange.h
// (QuillboxML, NewsML, NITF, RSS, EditWorks QTrans, Milenium insert).

// Rebuilds every export setting from empty, then reads the formats in their fixed order:
// QuillboxML, NewsML, NITF, InDesign, XPress, RSS, EditWorksQTrans, MileniumInsert. A format
// missing from the section is left empty (texts "", flags False, numbers 0), as at program start.
void ParseExportFormats(const XmlNode& exportFormats);

// The values at program start.
void ResetExportSettings();

}  // namespace qb
