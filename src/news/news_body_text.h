#pragma once

#include <QString>

#include "platform/xml/xml_node.h"

namespace qb {

// The text of an agency item as a reader of the source sees it, never its markup: a paragraph
// for each block element of the body (XHTML, NITF, or HTML that the item carries as character
// data), a line break for each "br", inline elements reduced to their text, references read as
// the characters they stand for, the source's line breaks and indentation inside a paragraph
// made single blanks. Paragraphs are joined by CR LF; empty ones at both ends are dropped.
//
// Every workstation sharing an agency folder must cut the text alike, since the copy log's
// positions count its characters: the text depends on the item's nodes only.
QString NewsBodyText(const XmlNode& body);

// The text of a news line (a headline, a slug line, an organisation's name) on one line.
QString NewsLineText(const XmlNode& node);

}  // namespace qb
