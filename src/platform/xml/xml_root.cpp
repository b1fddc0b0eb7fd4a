#include "platform/xml/xml_root.h"

#include <QFile>

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include "platform/text/text_codec.h"
#include "platform/xml/xml_encoding.h"
#include "platform/xml/xml_library.h"

namespace qb {

namespace {

constexpr qint64 kChunk = 4096;
// Far beyond the prolog of any real document; a head without its root by then is not read further.
constexpr qint64 kMaxHeadLength = 1024 * 1024;
// How far from the file's end its last markup is looked for: the root's end tag, then what may
// follow it (white space, comments, processing instructions).
constexpr qint64 kTailLength = 64 * 1024;

QString FromXml(const xmlChar* text, const xmlChar* end = nullptr) {
    if (text == nullptr)
        return QString();
    const char* begin = reinterpret_cast<const char*>(text);
    return QString::fromUtf8(begin, end == nullptr ? qsizetype(-1) : qsizetype(end - text));
}

QString QualifiedName(const xmlChar* prefix, const xmlChar* localName) {
    return prefix == nullptr ? FromXml(localName) : FromXml(prefix) + QLatin1Char(':') + FromXml(localName);
}

// What the parse of the head has found; the parser's own context carries it to the callback.
struct HeadState {
    XmlRootReading reading;
    std::optional<XmlRootElement> root;
    bool emptyRoot = false;
};

HeadState& StateOf(void* context) {
    return *static_cast<HeadState*>(static_cast<xmlParserCtxtPtr>(context)->_private);
}

// The root's start tag: it is taken, and the parse stops there unless the root is empty ("<a/>"),
// when what follows it, to the end of the file, is parsed as well.
void OnStartElement(void* context, const xmlChar* localName, const xmlChar* prefix, const xmlChar* uri, int,
                    const xmlChar**, int attributeCount, int, const xmlChar** attributes) {
    auto* parser = static_cast<xmlParserCtxtPtr>(context);
    HeadState& state = StateOf(context);
    if (state.root)
        return;  // beyond an empty root: the parser reports the extra content itself
    XmlRootElement root{QualifiedName(prefix, localName), FromXml(uri), FromXml(localName), {}};
    for (int i = 0; i < attributeCount; ++i) {
        const xmlChar** attribute = attributes + 5 * i;  // local name, prefix, URI, value, end of value
        root.attributes.push_back({QualifiedName(attribute[1], attribute[0]), FromXml(attribute[2]),
                                   FromXml(attribute[0]), FromXml(attribute[3], attribute[4])});
    }
    state.root = std::move(root);
    // The parser stands at the end of the start tag: "/>" or ">".
    state.emptyRoot = state.reading == XmlRootReading::HeadAndEnd && parser->input != nullptr &&
                      parser->input->cur != nullptr && parser->input->cur[0] == '/';
    if (!state.emptyRoot)
        xmlStopParser(parser);
}

// Called at "<!DOCTYPE name …", before any declaration of its internal subset is read.
void OnDocumentType(void* context, const xmlChar* name, const xmlChar* externalId, const xmlChar* systemId) {
    if (StateOf(context).reading == XmlRootReading::Head)
        xmlStopParser(static_cast<xmlParserCtxtPtr>(context));
    else
        xmlSAX2InternalSubset(context, name, externalId, systemId);
}

void OnEndElement(void*, const xmlChar*, const xmlChar*, const xmlChar*) {}

bool IsXmlBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

QStringView WithoutTrailingBlanks(QStringView text) {
    while (!text.isEmpty() && IsXmlBlank(text.back()))
        text.chop(1);
    return text;
}

// Whether the text ends with the end tag of `name`, followed by nothing but white space, comments
// and processing instructions.
bool EndsWithEndTag(QStringView text, const QString& name) {
    for (text = WithoutTrailingBlanks(text);; text = WithoutTrailingBlanks(text)) {
        qsizetype open = -1;
        if (text.endsWith(u"-->"))
            open = text.lastIndexOf(u"<!--", text.size() - 3);
        else if (text.endsWith(u"?>"))
            open = text.lastIndexOf(u"<?", text.size() - 2);
        else
            break;
        if (open < 0)
            return false;
        text.truncate(open);
    }
    if (!text.endsWith(u'>'))
        return false;
    text = WithoutTrailingBlanks(text.chopped(1));
    return text.endsWith(name) && text.chopped(name.size()).endsWith(u"</");
}

// The last bytes of the file, from an even offset (UTF-16 keeps its two-byte units whole).
QByteArray Tail(QFile& file) {
    const qint64 from = std::max<qint64>(0, file.size() - kTailLength) & ~qint64(1);
    return file.seek(from) ? file.read(file.size() - from) : QByteArray();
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

std::optional<XmlRootElement> ReadXmlRootElement(const QString& path, XmlRootReading reading) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    detail::EnsureXmlLibraries();
    const QByteArray head = file.read(kChunk);
    const QByteArray converter = detail::ReadingConverter(head, detail::SniffXmlDeclaration(head).encoding);
    // As every parse here: Windows-1252 through our own table, one byte for one character.
    const bool ownWindows1252 = converter == "WINDOWS-1252";
    const auto input = [ownWindows1252](const QByteArray& bytes) { return ownWindows1252 ? Windows1252ToUtf8(bytes) : bytes; };

    xmlSAXHandler sax;
    xmlSAXVersion(&sax, 2);  // the prolog (document type, entities) as a whole parse reads it
    sax.startElementNs = OnStartElement;
    sax.endElementNs = OnEndElement;
    sax.internalSubset = OnDocumentType;
    detail::XmlErrorCapture capture;
    xmlParserCtxtPtr parser = xmlCreatePushParserCtxt(&sax, nullptr, nullptr, 0, QFile::encodeName(path).constData());
    if (parser == nullptr)
        return std::nullopt;
    HeadState state{reading, std::nullopt, false};
    parser->_private = &state;
    // Never XML_PARSE_NOENT, XML_PARSE_DTDLOAD, XML_PARSE_DTDATTR, XML_PARSE_DTDVALID or XML_PARSE_HUGE.
    xmlCtxtUseOptions(parser, XML_PARSE_NONET | (converter.isEmpty() ? 0 : XML_PARSE_IGNORE_ENC));
    const QByteArray encoding = ownWindows1252 ? QByteArrayLiteral("UTF-8") : converter;
    if (!encoding.isEmpty()) {
        if (xmlCharEncodingHandlerPtr handler = xmlFindCharEncodingHandler(encoding.constData()))
            xmlSwitchToEncoding(parser, handler);
    }
    bool wellFormed = true;
    for (QByteArray bytes = head; wellFormed; bytes = file.read(kChunk)) {
        const QByteArray chunk = input(bytes);
        const bool last = bytes.size() < kChunk;
        xmlParseChunk(parser, chunk.constData(), static_cast<int>(chunk.size()), last ? 1 : 0);
        wellFormed = parser->wellFormed != 0;
        if ((state.root && !state.emptyRoot) || last || parser->instate == XML_PARSER_EOF)
            break;
        if (reading == XmlRootReading::Head && !state.root && file.pos() >= kMaxHeadLength)
            break;
    }
    xmlFreeDoc(parser->myDoc);
    xmlFreeParserCtxt(parser);
    if (!wellFormed || !state.root)
        return std::nullopt;
    if (reading == XmlRootReading::HeadAndEnd && !state.emptyRoot && !EndsWithEndTag(detail::DecodeXmlBytes(head, Tail(file), converter), state.root->name))
        return std::nullopt;
    return state.root;
}

}  // namespace qb
