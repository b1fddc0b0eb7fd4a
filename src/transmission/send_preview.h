#pragma once

#include <QString>

#include <optional>

namespace qb {

class XmlNode;
struct XmlParseError;

// The preview text of one story part element "TextBox<i>" of a staged copy: its notes (direct
// children) and attributes dropped, its markup taken out (paragraph ends become CR LF, the euro,
// oe and OE elements their characters, the formatting tags vanish) and the escaping undone. Any
// other markup stays as it is written. The element is changed on the way.
QString PartPreviewText(XmlNode part, int index);

// The preview of a staged story file: each part present, in order, followed by CR LF. A file
// that does not parse gives std::nullopt and the parser's complaint in *error; a story without
// Body gives "".
std::optional<QString> StoryPreviewText(const QString& path, XmlParseError* error);

}  // namespace qb
