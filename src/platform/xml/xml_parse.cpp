#include "platform/xml/xml_parse.h"

#include "platform/text/text_codec.h"
#include "platform/xml/xml_library.h"

#include <libxml/SAX2.h>
#include <libxml/entities.h>
#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <libxml/encoding.h>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace qb::detail {

namespace {

// How much text the replacement of internal entity references may add to a document. Far beyond any
// real story or configuration file, far below what would hurt the program.
constexpr size_t kEntityExpansionBudget = 8u * 1024 * 1024;
// What one node costs against the budget besides its text, so that floods of empty nodes count.
constexpr size_t kNodeCost = 64;

// A reference's children and text are the entity's declaration, not nodes of its own (a copy of it
// has neither): they are counted when the reference is replaced.
size_t CostOf(const xmlNode* list) {
    size_t cost = 0;
    for (const xmlNode* node = list; node != nullptr; node = node->next) {
        cost += kNodeCost;
        if (node->type != XML_ENTITY_REF_NODE) cost += static_cast<size_t>(xmlStrlen(node->content));
        if (node->type != XML_ELEMENT_NODE) continue;
        for (const xmlAttr* attr = node->properties; attr != nullptr; attr = attr->next) {
            cost += kNodeCost + CostOf(attr->children);
        }
        cost += CostOf(node->children);
    }
    return cost;
}

// What replacing one reference to the entity adds: its content's nodes as a copy of them holds them,
// or the one text node of its text.
size_t ReplacementCost(const xmlEntity* entity) {
    return entity->children != nullptr ? CostOf(entity->children)
                                       : kNodeCost + static_cast<size_t>(xmlStrlen(entity->content));
}

// Puts the replacement of one entity reference in its place and names the node to visit next: the
// first of the replacement, which may hold further references. False when the budget is spent.
bool ReplaceEntityReference(xmlDocPtr doc, xmlNodePtr reference, size_t& spent, xmlNodePtr& next) {
    xmlEntityPtr entity = xmlGetDocEntity(doc, reference->name);
    if (entity == nullptr || entity->etype != XML_INTERNAL_GENERAL_ENTITY) {
        next = reference->next;  // external entities are never read: the reference stays, empty
        return true;
    }
    spent += ReplacementCost(entity);
    if (spent > kEntityExpansionBudget)
        return false;
    xmlNodePtr copy = entity->children != nullptr ? xmlDocCopyNodeList(doc, entity->children)
                                                  : xmlNewDocText(doc, entity->content);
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

// Replaces the internal entity references in these node lists, and in what their replacements
// bring, against the budget, which every replacement in one document draws on.
bool ExpandReferencesIn(xmlDocPtr doc, std::vector<xmlNodePtr> pending, size_t& spent) {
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

// Walks every node and attribute value of the document, replacing internal entity references.
// Without a declared entity there is nothing to replace, and the walk over a long document is not
// taken: the parser itself has put the predefined ones in place.
bool ExpandEntityReferences(xmlDocPtr doc, size_t& spent) {
    return !DeclaresEntities(doc) || ExpandReferencesIn(doc, {doc->children}, spent);
}

// The tree builder refuses to grow a text node past 10,000,000 bytes unless the parse is "huge",
// and then drops the rest of the document without calling it malformed. A text node is never longer
// than the input, which is read whole anyway: the builder is told the parse is huge for its own
// call alone, and the parser itself keeps its limits (XML_PARSE_HUGE never reaches it).
template <void (*Append)(void*, const xmlChar*, int)>
void AppendUncapped(void* context, const xmlChar* text, int length) {
    auto* parser = static_cast<xmlParserCtxtPtr>(context);
    const int options = parser->options;
    parser->options |= XML_PARSE_HUGE;
    Append(context, text, length);
    parser->options = options;
}

constexpr auto AppendText = AppendUncapped<xmlSAX2Characters>;
constexpr auto AppendCData = AppendUncapped<xmlSAX2CDataBlock>;

// The state of a parse, on the parser's context, which the context of an entity's content shares.
struct ParseState {
    // The document's own context: any other is that of an entity's content, parsed once at the
    // entity's first reference.
    xmlParserCtxtPtr document = nullptr;
    // A parse that keeps the root element alone: what it asks, how deep the element being parsed
    // lies, whether the root failed the test, and a node outside the tree where a reference is
    // replaced to be measured and dropped.
    const XmlRootOnly* rootOnly = nullptr;
    int depth = 0;
    bool refused = false;
    xmlNodePtr scratch = nullptr;
    // What the replacement of references has drawn on the budget; what the references met in content
    // will add when they are replaced, at the least, with each entity's cost worked out once.
    size_t spent = 0;
    size_t referencesCost = 0;
    std::unordered_map<const xmlEntity*, size_t> entityCosts;
    bool overBudget = false;
};

ParseState* StateOf(void* context) {
    return static_cast<ParseState*>(static_cast<xmlParserCtxtPtr>(context)->_private);
}

// True while the parser reads an entity's content: its nodes become the entity's own, which each
// reference copies, and are built whatever the document keeps.
bool InEntityContent(void* context) {
    const ParseState* state = StateOf(context);
    return state != nullptr && context != state->document;
}

void StopOverBudget(ParseState& state, void* context) {
    state.overBudget = true;
    xmlStopParser(static_cast<xmlParserCtxtPtr>(context));
}

// A reference in content, built as a node. Each is replaced later, within the budget (nested ones,
// inside an entity's content, once at least): once their sum is past it, the document is refused
// without building the rest of its references.
void AddReference(void* context, const xmlChar* name) {
    xmlSAX2Reference(context, name);
    auto* parser = static_cast<xmlParserCtxtPtr>(context);
    ParseState* state = StateOf(context);
    const xmlEntity* entity = xmlGetDocEntity(parser->myDoc, name);
    if (state == nullptr || entity == nullptr || entity->etype != XML_INTERNAL_GENERAL_ENTITY)
        return;
    const auto known = state->entityCosts.try_emplace(entity, 0);
    if (known.second)
        known.first->second = ReplacementCost(entity);
    state->referencesCost += known.first->second;
    if (state->referencesCost > kEntityExpansionBudget)
        StopOverBudget(*state, context);
}

// The handlers that build the whole tree. Blanks go where text goes, as libxml2's own default does
// (XML_PARSE_NOBLANKS replaces that handler when white space is dropped); the parser tells blanks
// apart only when the two handlers differ.
void BuildWholeTree(xmlSAXHandler& sax) {
    sax.startElementNs = xmlSAX2StartElementNs;
    sax.endElementNs = xmlSAX2EndElementNs;
    sax.characters = AppendText;
    sax.ignorableWhitespace = AppendText;
    sax.cdataBlock = AppendCData;
    sax.comment = xmlSAX2Comment;
    sax.processingInstruction = xmlSAX2ProcessingInstruction;
    sax.reference = AddReference;
}

// Replaces what `list` holds, put under the scratch node, as the whole tree's walk would replace it
// there, and drops it: the budget is drawn on as a whole parse draws on it, without the tree.
void SpendOnReferences(void* context, ParseState& state, xmlNodePtr list) {
    auto* parser = static_cast<xmlParserCtxtPtr>(context);
    // Of no document: it outlives the one a failed parse frees.
    if (state.scratch == nullptr)
        state.scratch = xmlNewDocNode(nullptr, nullptr, BAD_CAST "scratch", nullptr);
    for (xmlNodePtr node = list; node != nullptr; node = node->next) {
        node->parent = state.scratch;
        state.scratch->last = node;
    }
    state.scratch->children = list;
    const bool withinBudget = ExpandReferencesIn(parser->myDoc, {list}, state.spent);
    xmlFreeNodeList(state.scratch->children);
    state.scratch->children = state.scratch->last = nullptr;
    if (!withinBudget)
        StopOverBudget(state, context);
}

// A reference in the document's content, which the root element alone does not keep.
void SpendOnReference(void* context, const xmlChar* name) {
    if (InEntityContent(context))
        return AddReference(context, name);
    if (ParseState* state = StateOf(context))
        SpendOnReferences(context, *state, xmlNewReference(static_cast<xmlParserCtxtPtr>(context)->myDoc, name));
}

// The attribute values of an element that the root element alone does not keep: the references
// among them are measured as the tree builder would build them (a value the parser copied to
// decode it may hold some; one it did not holds none).
void SpendOnAttributes(void* context, ParseState& state, int attributeCount, const xmlChar** attributes) {
    xmlDocPtr doc = static_cast<xmlParserCtxtPtr>(context)->myDoc;
    if (!DeclaresEntities(doc))
        return;
    for (int i = 0; i < attributeCount && !state.overBudget; ++i) {
        const xmlChar* value = attributes[5 * i + 3];
        const xmlChar* end = attributes[5 * i + 4];
        if (*end == 0 && memchr(value, '&', size_t(end - value)) != nullptr)
            SpendOnReferences(context, state, xmlStringLenGetNodeList(doc, value, int(end - value)));
    }
}

void StartRootOnly(void* context, const xmlChar* localName, const xmlChar* prefix, const xmlChar* uri,
                   int namespaceCount, const xmlChar** namespaces, int attributeCount, int defaulted,
                   const xmlChar** attributes) {
    if (InEntityContent(context))
        return xmlSAX2StartElementNs(context, localName, prefix, uri, namespaceCount, namespaces, attributeCount,
                                     defaulted, attributes);
    ParseState* state = StateOf(context);
    if (state == nullptr)
        return;
    if (state->depth++ != 0)
        return SpendOnAttributes(context, *state, attributeCount, attributes);
    auto* parser = static_cast<xmlParserCtxtPtr>(context);
    xmlSAX2StartElementNs(context, localName, prefix, uri, namespaceCount, namespaces, attributeCount, defaulted,
                          attributes);
    if (parser->node == nullptr)
        return;
    if (!ExpandAttributeReferences(parser->node, state->spent))
        return StopOverBudget(*state, context);
    const std::function<bool(const XmlRootElement&)>& test = state->rootOnly->test;
    if (test && !test(RootElementOf(parser->node))) {
        state->refused = true;
        xmlStopParser(parser);
    }
}

void EndRootOnly(void* context, const xmlChar* localName, const xmlChar* prefix, const xmlChar* uri) {
    if (InEntityContent(context))
        return xmlSAX2EndElementNs(context, localName, prefix, uri);
    ParseState* state = StateOf(context);
    if (state != nullptr && --state->depth == 0)
        xmlSAX2EndElementNs(context, localName, prefix, uri);
}

// What the root element alone does not keep. Handed to handlers that drop it, not to none: libxml2
// measures a comment against its limit only while it collects it for a handler.
void DropText(void* context, const xmlChar* text, int length) {
    if (InEntityContent(context))
        AppendText(context, text, length);
}
void DropCData(void* context, const xmlChar* text, int length) {
    if (InEntityContent(context))
        AppendCData(context, text, length);
}
void DropComment(void* context, const xmlChar* text) {
    if (InEntityContent(context))
        xmlSAX2Comment(context, text);
}
void DropInstruction(void* context, const xmlChar* target, const xmlChar* data) {
    if (InEntityContent(context))
        xmlSAX2ProcessingInstruction(context, target, data);
}

// Content, comments and instructions are parsed, checked against the parser's limits as a whole
// parse checks them, and dropped; the prolog's document type and the root's start tag are built as
// usual. An entity's content is built whole, once, as the whole tree builds it: libxml2 would
// otherwise parse its text again at each reference. References are replaced where they are met,
// measured against the budget and dropped.
void KeepRootElementOnly(xmlSAXHandler& sax) {
    sax.startElementNs = StartRootOnly;
    sax.endElementNs = EndRootOnly;
    sax.characters = DropText;
    sax.ignorableWhitespace = DropText;
    sax.cdataBlock = DropCData;
    sax.comment = DropComment;
    sax.processingInstruction = DropInstruction;
    sax.reference = SpendOnReference;
}

// libxml2's message names what it met, and a name may be 50,000 characters long (a tag on a line of
// its own): the reason shown keeps the message's head and its end, where it says where it was.
QString ShortReason(const QString& message) {
    constexpr qsizetype kHead = 150;
    constexpr qsizetype kEnd = 50;
    if (message.size() <= kHead + kEnd + 3)
        return message;
    const qsizetype head = message.at(kHead - 1).isHighSurrogate() ? kHead - 1 : kHead;
    const qsizetype end = message.at(message.size() - kEnd).isLowSurrogate() ? kEnd - 1 : kEnd;
    return message.left(head) + QStringLiteral("...") + message.right(end);
}

XmlParseError ErrorFrom(const XmlErrorCapture& capture, const QByteArray& bytes, const QByteArray& converter,
                        bool describe) {
    XmlParseError error;
    if (const auto& first = capture.FirstError()) {
        error.errorCode = first->code != 0 ? first->code : XML_ERR_INTERNAL_ERROR;
        error.line = first->line;
        error.linepos = first->column;
        error.reason = ShortReason(first->message);
    } else {
        error.errorCode = XML_ERR_INTERNAL_ERROR;
        error.reason = QStringLiteral("The document is not well-formed");
    }
    if (describe)
        error.srcText = SourceExcerpt(bytes, error.line, error.linepos, converter);
    return error;
}

XmlParseError ExpansionRefusal() {
    return {XML_ERR_ENTITY_LOOP, 0, 0, QString(), QStringLiteral("Entity references expand beyond the allowed size")};
}

XmlParseError RootRefusal() {
    return {XML_ERR_USER_STOP, 0, 0, QString(), QStringLiteral("The root element is not the one expected")};
}

// True when libxml2 reads these bytes as UTF-8 from their first bytes on (no byte order mark nor
// two- or four-byte units saying otherwise): with no converter of another encoding to go through,
// they can then be parsed where they lie.
bool ReadAsUtf8(const QByteArray& bytes) {
    if (bytes.size() < 4)
        return false;
    const xmlCharEncoding detected = xmlDetectCharEncoding(reinterpret_cast<const xmlChar*>(bytes.constData()), 4);
    return detected == XML_CHAR_ENCODING_NONE || detected == XML_CHAR_ENCODING_UTF8;
}

}  // namespace

bool ExpandAttributeReferences(xmlNodePtr element, size_t& spent) {
    if (!DeclaresEntities(element->doc))
        return true;
    std::vector<xmlNodePtr> values;
    for (xmlAttrPtr attr = element->properties; attr != nullptr; attr = attr->next)
        values.push_back(attr->children);
    return ExpandReferencesIn(element->doc, std::move(values), spent);
}

XmlParseOutcome ParseXmlBytes(QByteArray bytes, const QByteArray& url, bool preserveWhiteSpace, XmlSource source,
                              xmlDictPtr dict, const XmlRootOnly* rootOnly) {
    EnsureXmlLibraries();
    XmlParseOutcome outcome;
    outcome.declaration = SniffXmlDeclaration(bytes);
    XmlReading reading;
    if (source == XmlSource::Utf8Text)
        reading.converter = QByteArrayLiteral("UTF-8");
    else if (source == XmlSource::Windows1252InUtf8)
        reading.converter = QByteArrayLiteral("WINDOWS-1252");
    else
        reading = ChooseXmlReading(bytes, outcome.declaration);
    if (!reading.refusal.isEmpty()) {
        outcome.error = {XML_ERR_UNSUPPORTED_ENCODING, 1, 1, QString(), reading.refusal};
        return outcome;
    }
    bytes.remove(0, reading.markLength);
    QByteArray converter = reading.converter;
    // Our converter replaces the one the declaration names; the declaration must not switch it back.
    const bool ignoreDeclaredEncoding = !converter.isEmpty();
    // iconv refuses the five bytes Windows-1252 leaves unassigned, and one stray byte would make the
    // whole file unreadable; our own table gives them their C1 code points, as Windows does. One byte
    // is one character either way, so error positions are unchanged.
    if (converter == "WINDOWS-1252") {
        if (source != XmlSource::Windows1252InUtf8)
            ConvertWindows1252ToUtf8(bytes);
        converter = QByteArrayLiteral("UTF-8");
    }
    const QByteArray& input = bytes;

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
    if (ignoreDeclaredEncoding) options |= XML_PARSE_IGNORE_ENC;

    ParseState state;
    state.document = context;
    state.rootOnly = rootOnly;
    context->_private = &state;
    if (rootOnly != nullptr)
        KeepRootElementOnly(*context->sax);
    else
        BuildWholeTree(*context->sax);
    XmlErrorCapture capture;
    const char* const name = url.isEmpty() ? nullptr : url.constData();
    const char* const encoding = converter.isEmpty() ? nullptr : converter.constData();
    // UTF-8 is read where it lies (libxml2's reading of memory would copy it whole first); the
    // document then ends at its first NUL byte, where the parser stops reading in any case. Read so,
    // its byte order mark is passed over here, as libxml2 passes over one in memory it reads; and
    // the parser is told the rest is UTF-8, so that it does not pass over a second: that one is a
    // character before the document, as libxml2 and every other reader of the file take it.
    xmlDocPtr doc = nullptr;
    if ((converter.isEmpty() || converter == "UTF-8") && ReadAsUtf8(input)) {
        const qsizetype mark = input.startsWith("\xEF\xBB\xBF") ? 3 : 0;
        doc = xmlCtxtReadDoc(context, reinterpret_cast<const xmlChar*>(input.constData() + mark), name,
                             mark != 0 ? "UTF-8" : encoding, options);
    } else {
        doc = xmlCtxtReadMemory(context, input.constData(), static_cast<int>(input.size()), name, encoding, options);
    }
    // A halted parse that was not stopped here (the tree builder out of memory) leaves text out.
    const bool stopped = state.refused || state.overBudget;
    const bool halted = context->disableSAX != 0 && !stopped;
    const bool wellFormed = doc != nullptr && context->wellFormed && !halted;
    xmlFreeParserCtxt(context);
    xmlFreeNode(state.scratch);

    if (state.refused) {
        xmlFreeDoc(doc);
        outcome.error = RootRefusal();
        return outcome;
    }
    if (state.overBudget) {
        xmlFreeDoc(doc);
        outcome.error = ExpansionRefusal();
        return outcome;
    }
    if (!wellFormed) {
        xmlFreeDoc(doc);
        outcome.error = ErrorFrom(capture, input, converter == "UTF-8" ? QByteArray() : converter,
                                  rootOnly == nullptr || rootOnly->describeError);
        return outcome;
    }
    if (!ExpandEntityReferences(doc, state.spent)) {
        xmlFreeDoc(doc);
        outcome.error = ExpansionRefusal();
        return outcome;
    }
    outcome.doc = doc;
    return outcome;
}

}  // namespace qb::detail
