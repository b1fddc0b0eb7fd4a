#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace qb {

// The root element of an XML file, as its start tag gives it.
struct XmlRootElement {
    QString name;  // qualified, as written
    std::vector<std::pair<QString, QString>> attributes;  // qualified names and values, in the tag's order

    // The value of the attribute of that qualified name; empty when the tag has none.
    QString attribute(const QString& qualifiedName) const;
};

// The root element of the file at `path`, told from the two ends of the file whatever its length:
// its head, up to the root's start tag, parses with the safe settings every parse here uses, and
// its end closes that root (after the root's end tag, only white space, comments and processing
// instructions). What lies between is not read. Nothing for a missing or unreadable file, a file
// that is no XML, one without a root and one cut short.
std::optional<XmlRootElement> ReadXmlRootElement(const QString& path);

}  // namespace qb
