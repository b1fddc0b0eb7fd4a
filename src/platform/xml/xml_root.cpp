#include "platform/xml/xml_root.h"

#include <QFile>
#include <QFileInfo>

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include "platform/text/text_codec.h"
#include "platform/xml/xml_encoding.h"
#include "platform/xml/xml_library.h"
#include "platform/xml/xml_parse.h"

namespace qb {

namespace {

// The pieces the head is read in past what tells its encoding: the parser looks back over what it
// holds for the last tag at each piece it is given, which over a long prolog makes many small pieces
// cost their square.
constexpr qint64 kLongChunk = 64 * 1024;

QString FromXml(const xmlChar* text) {
    return text == nullptr ? QString() : QString::fromUtf8(reinterpret_cast<const char*>(text));
}

QString QualifiedName(const xmlNs* ns, const xmlChar* localName) {
    return ns == nullptr || ns->prefix == nullptr ? FromXml(localName)
                                                  : FromXml(ns->prefix) + QLatin1Char(':') + FromXml(localName);
}

QString NamespaceUri(const xmlNs* ns) {
    return ns == nullptr ? QString() : FromXml(ns->href);
}

// What the head of a file says: its root element, when the head holds the root's start tag; or
// that the file is refused, which no more of it can mend: its head is no XML, or the references
// in the root's attributes expand past what a load allows. Neither when the head ends before the
// root.
struct Head {
    std::optional<XmlRootElement> root;
    bool refused = false;
    bool operator==(const Head&) const = default;
};

// The parser's own context carries what the parse has found to the callback.
Head& FoundHead(void* context) {
    return *static_cast<Head*>(static_cast<xmlParserCtxtPtr>(context)->_private);
}

// The root's start tag: it is built as a whole parse builds it, its attribute values given the
// declared entities' text as the whole parse gives it, taken, and the parse stops there.
void OnStartElement(void* context, const xmlChar* localName, const xmlChar* prefix, const xmlChar* uri,
                    int namespaceCount, const xmlChar** namespaces, int attributeCount, int defaulted,
                    const xmlChar** attributes) {
    auto* parser = static_cast<xmlParserCtxtPtr>(context);
    xmlSAX2StartElementNs(context, localName, prefix, uri, namespaceCount, namespaces, attributeCount, defaulted,
                          attributes);
    Head& head = FoundHead(context);
    if (parser->node != nullptr && !head.root && !head.refused) {
        size_t spent = 0;
        if (detail::ExpandAttributeReferences(parser->node, spent))
            head.root = detail::RootElementOf(parser->node);
        else
            head.refused = true;
    }
    xmlStopParser(parser);
}

// Called at "<!DOCTYPE name …", before any declaration of its internal subset is read.
void OnDocumentType(void* context, const xmlChar*, const xmlChar*, const xmlChar*) {
    xmlStopParser(static_cast<xmlParserCtxtPtr>(context));
}

}  // namespace

QString XmlRootElement::attribute(const QString& qualifiedName) const {
    for (const Attribute& a : attributes)
        if (a.name == qualifiedName)
            return a.value;
    return QString();
}

std::optional<QString> XmlRootElement::attribute(QStringView uri, QStringView local) const {
    for (const Attribute& a : attributes)
        if (a.namespaceUri == uri && a.localName == local)
            return a.value;
    return std::nullopt;
}

namespace {

// The head as one reading of its bytes gives it, read on from `head` as far as the root's start tag.
// With `throughDocumentType` false, a document type ends the reading before any of its
// declarations is read, the head then telling nothing.
Head ParseHead(QFile& file, const detail::XmlHead& head, const detail::XmlReading& reading, bool throughDocumentType) {
    if (!reading.refusal.isEmpty() || !file.seek(head.bytes.size()))
        return {std::nullopt, true};
    const QByteArray& converter = reading.converter;
    // As every parse here: Windows-1252 through our own table, one byte for one character.
    const bool ownWindows1252 = converter == "WINDOWS-1252";
    const auto input = [ownWindows1252](const QByteArray& bytes) { return ownWindows1252 ? Windows1252ToUtf8(bytes) : bytes; };

    xmlSAXHandler sax;
    xmlSAXVersion(&sax, 2);
    sax.startElementNs = OnStartElement;
    if (!throughDocumentType)
        sax.internalSubset = OnDocumentType;
    detail::XmlErrorCapture capture;
    xmlParserCtxtPtr parser = xmlCreatePushParserCtxt(&sax, nullptr, nullptr, 0, QFile::encodeName(file.fileName()).constData());
    if (parser == nullptr)
        return {};
    Head result;
    parser->_private = &result;
    // Never XML_PARSE_NOENT, XML_PARSE_DTDLOAD, XML_PARSE_DTDATTR, XML_PARSE_DTDVALID or XML_PARSE_HUGE.
    xmlCtxtUseOptions(parser, XML_PARSE_NONET | (converter.isEmpty() ? 0 : XML_PARSE_IGNORE_ENC));
    // Told their encoding, the parser takes the bytes as they stand: past a mark passed over here, a
    // second one is a character before the document, as a whole parse takes it. Untold, the parser
    // passes over one mark of its own.
    const QByteArray encoding = ownWindows1252 ? QByteArrayLiteral("UTF-8") : converter;
    if (!encoding.isEmpty()) {
        if (xmlCharEncodingHandlerPtr handler = xmlFindCharEncodingHandler(encoding.constData()))
            xmlSwitchToEncoding(parser, handler);
    }
    bool wellFormed = true;
    QByteArray bytes = head.bytes.sliced(reading.markLength);
    for (bool last = head.ended; wellFormed; bytes = file.read(kLongChunk), last = bytes.size() < kLongChunk) {
        const QByteArray chunk = input(bytes);
        xmlParseChunk(parser, chunk.constData(), static_cast<int>(chunk.size()), last ? 1 : 0);
        wellFormed = parser->wellFormed != 0;
        if (result.root || result.refused || last || parser->instate == XML_PARSER_EOF ||
            file.pos() >= detail::kXmlHeadLimit)
            break;
    }
    xmlFreeDoc(parser->myDoc);
    xmlFreeParserCtxt(parser);
    if (!wellFormed)
        return {std::nullopt, true};
    return result;
}

// Whether the file's bytes past the first `from` are UTF-8 throughout, read through and not kept.
std::optional<bool> IsUtf8From(QFile& file, qint64 from) {
    if (!file.seek(from))
        return std::nullopt;
    detail::Utf8Validation text;
    for (QByteArray piece; !(piece = file.read(kLongChunk)).isEmpty() && text.validSoFar();)
        text.add(piece);
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return text.finish();
}

using RootTest = std::function<bool(const XmlRootElement&)>;

// Whether the file is refused for what its head says.
bool Refuses(const Head& head, const RootTest& test) {
    return head.refused || (head.root && test && !test(*head.root));
}

// What the head says of the file, however long its declaration and whatever the question of its
// encoding. Where a UTF-8 mark precedes a declaration of another encoding, only the whole file tells
// which holds; but a root whose start tag both readings give alike (a story's root name and
// application name are ASCII) is that one either way, and is decided there, as is a file that
// `test`, when given, refuses either way. Where they differ, one pass over the bytes, keeping none
// of them, tells which holds. A declaration or a prolog is read on up to the root's start tag, never
// past the head's bound: a head without its root by then tells nothing.
Head ReadHead(const QString& path, bool throughDocumentType, const RootTest& test = {}) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {std::nullopt, true};
    detail::EnsureXmlLibraries();
    const std::optional<detail::XmlHead> head =
        detail::ReadXmlHead([&file](char* into, qsizetype asked) { return qsizetype(file.read(into, asked)); },
                            detail::kXmlHeadLimit);
    if (!head)
        return {std::nullopt, true};
    if (head->declaration.cut)
        return {};
    const std::vector<detail::XmlReading> readings = detail::HeadReadings(head->bytes, head->declaration);
    const Head first = ParseHead(file, *head, readings.front(), throughDocumentType);
    if (readings.size() == 1)
        return first;
    const Head second = ParseHead(file, *head, readings.back(), throughDocumentType);
    if (first == second || (Refuses(first, test) && Refuses(second, test)))
        return first;
    const std::optional<bool> utf8 = IsUtf8From(file, readings.front().markLength);
    if (!utf8)
        return {std::nullopt, true};
    return *utf8 ? first : second;
}

}  // namespace

std::optional<XmlRootElement> ReadXmlRootElement(const QString& path) {
    Head head = ReadHead(path, /*throughDocumentType=*/false);
    if (head.refused)
        return std::nullopt;
    return std::move(head.root);
}

bool IsXmlFileWithRoot(const QString& path, const std::function<bool(const XmlRootElement&)>& test) {
    if (Refuses(ReadHead(path, /*throughDocumentType=*/true, test), test))
        return false;
    std::optional<detail::XmlFile> file = detail::ReadXmlFile(path);
    if (!file)
        return false;
    const detail::XmlRootOnly rootOnly{test, /*describeError=*/false};
    const detail::XmlParseOutcome outcome =
        detail::ParseXmlBytes(std::move(file->bytes), QFileInfo(path).absoluteFilePath().toUtf8(),
                              /*preserveWhiteSpace=*/true, file->source, nullptr, &rootOnly);
    const bool taken = outcome.doc != nullptr;
    xmlFreeDoc(outcome.doc);
    return taken;
}

namespace detail {

// The element as the parser built it: its attribute values decoded as a whole parse decodes them.
XmlRootElement RootElementOf(xmlNodePtr element) {
    XmlRootElement root{QualifiedName(element->ns, element->name), NamespaceUri(element->ns), FromXml(element->name),
                        {}};
    for (xmlAttrPtr attribute = element->properties; attribute != nullptr; attribute = attribute->next) {
        xmlChar* value = xmlNodeListGetString(element->doc, attribute->children, 1);
        root.attributes.push_back({QualifiedName(attribute->ns, attribute->name), NamespaceUri(attribute->ns),
                                   FromXml(attribute->name), FromXml(value)});
        xmlFree(value);
    }
    return root;
}

}  // namespace detail

}  // namespace qb
