#include "platform/xml/xml_parse.h"

#include "platform/text/text_codec.h"
#include "platform/xml/xml_library.h"

#include <libxml/SAX2.h>
#include <libxml/entities.h>
#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <vector>

namespace qb::detail {

namespace {

// How much text the replacement of internal entity references may add to a document. Far beyond any
// real story or configuration file, far below what would hurt the program.
constexpr size_t kEntityExpansionBudget = 8u * 1024 * 1024;
// What one node costs against the budget besides its text, so that floods of empty nodes count.
constexpr size_t kNodeCost = 64;

// A reference's children point at the entity's declaration, not at nodes of its own: they are
// counted when the reference is replaced.
size_t CostOf(const xmlNode* list) {
    size_t cost = 0;
    for (const xmlNode* node = list; node != nullptr; node = node->next) {
        cost += kNodeCost + static_cast<size_t>(xmlStrlen(node->content));
        if (node->type != XML_ELEMENT_NODE) continue;
        for (const xmlAttr* attr = node->properties; attr != nullptr; attr = attr->next) {
            cost += kNodeCost + CostOf(attr->children);
        }
        cost += CostOf(node->children);
    }
    return cost;
}

// Puts the replacement of one entity reference in its place and names the node to visit next: the
// first of the replacement, which may hold further references. False when the budget is spent.
bool ReplaceEntityReference(xmlDocPtr doc, xmlNodePtr reference, size_t& spent, xmlNodePtr& next) {
    xmlEntityPtr entity = xmlGetDocEntity(doc, reference->name);
    if (entity == nullptr || entity->etype != XML_INTERNAL_GENERAL_ENTITY) {
        next = reference->next;  // external entities are never read: the reference stays, empty
        return true;
    }
    xmlNodePtr copy = entity->children != nullptr ? xmlDocCopyNodeList(doc, entity->children)
                                                  : xmlNewDocText(doc, entity->content);
    spent += CostOf(copy);
    if (spent > kEntityExpansionBudget) {
        xmlFreeNodeList(copy);
        return false;
    }
    xmlNodePtr parent = reference->parent;
    xmlNodePtr before = reference->prev;
    xmlNodePtr after = reference->next;
    xmlNodePtr last = copy;
    for (xmlNodePtr node = copy; node != nullptr; node = node->next) {
        node->parent = parent;
        last = node;
    }
    if (copy == nullptr) {  // an empty entity: the reference just goes
        copy = after;
        last = before;
    } else {
        copy->prev = before;
        last->next = after;
    }
    if (before != nullptr) before->next = copy; else parent->children = copy;
    if (after != nullptr) after->prev = last; else parent->last = last;
    reference->parent = reference->prev = reference->next = nullptr;
    xmlFreeNode(reference);
    next = copy;
    return true;
}

bool DeclaresEntities(const xmlDtd* dtd) {
    return dtd != nullptr && dtd->entities != nullptr;
}

bool DeclaresEntities(const xmlDoc* doc) {
    return DeclaresEntities(doc->intSubset) || DeclaresEntities(doc->extSubset);
}

// Walks every node and attribute value of the document, replacing internal entity references.
// Without a declared entity there is nothing to replace, and the walk over a long document is not
// taken: the parser itself has put the predefined ones in place.
bool ExpandEntityReferences(xmlDocPtr doc) {
    if (!DeclaresEntities(doc)) return true;
    size_t spent = 0;
    std::vector<xmlNodePtr> pending{doc->children};
    while (!pending.empty()) {
        xmlNodePtr node = pending.back();
        pending.pop_back();
        while (node != nullptr) {
            xmlNodePtr next = node->next;
            if (node->type == XML_ENTITY_REF_NODE) {
                if (!ReplaceEntityReference(doc, node, spent, next)) return false;
            } else if (node->type == XML_ELEMENT_NODE) {
                for (xmlAttrPtr attr = node->properties; attr != nullptr; attr = attr->next) {
                    pending.push_back(attr->children);
                }
                pending.push_back(node->children);
            }
            node = next;
        }
    }
    return true;
}

// The depth of the element being parsed, for a parse that keeps the root element alone. An entity's
// content is parsed on a context of its own, which may not carry it: nothing is built there.
struct RootOnly {
    int depth = 0;
};

RootOnly* RootOnlyOf(void* context) {
    return static_cast<RootOnly*>(static_cast<xmlParserCtxtPtr>(context)->_private);
}

void StartRootOnly(void* context, const xmlChar* localName, const xmlChar* prefix, const xmlChar* uri,
                   int namespaceCount, const xmlChar** namespaces, int attributeCount, int defaulted,
                   const xmlChar** attributes) {
    RootOnly* state = RootOnlyOf(context);
    if (state != nullptr && state->depth++ == 0)
        xmlSAX2StartElementNs(context, localName, prefix, uri, namespaceCount, namespaces, attributeCount, defaulted,
                              attributes);
}

void EndRootOnly(void* context, const xmlChar* localName, const xmlChar* prefix, const xmlChar* uri) {
    RootOnly* state = RootOnlyOf(context);
    if (state != nullptr && --state->depth == 0)
        xmlSAX2EndElementNs(context, localName, prefix, uri);
}

// Content, comments and instructions are parsed, checked and dropped; the prolog's document type
// and the root's start tag are built as usual.
void KeepRootElementOnly(xmlSAXHandler& sax) {
    sax.startElementNs = StartRootOnly;
    sax.endElementNs = EndRootOnly;
    sax.characters = nullptr;
    sax.ignorableWhitespace = nullptr;
    sax.cdataBlock = nullptr;
    sax.comment = nullptr;
    sax.processingInstruction = nullptr;
    sax.reference = nullptr;
}

XmlParseError ErrorFrom(const XmlErrorCapture& capture, const QByteArray& bytes, const QByteArray& converter) {
    XmlParseError error;
    if (const auto& first = capture.FirstError()) {
        error.errorCode = first->code != 0 ? first->code : XML_ERR_INTERNAL_ERROR;
        error.line = first->line;
        error.linepos = first->column;
        error.reason = first->message;
    } else {
        error.errorCode = XML_ERR_INTERNAL_ERROR;
        error.reason = QStringLiteral("The document is not well-formed");
    }
    error.srcText = SourceLine(bytes, error.line, converter);
    return error;
}

}  // namespace

XmlParseOutcome ParseXmlBytes(const QByteArray& bytes, const QByteArray& url, bool preserveWhiteSpace,
                              XmlSource source, xmlDictPtr dict, XmlTreeExtent extent) {
    EnsureXmlLibraries();
    XmlParseOutcome outcome;
    outcome.declaration = SniffXmlDeclaration(bytes);
    const QByteArray converter = source == XmlSource::Utf8Text
                                     ? QByteArrayLiteral("UTF-8")
                                     : ReadingConverter(bytes, outcome.declaration.encoding);
    // iconv refuses the five bytes Windows-1252 leaves unassigned, and one stray byte would make the
    // whole file unreadable; our own table gives them their C1 code points, as Windows does. One byte
    // is one character either way, so error positions are unchanged.
    const bool ownWindows1252 = converter == "WINDOWS-1252";
    const QByteArray input = ownWindows1252 ? Windows1252ToUtf8(bytes) : bytes;
    const QByteArray encoding = ownWindows1252 ? QByteArrayLiteral("UTF-8") : converter;

    xmlParserCtxtPtr context = xmlNewParserCtxt();
    if (context == nullptr) {
        outcome.error = {XML_ERR_NO_MEMORY, 0, 0, QString(), QStringLiteral("Out of memory")};
        return outcome;
    }
    if (dict != nullptr) {
        xmlDictFree(context->dict);
        context->dict = dict;
        xmlDictReference(dict);
    }
    // Never XML_PARSE_NOENT, XML_PARSE_DTDLOAD, XML_PARSE_DTDATTR, XML_PARSE_DTDVALID or XML_PARSE_HUGE.
    int options = XML_PARSE_NONET;
    if (!preserveWhiteSpace) options |= XML_PARSE_NOBLANKS;
    // Our converter replaces the one the declaration names; the declaration must not switch it back.
    if (!converter.isEmpty()) options |= XML_PARSE_IGNORE_ENC;

    RootOnly rootOnly;
    if (extent == XmlTreeExtent::RootElement) {
        KeepRootElementOnly(*context->sax);
        context->_private = &rootOnly;
    }
    XmlErrorCapture capture;
    xmlDocPtr doc = xmlCtxtReadMemory(context, input.constData(), static_cast<int>(input.size()),
                                      url.isEmpty() ? nullptr : url.constData(),
                                      encoding.isEmpty() ? nullptr : encoding.constData(), options);
    const bool wellFormed = doc != nullptr && context->wellFormed;
    xmlFreeParserCtxt(context);

    if (!wellFormed) {
        xmlFreeDoc(doc);
        outcome.error = ErrorFrom(capture, bytes, converter);
        return outcome;
    }
    if (extent == XmlTreeExtent::RootElement && DeclaresEntities(doc)) {
        xmlFreeDoc(doc);
        return ParseXmlBytes(bytes, url, preserveWhiteSpace, source, dict, XmlTreeExtent::Whole);
    }
    if (!ExpandEntityReferences(doc)) {
        xmlFreeDoc(doc);
        outcome.error = {XML_ERR_ENTITY_LOOP, 0, 0, QString(),
                         QStringLiteral("Entity references expand beyond the allowed size")};
        return outcome;
    }
    outcome.doc = doc;
    return outcome;
}

}  // namespace qb::detail
