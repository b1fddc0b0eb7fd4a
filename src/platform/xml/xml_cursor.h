#pragma once

#include <QByteArrayView>
#include <QString>
#include <QUtf8StringView>
#include <QVarLengthArray>
#include <algorithm>
#include <optional>
#include <span>

#include "platform/xml/xml_node.h"

struct _xmlNode;
struct _xmlAttr;

namespace qb {

// An attribute's value as XmlCursor::attribute reads it, decoded only when asked: a reader that
// keeps what it read last compares the value where it lies and decodes only what changed. It
// borrows the tree as the cursor does.
class XmlAttributeText {
public:
    bool isPresent() const { return attr_ != nullptr; }
    QString toString() const;  // "" when absent
    // Whether the value is text; an absent one is "".
    bool equals(QStringView text) const;
    // Writes the value (or "" when absent) into target, unless target holds it already.
    void assignTo(QString& target) const;
    // Appends the value to text.
    template <qsizetype N>
    void appendTo(QVarLengthArray<QChar, N>& text) const;

private:
    friend class XmlCursor;
    _xmlAttr* attr_ = nullptr;
    std::optional<QUtf8StringView> inPlace_;  // a value written without references, where it lies
};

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
    // The same pass, with the values left where they lie.
    void attributeTexts(std::span<const QStringView> names, std::span<XmlAttributeText> texts) const;
    // What a text, CDATA section or comment holds, as UTF-8 where the parser keeps it (XmlNode::text
    // of such a node, without the copy); empty for any other node.
    QByteArrayView content() const;

private:
    friend class XmlNode;
    explicit XmlCursor(_xmlNode* node) : node_(node) {}

    _xmlNode* node_ = nullptr;
};

template <qsizetype N>
void XmlAttributeText::appendTo(QVarLengthArray<QChar, N>& text) const {
    if (inPlace_ && std::all_of(inPlace_->begin(), inPlace_->end(), [](char c) { return c >= 0; })) {
        for (const char c : *inPlace_) text.append(QLatin1Char(c));
        return;
    }
    const QString value = toString();
    text.append(value.constData(), value.size());
}

namespace detail {
// The DOM type of a libxml2 node; None for a null one.
XmlNodeType NodeTypeOf(const _xmlNode* node);
}  // namespace detail

}  // namespace qb
