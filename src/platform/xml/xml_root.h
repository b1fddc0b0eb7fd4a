#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace qb {

// The root element of an XML file, as its start tag gives it.
struct XmlRootElement {
    struct Attribute {
        QString name;  // qualified, as written
        QString namespaceUri;
        QString localName;
        QString value;
        bool operator==(const Attribute&) const = default;
    };
    QString name;  // qualified, as written
    QString namespaceUri;
    QString localName;
    std::vector<Attribute> attributes;  // in the tag's order; namespace declarations are not among them
    bool operator==(const XmlRootElement&) const = default;

    bool is(QStringView uri, QStringView local) const { return namespaceUri == uri && localName == local; }
    // The value of the attribute of that qualified name; empty when the tag has none.
    QString attribute(const QString& qualifiedName) const;
    // The value of the attribute of that namespace and local name; nothing when the tag has none.
    std::optional<QString> attribute(QStringView uri, QStringView local) const;
};

// The root element of the file at `path`, read from the file's head only, up to the root's start tag
// and never past its first megabyte, with the safe settings of every parse here: a cost that does not
// grow with the file's length, for documents known by their root alone. Attribute values come decoded,
// as a whole parse gives them, whatever the question of the file's encoding: where a UTF-8 byte order
// mark precedes a declaration of another encoding and the head's two readings give the root's start
// tag differently, one pass over the file's bytes, keeping none, tells which holds. A document type
// declaration ends the reading before any of its declarations is read: the documents asked about this
// way never carry one. Nothing for a missing or unreadable file, or one that is no XML up to its root.
//
// What lies after the start tag is not read: whether the file is whole is not known this way (a whole
// parse, XmlDocument::load, or IsXmlFileWithRoot tells that).
std::optional<XmlRootElement> ReadXmlRootElement(const QString& path);

// True when the file at `path` is a document that XmlDocument::load reads whole and whose root
// element passes `test`: the file is refused exactly when such a load refuses it or its root fails.
// Its cost is what the file is, never more: a file whose head is no XML, or whose root's start tag
// near the head fails the test, is refused from that head alone, whatever its length, its document
// type declares or the question of its encoding (as ReadXmlRootElement reads it); any other is read
// once and parsed in one linear pass, its root tested at its start tag, each reference replaced,
// measured and dropped where it stands, keeping its root alone, in memory about the file's size
// (its UTF-8 form for a single-byte file). Why a file was
// refused is not worked out: nobody is shown it.
bool IsXmlFileWithRoot(const QString& path, const std::function<bool(const XmlRootElement&)>& test);

}  // namespace qb
