#include "platform/xml/xml_root_element.h"

#include "platform/xml/xml_library.h"

#include <QFile>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>

namespace qb {

namespace {

// Far beyond the prolog of any real document; what has no root by then is not read further.
constexpr qint64 kMaxHeadBytes = 1024 * 1024;
constexpr qint64 kChunkBytes = 4096;

struct RootSearch {
    std::optional<XmlRootElement> root;
};

QString FromXml(const xmlChar* text) {
    return text == nullptr ? QString() : QString::fromUtf8(reinterpret_cast<const char*>(text));
}

RootSearch& SearchOf(void* context) {
    return *static_cast<RootSearch*>(static_cast<xmlParserCtxtPtr>(context)->_private);
}

// libxml2 hands each attribute as five pointers: local name, prefix, namespace, value begin and end.
void OnRootStart(void* context, const xmlChar* localName, const xmlChar*, const xmlChar* uri, int, const xmlChar**,
                 int attributeCount, int, const xmlChar** attributes) {
    XmlRootElement root{FromXml(uri), FromXml(localName), {}};
    for (int i = 0; i < attributeCount; ++i) {
        const xmlChar** a = attributes + 5 * i;
        const auto length = static_cast<qsizetype>(a[4] - a[3]);
        root.attributes.push_back(
            {FromXml(a[2]), FromXml(a[0]), QString::fromUtf8(reinterpret_cast<const char*>(a[3]), length)});
    }
    SearchOf(context).root = std::move(root);
    xmlStopParser(static_cast<xmlParserCtxtPtr>(context));
}

// Called at "<!DOCTYPE name …", before any declaration of its internal subset is read.
void OnDocumentType(void* context, const xmlChar*, const xmlChar*, const xmlChar*) {
    xmlStopParser(static_cast<xmlParserCtxtPtr>(context));
}

xmlSAXHandler RootHandler() {
    xmlSAXHandler handler{};
    xmlSAXVersion(&handler, 2);
    handler.startElementNs = OnRootStart;
    handler.internalSubset = OnDocumentType;
    handler.externalSubset = nullptr;
    handler.resolveEntity = nullptr;
    handler.getEntity = nullptr;
    handler.entityDecl = nullptr;
    return handler;
}

}  // namespace

std::optional<QString> XmlRootElement::attribute(QStringView uri, QStringView name) const {
    for (const Attribute& a : attributes) {
        if (a.namespaceUri == uri && a.localName == name)
            return a.value;
    }
    return std::nullopt;
}

std::optional<XmlRootElement> ReadXmlRootElement(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    detail::EnsureXmlLibraries();
    detail::XmlErrorCapture quiet;
    xmlSAXHandler handler = RootHandler();
    // The parser looks at the first bytes for the encoding; the rest comes chunk by chunk.
    const QByteArray start = file.read(4);
    xmlParserCtxtPtr context = xmlCreatePushParserCtxt(&handler, nullptr, start.constData(), int(start.size()), nullptr);
    if (context == nullptr)
        return std::nullopt;
    xmlCtxtUseOptions(context, XML_PARSE_NONET);
    RootSearch search;
    context->_private = &search;
    for (qint64 read = start.size(); !search.root && context->instate != XML_PARSER_EOF && read < kMaxHeadBytes;) {
        const QByteArray chunk = file.read(kChunkBytes);
        read += chunk.size();
        if (xmlParseChunk(context, chunk.constData(), int(chunk.size()), chunk.isEmpty() ? 1 : 0) != 0 ||
            !context->wellFormed || chunk.isEmpty())
            break;
    }
    xmlFreeDoc(context->myDoc);
    context->myDoc = nullptr;
    xmlFreeParserCtxt(context);
    return search.root;
}

}  // namespace qb
