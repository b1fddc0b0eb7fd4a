#pragma once

#include <QString>

namespace qb {

class XmlDocument;

// The File > Export commands (their handlers are in export_services.h) write beside the saved
// story: its file name up to the last "." (the whole name without one), then "." and the output
// extension. Each output is written whole to a new file and renamed over the old one, so a failed
// export leaves the previous output as it was and reports the reason with the warning picture.

// gStoryFolder / base name of gStoryFileName . extension
QString ExportOutputPath(const QString& extension);

// The output extension a style sheet asks for: the text after "extension=" in the last top-level
// comment that holds it (comments inside the root element do not count), without the blanks
// around it; "htm" when no comment says. Only an extension of letters and digits is used as one:
// ExportExtensionAllowed tells.
QString StyleSheetExtension(const XmlDocument& styleSheet);
bool ExportExtensionAllowed(const QString& extension);

}  // namespace qb
