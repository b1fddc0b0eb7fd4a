#pragma once

#include <QString>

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
    };
    QString name;  // qualified, as written
    QString namespaceUri;
    QString localName;
    std::vector<Attribute> attributes;  // in the tag's order; namespace declarations are not among them

    bool is(QStringView uri, QStringView local) const { return namespaceUri == uri && localName == local; }
    // The value of the attribute of that qualified name; empty when the tag has none.
    QString attribute(const QString& qualifiedName) const;
    // The value of the attribute of that namespace and local name; nothing when the tag has none.
    std::optional<QString> attribute(QStringView uri, QStringView local) const;
};

// How much of the file is asked for.
enum class XmlRootReading {
    // The head only, up to the root's start tag, and never past the file's first megabyte. A
    // document type declaration ends the reading before any of its declarations is read: the
    // documents asked about this way never carry one.
    Head,
    // The head as a whole parse reads it (a document type included, its entities never expanded),
    // and the file's end, which must close that root: after the root's end tag, only white space,
    // comments and processing instructions. What lies between is not read.
    HeadAndEnd,
};

// The root element of the file at `path`, read with the safe settings of every parse here, at a
// cost that does not grow with the file's length. Nothing for a missing or unreadable file, a file
// that is no XML up to its root, and, when its end is read, one without a root or cut short.
std::optional<XmlRootElement> ReadXmlRootElement(const QString& path, XmlRootReading reading);

}  // namespace qb
