/*
 * Reads libxml2 nodes directly for the cursor. It maps their types to the DOM node types, steps to
 * children and siblings, and gives views of names and text that point into the parser's UTF-8
 * strings without copying. Each accessor first checks for a null node and for a node type its
 * answer applies to. Otherwise it returns an empty view, false or a null cursor, so a walk can
 * step past the end without checks of its own.
 */
#include "platform/xml/xml_cursor.h"

#include <libxml/tree.h>

namespace qb {

namespace detail {

XmlNodeType NodeTypeOf(const _xmlNode* node) {
    if (node == nullptr) return XmlNodeType::None;
    switch (node->type) {
        case XML_ELEMENT_NODE: return XmlNodeType::Element;
        case XML_ATTRIBUTE_NODE: return XmlNodeType::Attribute;
        case XML_TEXT_NODE: return XmlNodeType::Text;
        case XML_CDATA_SECTION_NODE: return XmlNodeType::CData;
        case XML_ENTITY_REF_NODE: return XmlNodeType::EntityReference;
        case XML_ENTITY_NODE:
        // An entity and its declaration both count as Entity.
        case XML_ENTITY_DECL: return XmlNodeType::Entity;
        case XML_PI_NODE: return XmlNodeType::ProcessingInstruction;
        case XML_COMMENT_NODE: return XmlNodeType::Comment;
        case XML_DOCUMENT_NODE:
        // An HTML document counts as a document too.
        case XML_HTML_DOCUMENT_NODE: return XmlNodeType::Document;
        case XML_DOCUMENT_TYPE_NODE:
        // A DOCTYPE and a DTD node both count as DocumentType.
        case XML_DTD_NODE: return XmlNodeType::DocumentType;
        case XML_DOCUMENT_FRAG_NODE: return XmlNodeType::DocumentFragment;
        case XML_NOTATION_NODE: return XmlNodeType::Notation;
        // Kinds with no DOM counterpart, such as element or attribute declarations, namespace
        // declarations and XInclude markers, give None.
        default: return XmlNodeType::None;
    }
}

}  // namespace detail

XmlNodeType XmlCursor::nodeType() const {
    return detail::NodeTypeOf(node_);
}

// An entity reference's children are the entity's own nodes, shared by every reference to it:
// as for XmlNode, only elements, documents and fragments show children.
XmlCursor XmlCursor::firstChild() const {
    if (node_ == nullptr) return XmlCursor();
    switch (node_->type) {
        case XML_ELEMENT_NODE:
        case XML_DOCUMENT_NODE:
        // A node with no children has a null children link, which gives a null cursor.
        case XML_DOCUMENT_FRAG_NODE: return XmlCursor(node_->children);
        default: return XmlCursor();
    }
}

XmlCursor XmlCursor::nextSibling() const {
    // An attribute's next link leads to the element's next attribute, which the DOM does not count
    // as a sibling.
    if (node_ == nullptr || node_->type == XML_ATTRIBUTE_NODE) return XmlCursor();
    return XmlCursor(node_->next);
}

QByteArrayView XmlCursor::localName() const {
    if (node_ == nullptr || node_->type != XML_ELEMENT_NODE || node_->name == nullptr) return {};
    // The view runs to the name's terminating zero and borrows the tree's string, so it lasts only
    // as long as the cursor stays valid.
    return QByteArrayView(reinterpret_cast<const char*>(node_->name));
}

bool XmlCursor::hasPrefix() const {
    // The prefix comes from the element's namespace: a default namespace has a null prefix, so an
    // element b under xmlns="u" gives false.
    return node_ != nullptr && node_->type == XML_ELEMENT_NODE && node_->ns != nullptr && node_->ns->prefix != nullptr;
}

QByteArrayView XmlCursor::content() const {
    // A node of the right type may still carry no content, so the pointer is checked first.
    if (node_ == nullptr || node_->content == nullptr) return {};
    switch (node_->type) {
        case XML_TEXT_NODE:
        case XML_CDATA_SECTION_NODE:
        case XML_COMMENT_NODE: return QByteArrayView(reinterpret_cast<const char*>(node_->content));
        default: return {};
    }
}

}  // namespace qb
