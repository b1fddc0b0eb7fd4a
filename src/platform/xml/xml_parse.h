#pragma once

#include "platform/xml/xml_encoding.h"
#include "platform/xml/xml_parse_error.h"

#include <QByteArray>
#include <libxml/tree.h>

namespace qb::detail {

// Where the bytes come from: a file whose declaration names its encoding, or text we hold as
// Unicode already (loadXML), whose declaration no longer describes the bytes.
enum class XmlSource { DeclaredEncoding, Utf8Text };

// How much of the document the parse keeps. Both parse the whole input the same way and fail on the
// same inputs: only the tree differs.
enum class XmlTreeExtent {
    Whole,
    // The prolog's document type and the root element with its attributes, none of its content: what
    // a file is, known from one pass over it without the cost of its tree. A document that declares
    // entities is kept whole, so that their references are replaced, or refused, as a whole parse does.
    RootElement,
};

struct XmlParseOutcome {
    xmlDocPtr doc = nullptr;  // owned by the caller; null when the parse failed
    XmlParseError error;
    XmlDeclarationInfo declaration;
};

// The one way this program parses XML. Safe whatever the input: no network, no external entity or
// DTD read, no entity substitution by the parser, the parser's default size limits; internal entity
// references are then replaced in the tree by their text within a fixed budget, so that nothing read
// later (text, XPath, a transformation) can be made to expand them without bound. A dictionary, when
// given, is shared with the new document (libxslt needs that for the documents a style sheet loads).
XmlParseOutcome ParseXmlBytes(const QByteArray& bytes, const QByteArray& url, bool preserveWhiteSpace,
                              XmlSource source, xmlDictPtr dict = nullptr,
                              XmlTreeExtent extent = XmlTreeExtent::Whole);

}  // namespace qb::detail
