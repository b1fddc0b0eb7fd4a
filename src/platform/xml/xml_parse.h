#pragma once

#include "platform/xml/xml_encoding.h"
#include "platform/xml/xml_parse_error.h"
#include "platform/xml/xml_root.h"

#include <QByteArray>
#include <functional>
#include <libxml/tree.h>
#include <optional>

namespace qb::detail {

// Where the bytes come from: a file whose declaration names its encoding, or text we hold as
// Unicode already (loadXML), whose declaration no longer describes the bytes, or a file in the
// single-byte encoding that ReadXmlFile has read into its UTF-8 form.
enum class XmlSource { DeclaredEncoding, Utf8Text, Windows1252InUtf8 };

// A parse that keeps the prolog's document type and the root element with its attributes, none of
// its content: what a file is, known from one pass over it without the cost of its tree. It parses
// the input as a whole parse does and fails on the same inputs.
struct XmlRootOnly {
    // Put to the root element (its attributes decoded as a whole parse gives them, declared entities
    // expanded): false refuses the document. Tested at the root's start tag, where a refusal stops
    // the parse at once. Empty: every root is taken.
    std::function<bool(const XmlRootElement&)> test;
    // False when nobody shows why the document was refused: the line of the error is not looked up.
    bool describeError = true;
};

struct XmlParseOutcome {
    xmlDocPtr doc = nullptr;  // owned by the caller; null when the parse failed
    XmlParseError error;
    XmlDeclarationInfo declaration;
};

// The one way this program parses XML. Safe whatever the input: no network, no external entity or
// DTD read, no entity substitution by the parser, the parser's default limits on names, attribute
// values, comments, depth and entities; internal entity references are then replaced in the tree by
// their text within a fixed budget, so that nothing read later (text, XPath, a transformation) can be
// made to expand them without bound. A text node is not cut at the tree builder's 10,000,000 bytes:
// the input's length bounds it already, and a document the program wrote reads back whole. A parse
// that libxml2 halts without calling the document malformed (the tree builder out of memory) fails
// as a malformed one does: never a tree with text missing.
// The bytes are taken by value: a file's bytes are converted to UTF-8 in their own buffer and parsed
// where they lie, without another copy. A dictionary, when given, is shared with the new document
// (libxslt needs that for the documents a style sheet loads). With `rootOnly`, the tree keeps the
// root element alone (see XmlRootOnly).
XmlParseOutcome ParseXmlBytes(QByteArray bytes, const QByteArray& url, bool preserveWhiteSpace, XmlSource source,
                              xmlDictPtr dict = nullptr, const XmlRootOnly* rootOnly = nullptr);

// Replaces the internal entity references in the element's attribute values as a whole parse
// replaces them, drawing on `spent` against the budget of a document's replacements: false once it
// is spent, the values then part replaced.
bool ExpandAttributeReferences(xmlNodePtr element, size_t& spent);

// The root element as the parser built it, its attribute values decoded.
XmlRootElement RootElementOf(xmlNodePtr element);

// A regular file read whole with the system's own calls: the walks through story folders load files
// by thousands, and QFile's open and read cost more than the reading. Nothing when the path is no
// regular file or cannot be opened or read.
std::optional<QByteArray> ReadRegularFile(const QString& path);

// The head of a file that tells how its bytes are read: its first 4 KB, or, where its declaration is
// longer, as far as the declaration's end, read on in pieces and never past `limit` bytes (its
// declaration then still `cut`). `read` puts up to `length` bytes at `into` and gives how many it
// put, fewer at the file's end, -1 when the file cannot be read: nothing then.
struct XmlHead {
    QByteArray bytes;
    XmlDeclarationInfo declaration;
    bool ended = false;  // the bytes are the whole file
};
std::optional<XmlHead> ReadXmlHead(const std::function<qsizetype(char* into, qsizetype length)>& read,
                                   qsizetype limit);

// Far beyond the prolog of any real document: what a head read up to its root's start tag is never
// read past.
constexpr qsizetype kXmlHeadLimit = 1024 * 1024;

// A file's bytes as ParseXmlBytes takes them. A file that its head shows to be in the single-byte
// encoding is read straight into its UTF-8 form, in a buffer of that form's size: converted after
// the reading, a file of a size the allocator keeps in its heap was held twice while its buffer grew.
struct XmlFile {
    QByteArray bytes;
    XmlSource source = XmlSource::DeclaredEncoding;
};
std::optional<XmlFile> ReadXmlFile(const QString& path);

}  // namespace qb::detail
