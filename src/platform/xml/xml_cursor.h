#pragma once

#include <QByteArrayView>
#include <QString>
#include <optional>
#include <span>

#include "platform/xml/xml_node.h"

struct _xmlNode;

namespace qb {

// A bare position in a parsed tree, for readers that walk every node of a long document: it costs
// a pointer to copy and builds no string to tell a name or read a text. It borrows the tree: it
// stays valid only while an XmlNode or XmlDocument keeps that tree alive and nothing changes it.
class XmlCursor {
public:
    XmlCursor() = default;
    explicit XmlCursor(const XmlNode& node) : node_(node.node_) {}

    bool isNull() const { return node_ == nullptr; }
    XmlNodeType nodeType() const;

    // Null where XmlNode gives null: past the last child, or below a node that holds no children.
    XmlCursor firstChild() const;
    XmlCursor nextSibling() const;

    // An element's name without its prefix, as UTF-8; empty for any other node.
    QByteArrayView localName() const;
    // Whether an element's name carries a namespace prefix ("x:b" is not "b").
    bool hasPrefix() const;
    // An element whose qualified name is `name`, as XmlNode::isElementNamed tells it.
    bool isElementNamed(QStringView name) const;
    // An element's attribute by qualified name, as XmlNode::attribute reads it: missing is
    // std::nullopt, and a plain value is decoded where it lies.
    std::optional<QString> attribute(QStringView name) const;
    // Several attributes in one pass over the element's attributes: values[i] is what
    // attribute(names[i]) gives. The spans have the same length.
    void attributes(std::span<const QStringView> names, std::span<std::optional<QString>> values) const;
    // What a text, CDATA section or comment holds, as UTF-8 where the parser keeps it (XmlNode::text
    // of such a node, without the copy); empty for any other node.
    QByteArrayView content() const;

private:
    friend class XmlNode;
    explicit XmlCursor(_xmlNode* node) : node_(node) {}

    _xmlNode* node_ = nullptr;
};

namespace detail {
// The DOM type of a libxml2 node; None for a null one.
XmlNodeType NodeTypeOf(const _xmlNode* node);
}  // namespace detail

}  // namespace qb
