#pragma once

#include <QString>
#include <optional>

#include "platform/xml/xml_parse_error.h"

namespace qb {

class XmlNode;

// What a configuration file must hold to be loaded, and the texts that say what it lacks.

enum class RequiredPart { FTPTransmission, Metadata, Story, Publications, Publication };

// "Error: <path> - missing section 'Metadata'" and the like ("missing tag 'Publication'" for a
// Publications element without any). The FTPTransmission text has no blank before its dash.
QString MissingPartText(const QString& path, RequiredPart part);

// "Parsing error: <path>, line:<n>, pos:<n> <source line, trimmed> <reason>"; without the line,
// position and source line when the failure has no place in the text (a missing file).
QString ParseErrorText(const QString& path, const XmlParseError& error);

// The first required part missing under the document element, in reading order; none when the
// file has them all.
std::optional<RequiredPart> FirstMissingRequiredPart(const XmlNode& root);

}  // namespace qb
