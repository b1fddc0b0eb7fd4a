#pragma once

#include "platform/xml/xml_tree.h"

#include <QByteArray>
#include <QString>
#include <libxml/xmlIO.h>

namespace qb::detail {

// An output buffer that appends to a byte array, converting from UTF-8 with the named converter
// (none: UTF-8 as it is). Characters the converter cannot write become character references.
// Returns null when the converter is unknown. The caller closes it with xmlOutputBufferClose.
xmlOutputBufferPtr NewByteArrayOutput(QByteArray* target, const QByteArray& converter);

// Serialised UTF-8 in the single-byte form of a file declared ISO-8859-1 that every XML parser
// reads as we do (see IsLatin1XmlByte).
QByteArray SingleByteXml(const QByteArray& utf8);

// The markup of one node as UTF-8, characters written as themselves (only markup is escaped).
QByteArray SerializeNode(xmlNodePtr node);

// The whole document as text: the declaration without its encoding (the text is Unicode), as the
// DOM's xml property gives it, then the document's nodes.
QString DocumentText(const XmlTree& tree);

// The whole document as file bytes in its declared encoding (UTF-8 when it declares none), the
// declaration written as it was read; ISO-8859-1 in the form every parser reads alike
// (IsLatin1XmlByte). False when the declared encoding cannot be written.
bool DocumentBytes(const XmlTree& tree, QByteArray& bytes);

}  // namespace qb::detail
