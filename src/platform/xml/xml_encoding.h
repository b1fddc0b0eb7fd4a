#pragma once

#include <QByteArray>
#include <QString>

namespace qb::detail {

// What the XML declaration at the head of some bytes says, read before parsing.
struct XmlDeclarationInfo {
    bool present = false;
    QByteArray encoding;  // as written; empty when the declaration names none
};

XmlDeclarationInfo SniffXmlDeclaration(const QByteArray& bytes);

// The converter libxml2 should use for text declared with this encoding name. Files declared
// ISO-8859-1 (under any of its names) come from Western Windows machines and hold Windows-1252
// bytes (curly quotes, the euro sign), so the ISO-8859-1 family reads and writes as Windows-1252.
// Empty for UTF-8 and for no name at all (libxml2 then works in UTF-8 natively).
QByteArray ConverterFor(const QByteArray& declaredEncoding);

// One line of the input (counted from 1), decoded as the parser decoded it, without its line break.
QString SourceLine(const QByteArray& bytes, int line, const QByteArray& declaredEncoding);

}  // namespace qb::detail
