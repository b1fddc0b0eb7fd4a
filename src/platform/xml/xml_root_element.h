#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace qb {

// An XML file's root element as its start tag gives it: names by namespace, attributes by
// namespace and local name (namespace declarations are not among them).
struct XmlRootElement {
    struct Attribute {
        QString namespaceUri;
        QString localName;
        QString value;
    };
    QString namespaceUri;
    QString localName;
    std::vector<Attribute> attributes;

    bool is(QStringView uri, QStringView name) const { return namespaceUri == uri && localName == name; }
    // The attribute's value, or nothing when the start tag does not carry it.
    std::optional<QString> attribute(QStringView uri, QStringView name) const;
};

// The root element of the XML file at `path`, read from the head of the file only, never the
// whole of it: what comes before the root (an XML declaration, a byte order mark, comments,
// processing instructions) is passed over, and the reading stops at the root's start tag. Read as
// safely as every parse of ours: nothing fetched, no entity expanded. Nothing when the file cannot
// be read, is no XML up to its root, has a document type declaration (a DTD, which the documents
// asked about never carry), or holds no root within its first megabyte.
std::optional<XmlRootElement> ReadXmlRootElement(const QString& path);

}  // namespace qb
