/*
 * Gives XmlNode, XmlCursor and XmlAttributeText their behaviour over the libxml2 nodes they point
 * at. Reads go straight to the node's fields and convert UTF-8 to QString only when a result is
 * returned, with ASCII names compared in place. Tree edits relink nodes by hand, or hand a removed
 * node to the shared tree's Detach, so handles wrapping it stay usable. Each XmlNode made here
 * through Wrap shares the tree_ of the handle it came from, which keeps the document alive. XPath
 * runs through libxml2 with its errors captured, and namespace nodes are left out of the results.
 */
#include "platform/xml/xml_node.h"

#include "platform/xml/xml_cursor.h"
#include "platform/xml/xml_library.h"
#include "platform/xml/xml_serialize.h"
#include "platform/xml/xml_tree.h"

#include <libxml/tree.h>
#include <libxml/xpath.h>

namespace qb {

namespace {

// A null pointer, as for a missing name or content, becomes a null QString rather than an empty
// one.
QString FromXml(const xmlChar* text) {
    return text != nullptr ? QString::fromUtf8(reinterpret_cast<const char*>(text)) : QString();
}

// For buffers libxml2 allocates for the caller, such as xmlNodeGetContent's result: the QString
// copy is made before the buffer is freed.
QString TakeXml(xmlChar* text) {
    QString result = FromXml(text);
    xmlFree(text);
    return result;
}

// The pointer lives only as long as `utf8`; callers pass a temporary from toUtf8(), which lasts
// until the end of the full expression holding the call.
const xmlChar* AsXml(const QByteArray& utf8) {
    return reinterpret_cast<const xmlChar*>(utf8.constData());
}

// A namespace without a prefix (a default namespace) gives the local name alone; prefix "dc" with
// name "title" gives "dc:title".
QString QualifiedName(const xmlChar* name, const xmlNs* ns) {
    if (ns != nullptr && ns->prefix != nullptr) return FromXml(ns->prefix) + QLatin1Char(':') + FromXml(name);
    return FromXml(name);
}

// Whether a name with its prefix spells `wanted`. Readers ask this of every node and attribute
// they pass, so the usual ASCII names are compared where they lie, without building a string.
bool QualifiedNameIs(const xmlChar* name, const xmlNs* ns, QStringView wanted) {
    // `at` runs on through the prefix, the colon and the local name, so the three parts are
    // matched against consecutive characters of `wanted`.
    qsizetype at = 0;
    bool ascii = true;
    const auto matches = [&](const xmlChar* part) {
        for (; *part != 0; ++part, ++at) {
            // A byte of 0x80 or above starts a multi-byte UTF-8 sequence, which cannot be compared
            // with one UTF-16 unit, so the fast path gives up and asks for the slow comparison.
            if (*part >= 0x80) {
                ascii = false;
                return false;
            }
            if (at >= wanted.size() || wanted[at].unicode() != *part) return false;
        }
        return true;
    };
    const xmlChar colon[] = {':', 0};
    const bool prefixed = ns != nullptr && ns->prefix != nullptr;
    // Trace: prefix "x", name "a", wanted "x:a": the characters match at 0, 1 and 2 and `at` ends
    // at 3, the length of `wanted`; wanted "x:ab" fails that final length test.
    if ((!prefixed || (matches(ns->prefix) && matches(colon))) && matches(name)) return at == wanted.size();
    // A mismatch found before any non-ASCII byte is final; only a name the fast path could not
    // read is built whole and compared.
    return !ascii && QualifiedName(name, ns) == wanted;
}

// The first attribute in document order whose qualified name matches; null for a null or
// non-element node.
xmlAttrPtr FindAttribute(xmlNodePtr element, QStringView name) {
    if (element == nullptr || element->type != XML_ELEMENT_NODE) return nullptr;
    for (xmlAttrPtr attr = element->properties; attr != nullptr; attr = attr->next) {
        if (QualifiedNameIs(attr->name, attr->ns, name)) return attr;
    }
    return nullptr;
}

// The value of an attribute is its list of text children; a new one replaces them. Nothing outside
// can hold these children (an attribute shows no child nodes), so they are freed at once.
void ReplaceAttributeValue(xmlAttrPtr attr, const QString& value) {
    // The old text children go before the new one is made; if xmlNewDocText fails, the attribute
    // is left with no children, an empty value.
    xmlFreeNodeList(attr->children);
    attr->children = attr->last = nullptr;
    xmlNodePtr text = xmlNewDocText(attr->doc, AsXml(value.toUtf8()));
    if (text == nullptr) return;
    // Linked by hand as the only child, its parent being the attribute seen as a node.
    text->parent = reinterpret_cast<xmlNodePtr>(attr);
    attr->children = attr->last = text;
}

// Only these take children; insertBefore refuses any other parent, and firstChild and lastChild
// give null for them.
bool CanHoldChildren(const xmlNode* node) {
    return node->type == XML_ELEMENT_NODE || node->type == XML_DOCUMENT_NODE ||
           node->type == XML_DOCUMENT_FRAG_NODE;
}

// Text, CDATA and entity references may not lie directly under the document node; attributes,
// documents and every other type are never children.
bool CanBeChild(const xmlNode* node, const xmlNode* parent) {
    switch (node->type) {
        case XML_ELEMENT_NODE:
        case XML_PI_NODE:
        case XML_COMMENT_NODE:
            return true;
        case XML_TEXT_NODE:
        case XML_CDATA_SECTION_NODE:
        case XML_ENTITY_REF_NODE:
            return parent->type != XML_DOCUMENT_NODE;
        default:
            return false;
    }
}

// Walks up from `node` through its parents, so it is true when `candidate` is `node` itself or one
// of its ancestors.
bool IsAncestorOrSelf(const xmlNode* candidate, const xmlNode* node) {
    for (; node != nullptr; node = node->parent) {
        if (node == candidate) return true;
    }
    return false;
}

// Links a node that has no parent in front of `before` (at the end when null). Done by hand because
// libxml2's xmlAddChild and xmlAdd*Sibling merge adjacent text nodes and free the one added, which
// would leave its handle pointing at freed memory.
void Link(xmlNodePtr parent, xmlNodePtr child, xmlNodePtr before) {
    // `child` must already be unlinked: its old neighbours are not fixed. Inserting C before B in
    // A, B: C.prev becomes A, A.next becomes C, B.prev becomes C.
    child->parent = parent;
    child->next = before;
    child->prev = before != nullptr ? before->prev : parent->last;
    if (child->prev != nullptr) child->prev->next = child; else parent->children = child;
    if (before != nullptr) before->prev = child; else parent->last = child;
}

// Runs the expression with `context` as the XPath context node and copies out the node pointers; a
// result that is not a node set gives an empty vector.
std::vector<xmlNodePtr> Evaluate(xmlNodePtr context, const QString& xpath) {
    std::vector<xmlNodePtr> nodes;
    detail::EnsureXmlLibraries();
    detail::XmlErrorCapture capture;  // a malformed expression is reported here, not on stderr
    // The context is made on the node's document; setting `node` afterwards makes relative paths
    // start from `context`.
    xmlXPathContextPtr xpathContext = xmlXPathNewContext(context->doc);
    if (xpathContext == nullptr) return nodes;
    xpathContext->node = context;
    const QByteArray expression = xpath.toUtf8();
    xmlXPathObjectPtr result = xmlXPathEvalExpression(AsXml(expression), xpathContext);
    // A malformed expression gives a null result; a number, string or boolean result is no node
    // set; both leave the vector empty.
    if (result != nullptr && result->type == XPATH_NODESET && result->nodesetval != nullptr) {
        for (int i = 0; i < result->nodesetval->nodeNr; ++i) {
            xmlNodePtr node = result->nodesetval->nodeTab[i];
            // Namespace nodes are copies that live only as long as the result.
            if (node->type != XML_NAMESPACE_DECL) nodes.push_back(node);
        }
    }
    // The pointers are copied before the result is freed; the nodes they name belong to the
    // document, not to the result.
    xmlXPathFreeObject(result);
    xmlXPathFreeContext(xpathContext);
    return nodes;
}

}  // namespace

// A null node drops the tree, so a null handle keeps no document alive.
XmlNode::XmlNode(std::shared_ptr<detail::XmlTree> tree, _xmlNode* node)
    : tree_(node != nullptr ? std::move(tree) : nullptr), node_(node) {}

// Related nodes share this handle's tree; a null pointer gives a null handle.
XmlNode XmlNode::Wrap(_xmlNode* node) const {
    return XmlNode(tree_, node);
}

XmlNodeType XmlNode::nodeType() const {
    return detail::NodeTypeOf(node_);
}

// Default covers processing instructions, whose target libxml2 stores as the name, and the
// remaining types, whose libxml2 name is given as it stands.
QString XmlNode::nodeName() const {
    switch (nodeType()) {
        case XmlNodeType::None: return QString();
        case XmlNodeType::Element: return QualifiedName(node_->name, node_->ns);
        // An attribute keeps its namespace in xmlAttr's own field, so the pointer is reinterpreted
        // before reading it.
        case XmlNodeType::Attribute: return QualifiedName(node_->name, reinterpret_cast<xmlAttrPtr>(node_)->ns);
        case XmlNodeType::Text: return QStringLiteral("#text");
        case XmlNodeType::CData: return QStringLiteral("#cdata-section");
        case XmlNodeType::Comment: return QStringLiteral("#comment");
        case XmlNodeType::Document: return QStringLiteral("#document");
        case XmlNodeType::DocumentFragment: return QStringLiteral("#document-fragment");
        default: return FromXml(node_->name);
    }
}

bool XmlNode::isElementNamed(QStringView name) const {
    return nodeType() == XmlNodeType::Element && QualifiedNameIs(node_->name, node_->ns, name);
}

QString XmlNode::namespaceURI() const {
    switch (nodeType()) {
        case XmlNodeType::Element: return node_->ns != nullptr ? FromXml(node_->ns->href) : QString();
        case XmlNodeType::Attribute: {
            const xmlNs* ns = reinterpret_cast<xmlAttrPtr>(node_)->ns;
            return ns != nullptr ? FromXml(ns->href) : QString();
        }
        default: return QString();
    }
}

// xmlNodeGetContent builds the joined text of the node and its descendants in a new buffer, which
// TakeXml frees.
QString XmlNode::text() const {
    switch (nodeType()) {
        case XmlNodeType::None:
        case XmlNodeType::DocumentType:
        case XmlNodeType::Entity:
        case XmlNodeType::Notation:
            return QString();
        default:
            return TakeXml(xmlNodeGetContent(node_));
    }
}

void XmlNode::setText(const QString& text) {
    switch (nodeType()) {
        case XmlNodeType::Element: {
            while (node_->children != nullptr) tree_->Detach(node_->children);
            // Empty text leaves the element with no children rather than an empty text node.
            if (text.isEmpty()) return;
            xmlNodePtr child = xmlNewDocText(node_->doc, AsXml(text.toUtf8()));
            // The element has no children left, so the new text is simply linked as the only one.
            if (child != nullptr) Link(node_, child, nullptr);
            return;
        }
        case XmlNodeType::Attribute:
            ReplaceAttributeValue(reinterpret_cast<xmlAttrPtr>(node_), text);
            return;
        case XmlNodeType::Text:
        case XmlNodeType::CData:
        case XmlNodeType::Comment:
        case XmlNodeType::ProcessingInstruction:
            // These leaf nodes take the text as their content directly; a document and every other
            // type are left unchanged.
            xmlNodeSetContent(node_, AsXml(text.toUtf8()));
            return;
        default:
            return;
    }
}

QString XmlNode::xml() const {
    if (node_ == nullptr) return QString();
    // The document node goes through DocumentText on the whole tree, any other node through
    // SerializeNode.
    if (nodeType() == XmlNodeType::Document) return detail::DocumentText(*tree_);
    return QString::fromUtf8(detail::SerializeNode(node_));
}

namespace {

// A value written without references is one text child, read where it lies.
QString ValueOf(xmlAttrPtr attr) {
    // Several pieces or entity references fall back to xmlNodeGetContent, which joins the
    // children's text in a new buffer.
    const xmlNode* only = attr->children;
    if (only != nullptr && only->next == nullptr && only->type == XML_TEXT_NODE && only->content != nullptr)
        return FromXml(only->content);
    return TakeXml(xmlNodeGetContent(reinterpret_cast<xmlNodePtr>(attr)));
}

// Missing and empty are told apart: nullopt only when no attribute of that name exists.
std::optional<QString> AttributeValue(xmlNodePtr element, QStringView name) {
    xmlAttrPtr attr = FindAttribute(element, name);
    if (attr == nullptr) return std::nullopt;
    return ValueOf(attr);
}

}  // namespace

bool XmlCursor::isElementNamed(QStringView name) const {
    return node_ != nullptr && node_->type == XML_ELEMENT_NODE && QualifiedNameIs(node_->name, node_->ns, name);
}

std::optional<QString> XmlCursor::attribute(QStringView name) const {
    return AttributeValue(node_, name);
}

// All names are looked up in one pass by attributeTexts, then each found value is converted; up to
// eight texts stay on the stack.
void XmlCursor::attributes(std::span<const QStringView> names, std::span<std::optional<QString>> values) const {
    QVarLengthArray<XmlAttributeText, 8> texts(static_cast<qsizetype>(names.size()));
    attributeTexts(names, std::span(texts.data(), texts.size()));
    for (size_t i = 0; i < names.size(); ++i)
        values[i] = texts[i].isPresent() ? std::optional(texts[i].toString()) : std::nullopt;
}

void XmlCursor::attributeTexts(std::span<const QStringView> names, std::span<XmlAttributeText> texts) const {
    // Every slot is reset first, so names not found, and every name on a null or non-element node,
    // read as absent.
    for (XmlAttributeText& text : texts) text = XmlAttributeText();
    if (node_ == nullptr || node_->type != XML_ELEMENT_NODE) return;
    // `left` counts the names not yet found, so the walk stops as soon as each has its attribute.
    size_t left = names.size();
    for (xmlAttrPtr attr = node_->properties; attr != nullptr && left > 0; attr = attr->next) {
        for (size_t i = 0; i < names.size(); ++i) {
            // The first attribute of a name counts, as for attribute().
            if (texts[i].isPresent() || !QualifiedNameIs(attr->name, attr->ns, names[i])) continue;
            // attr_ marks the name found; inPlace_ is set only when the value can be viewed where
            // it lies.
            texts[i].attr_ = attr;
            const xmlNode* only = attr->children;
            // No children is an empty value viewed in place; a value of several pieces leaves
            // inPlace_ unset, so toString and equals fall back to ValueOf.
            if (only == nullptr)
                texts[i].inPlace_ = QUtf8StringView();
            else if (only->next == nullptr && only->type == XML_TEXT_NODE && only->content != nullptr)
                texts[i].inPlace_ = QUtf8StringView(reinterpret_cast<const char*>(only->content));
            // After a match the attribute fills no other slot, and the walk moves on to the next
            // attribute.
            --left;
            break;
        }
    }
}

QString XmlAttributeText::toString() const {
    if (attr_ == nullptr) return QString();
    // The view points into the attribute's text node, so it reads right only while that node is
    // unchanged.
    if (inPlace_) return inPlace_->toString();
    return ValueOf(attr_);
}

bool XmlAttributeText::equals(QStringView text) const {
    if (attr_ == nullptr) return text.isEmpty();
    // The UTF-8 view is compared with the UTF-16 text without converting either.
    if (inPlace_) return QAnyStringView::equal(*inPlace_, text);
    return ValueOf(attr_) == text;
}

void XmlAttributeText::assignTo(QString& target) const {
    // Assigns only when the value differs, so an equal target keeps its existing string data.
    if (!equals(target)) target = toString();
}

std::optional<QString> XmlNode::attribute(const QString& name) const {
    return AttributeValue(node_, name);
}

QString XmlNode::getAttribute(const QString& name) const {
    return attribute(name).value_or(QString());
}

bool XmlNode::hasAttribute(const QString& name) const {
    return FindAttribute(node_, name) != nullptr;
}

void XmlNode::setAttribute(const QString& name, const QString& value) {
    if (nodeType() != XmlNodeType::Element) return;
    // An existing attribute keeps its place and namespace; only its value changes.
    if (xmlAttrPtr attr = FindAttribute(node_, name)) {
        ReplaceAttributeValue(attr, value);
        return;
    }
    const QByteArray utf8Name = name.toUtf8();
    // An invalid name adds nothing. xmlNewProp attaches no namespace, so a name like "a:b" is
    // stored whole with no namespace, and FindAttribute still finds it by that text.
    if (xmlValidateName(AsXml(utf8Name), 0) != 0) return;
    xmlNewProp(node_, AsXml(utf8Name), AsXml(value.toUtf8()));
}

bool XmlNode::removeAttribute(const QString& name) {
    xmlAttrPtr attr = FindAttribute(node_, name);
    if (attr == nullptr) return false;
    // Detached through the shared tree rather than freed, so an XmlNode held on the attribute
    // stays usable.
    tree_->Detach(reinterpret_cast<xmlNodePtr>(attr));
    return true;
}

QList<XmlNode> XmlNode::attributes() const {
    QList<XmlNode> result;
    if (nodeType() != XmlNodeType::Element) return result;
    for (xmlAttrPtr attr = node_->properties; attr != nullptr; attr = attr->next) {
        result.append(Wrap(reinterpret_cast<xmlNodePtr>(attr)));
    }
    return result;
}

QList<std::pair<QString, QString>> XmlNode::namespaceDeclarations() const {
    QList<std::pair<QString, QString>> result;
    if (nodeType() != XmlNodeType::Element) return result;
    for (const xmlNs* ns = node_->nsDef; ns != nullptr; ns = ns->next) {
        result.append({ns->prefix != nullptr ? FromXml(ns->prefix) : QString(), FromXml(ns->href)});
    }
    return result;
}

XmlNode XmlNode::parentNode() const {
    // An attribute's libxml2 parent is its element, which the DOM does not report as the parent.
    if (node_ == nullptr || node_->type == XML_ATTRIBUTE_NODE) return XmlNode();
    return Wrap(node_->parent);
}

XmlNode XmlNode::firstChild() const {
    // Guarded because an attribute's children are its value's text nodes and an entity reference's
    // children point at the entity.
    if (node_ == nullptr || !CanHoldChildren(node_)) return XmlNode();
    return Wrap(node_->children);
}

XmlNode XmlNode::lastChild() const {
    if (node_ == nullptr || !CanHoldChildren(node_)) return XmlNode();
    return Wrap(node_->last);
}

XmlNode XmlNode::nextSibling() const {
    // An attribute's next and prev link sibling attributes, not nodes of the tree.
    if (node_ == nullptr || node_->type == XML_ATTRIBUTE_NODE) return XmlNode();
    return Wrap(node_->next);
}

XmlNode XmlNode::previousSibling() const {
    if (node_ == nullptr || node_->type == XML_ATTRIBUTE_NODE) return XmlNode();
    return Wrap(node_->prev);
}

QList<XmlNode> XmlNode::childNodes() const {
    QList<XmlNode> result;
    for (XmlNode child = firstChild(); !child.isNull(); child = child.nextSibling()) result.append(child);
    return result;
}

XmlNode XmlNode::firstChildElement(QStringView name) const {
    // XmlCursor steps over the children; only the match becomes an XmlNode through Wrap.
    for (XmlCursor child = XmlCursor(*this).firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.isElementNamed(name)) return Wrap(child.node_);
    }
    return XmlNode();
}

XmlNode XmlNode::selectSingleNode(const QString& xpath) const {
    if (node_ == nullptr) return XmlNode();
    const std::vector<xmlNodePtr> nodes = Evaluate(node_, xpath);
    // Every matching node is collected; only the first of the set is kept.
    return nodes.empty() ? XmlNode() : Wrap(nodes.front());
}

QList<XmlNode> XmlNode::selectNodes(const QString& xpath) const {
    QList<XmlNode> result;
    if (node_ == nullptr) return result;
    for (xmlNodePtr node : Evaluate(node_, xpath)) result.append(Wrap(node));
    return result;
}

XmlNode XmlNode::appendChild(const XmlNode& child) {
    return insertBefore(child, XmlNode());
}

XmlNode XmlNode::insertBefore(const XmlNode& child, const XmlNode& before) {
    // Shared tree pointers are compared, so a node of another document or a null handle is
    // refused.
    if (node_ == nullptr || child.node_ == nullptr || child.tree_ != tree_) return XmlNode();
    xmlNodePtr parent = node_;
    xmlNodePtr node = child.node_;
    xmlNodePtr reference = before.node_;
    // IsAncestorOrSelf(node, parent) is true when the new parent lies under the node, or is the
    // node, which would make a cycle.
    if (!CanHoldChildren(parent) || !CanBeChild(node, parent) || IsAncestorOrSelf(node, parent)) return XmlNode();
    // A null `before` appends at the end; any other reference must already be a child of this
    // node.
    if (reference != nullptr && reference->parent != parent) return XmlNode();
    // A document takes one root element: another is refused, while the existing root may move
    // within the document.
    if (parent->type == XML_DOCUMENT_NODE && node->type == XML_ELEMENT_NODE) {
        xmlNodePtr root = xmlDocGetRootElement(reinterpret_cast<xmlDocPtr>(parent));
        if (root != nullptr && root != node) return XmlNode();
    }
    // Inserting a node before itself changes nothing; unlinking it and then calling Link would
    // make the node its own neighbour.
    if (reference == node) return child;
    // Unlinking first moves a node already in the tree, and it fixes reference->prev before Link
    // reads it when the node sat just before the reference.
    xmlUnlinkNode(node);
    Link(parent, node, reference);
    return child;
}

XmlNode XmlNode::removeChild(const XmlNode& child) {
    // Only a direct child is removed; attributes go through removeAttribute.
    if (node_ == nullptr || child.node_ == nullptr || child.node_->parent != node_ ||
        child.node_->type == XML_ATTRIBUTE_NODE) {
        return XmlNode();
    }
    // Detaching through the shared tree keeps the removed node alive for the returned handle,
    // which can be appended again.
    tree_->Detach(child.node_);
    return child;
}

}  // namespace qb
