#pragma once

#include <QList>
#include <QStringView>
#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <utility>

struct _xmlNode;

namespace qb {

namespace detail {
class XmlTree;
}

// Node types, numbered as the DOM numbers them.
enum class XmlNodeType {
    None = 0,
    Element = 1,
    Attribute = 2,
    Text = 3,
    CData = 4,
    EntityReference = 5,
    Entity = 6,
    ProcessingInstruction = 7,
    Comment = 8,
    Document = 9,
    DocumentType = 10,
    DocumentFragment = 11,
    Notation = 12,
};

// A light handle on one node of an XmlDocument: cheap to copy, null when default-made or when a
// lookup found nothing; every member is safe on a null node (it returns null, empty or false).
// A handle keeps the document's tree alive, so it stays valid after the XmlDocument is destroyed or
// loads another file, and after the node is removed from the document (it can be appended again).
class XmlNode {
public:
    XmlNode() = default;

    bool isNull() const { return node_ == nullptr; }
    bool operator==(const XmlNode& other) const { return node_ == other.node_; }

    XmlNodeType nodeType() const;
    // The qualified name of an element or attribute, the target of a processing instruction,
    // "#text", "#cdata-section", "#comment" or "#document".
    QString nodeName() const;
    // An element whose nodeName() is `name`, told without building the name.
    bool isElementNamed(QStringView name) const;
    // The namespace of an element or attribute, a default namespace included; "" for none and for
    // other nodes. XPath names without a prefix match only nodes in no namespace.
    QString namespaceURI() const;

    // All the text of the node and its descendants, as written (entity references replaced); the
    // value of an attribute; the content of a text, comment or processing instruction.
    QString text() const;
    // Replaces the children of an element by one text node, or the value of any other node.
    void setText(const QString& text);
    // The node's markup, characters written as themselves (only <, &, > and quotes are escaped).
    QString xml() const;

    // Attributes by qualified name. getAttribute gives "" for a missing one; attribute tells
    // missing (std::nullopt) from empty.
    std::optional<QString> attribute(const QString& name) const;
    QString getAttribute(const QString& name) const;
    bool hasAttribute(const QString& name) const;
    // Sets the value, adding the attribute when missing. Only on elements.
    void setAttribute(const QString& name, const QString& value);
    // False when there was no such attribute.
    bool removeAttribute(const QString& name);
    QList<XmlNode> attributes() const;
    // The namespace declarations written on an element's own start tag, in order: (prefix, URI),
    // the prefix "" for a default namespace. They are no attributes here, as in libxml2.
    QList<std::pair<QString, QString>> namespaceDeclarations() const;

    // The document node is the parent of the root element; an attribute has no parent, as in the DOM.
    XmlNode parentNode() const;
    XmlNode firstChild() const;
    XmlNode lastChild() const;
    XmlNode nextSibling() const;
    XmlNode previousSibling() const;
    QList<XmlNode> childNodes() const;
    // The first child element whose nodeName() is `name`; null when there is none. The children
    // passed over cost no handle.
    XmlNode firstChildElement(QStringView name) const;

    // XPath 1.0 with this node as context. A malformed expression or a result that is not a node set
    // gives null / an empty list.
    XmlNode selectSingleNode(const QString& xpath) const;
    QList<XmlNode> selectNodes(const QString& xpath) const;

    // Tree changes, with the DOM's results: the node appended, inserted or removed, or null when the
    // change is not allowed (a node of another document, an attribute or document as child, a node
    // into its own descendant, a second root element, a reference node that is not a child).
    // A node already in the tree moves.
    XmlNode appendChild(const XmlNode& child);
    XmlNode insertBefore(const XmlNode& child, const XmlNode& before);
    XmlNode removeChild(const XmlNode& child);

private:
    friend class XmlDocument;
    friend class XmlCursor;
    XmlNode(std::shared_ptr<detail::XmlTree> tree, _xmlNode* node);
    XmlNode Wrap(_xmlNode* node) const;

    std::shared_ptr<detail::XmlTree> tree_;
    _xmlNode* node_ = nullptr;
};

// The first child element of each name, as firstChildElement finds it, in one pass over the
// children: readers of many stories ask for a dozen names of each.
template <std::size_t N>
std::array<XmlNode, N> FirstChildElements(const XmlNode& parent, const std::array<QStringView, N>& names) {
    std::array<XmlNode, N> found;
    std::size_t missing = N;
    for (XmlNode child = parent.firstChild(); !child.isNull() && missing > 0; child = child.nextSibling()) {
        if (child.nodeType() != XmlNodeType::Element)
            continue;
        for (std::size_t i = 0; i < N; ++i) {
            if (found[i].isNull() && child.isElementNamed(names[i])) {
                found[i] = child;
                --missing;
                break;
            }
        }
    }
    return found;
}

}  // namespace qb
