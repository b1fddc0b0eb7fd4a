#include "platform/xml/xml_serialize.h"

#include "platform/text/text_codec.h"
#include "platform/xml/xml_encoding.h"

#include <libxml/encoding.h>
#include <libxml/xmlsave.h>

namespace qb::detail {

namespace {

int AppendToByteArray(void* target, const char* buffer, int length) {
    static_cast<QByteArray*>(target)->append(buffer, length);
    return length;
}

// libxml2 writes the characters of attribute values as character references when the document has
// no encoding of its own (a new document, or one read without a declaration); for the duration of
// a serialisation it is told UTF-8, which is what the tree holds.
class Utf8DocumentEncoding {
public:
    explicit Utf8DocumentEncoding(xmlDocPtr doc) : doc_(doc), saved_(doc ? doc->encoding : nullptr) {
        if (doc_ != nullptr) doc_->encoding = kUtf8;
    }
    ~Utf8DocumentEncoding() {
        if (doc_ != nullptr) doc_->encoding = saved_;
    }
    Utf8DocumentEncoding(const Utf8DocumentEncoding&) = delete;
    Utf8DocumentEncoding& operator=(const Utf8DocumentEncoding&) = delete;

private:
    static inline xmlChar kUtf8[] = "UTF-8";
    xmlDocPtr doc_;
    const xmlChar* saved_;
};

// The document's nodes after the declaration, each followed by a line break, in the given converter.
bool SerializeDocumentBody(xmlDocPtr doc, const QByteArray& converter, QByteArray& bytes) {
    xmlSaveCtxtPtr save = xmlSaveToIO(AppendToByteArray, nullptr, &bytes,
                                      converter.isEmpty() ? "UTF-8" : converter.constData(), XML_SAVE_NO_DECL);
    if (save == nullptr) return false;
    const bool ok = xmlSaveDoc(save, doc) >= 0;
    return xmlSaveClose(save) >= 0 && ok;
}

QByteArray Declaration(const XmlTree& tree, const QByteArray& encoding) {
    const xmlDocPtr doc = tree.Doc();
    QByteArray text = "<?xml version=\"";
    text += doc->version != nullptr ? reinterpret_cast<const char*>(doc->version) : "1.0";
    text += '"';
    if (!encoding.isEmpty()) text += " encoding=\"" + encoding + '"';
    if (doc->standalone == 1) text += " standalone=\"yes\"";
    if (doc->standalone == 0) text += " standalone=\"no\"";
    text += "?>\n";
    return text;
}

// Markup whose content takes no character reference.
struct LiteralSection {
    QLatin1String open;
    QLatin1String close;
};
const LiteralSection kLiteralSections[] = {
    {QLatin1String("<!--"), QLatin1String("-->")},
    {QLatin1String("<![CDATA["), QLatin1String("]]>")},
    {QLatin1String("<?"), QLatin1String("?>")},
};

}  // namespace

// Inside comments, processing instructions and CDATA, where a reference would
// be read as text, a character keeps its Windows-1252 byte, as it always did, and one the code
// page lacks is the reference libxml2 writes there.
QByteArray SingleByteXml(const QByteArray& utf8) {
    const QString text = QString::fromUtf8(utf8);
    const QStringView view(text);
    QByteArray bytes;
    bytes.reserve(utf8.size());
    const LiteralSection* literal = nullptr;
    for (qsizetype i = 0; i < view.size();) {
        // A run of ASCII is the same bytes in or out of a section; the run stops where a section
        // may open ("<") or close (its first character).
        const char16_t stop = literal != nullptr ? char16_t(literal->close.front().unicode()) : u'<';
        qsizetype end = i;
        while (end < view.size() && view[end].unicode() < 0x80 && view[end].unicode() != stop)
            ++end;
        if (end > i) {
            const qsizetype at = bytes.size();
            bytes.resize(at + (end - i));
            char* out = bytes.data() + at;
            for (qsizetype k = i; k < end; ++k)
                *out++ = static_cast<char>(view[k].unicode());
            i = end;
            continue;
        }
        // Every section opens with "<", and a close is looked for only where its first character stands.
        if (literal == nullptr && view[i] == u'<') {
            for (const LiteralSection& section : kLiteralSections) {
                if (view.mid(i).startsWith(section.open)) {
                    literal = &section;
                    break;
                }
            }
            if (literal != nullptr) {
                bytes += QByteArray(literal->open.data(), literal->open.size());
                i += literal->open.size();
                continue;
            }
        } else if (literal != nullptr && view[i] == literal->close.front() &&
                   view.mid(i).startsWith(literal->close)) {
            bytes += QByteArray(literal->close.data(), literal->close.size());
            i += literal->close.size();
            literal = nullptr;
            continue;
        }
        char32_t code = view[i].unicode();
        if (view[i].isHighSurrogate() && i + 1 < view.size() && view[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(view[i], view[i + 1]);
            ++i;
        }
        ++i;
        const int byte = literal != nullptr && code < 0x10000 ? Windows1252Byte(QChar(char16_t(code))) : -1;
        if (byte >= 0)
            bytes += static_cast<char>(byte);
        else
            AppendLatin1XmlCharacter(bytes, code);
    }
    return bytes;
}

xmlOutputBufferPtr NewByteArrayOutput(QByteArray* target, const QByteArray& converter) {
    xmlCharEncodingHandlerPtr handler = nullptr;
    if (!converter.isEmpty()) {
        handler = xmlFindCharEncodingHandler(converter.constData());
        if (handler == nullptr) return nullptr;
    }
    return xmlOutputBufferCreateIO(AppendToByteArray, nullptr, target, handler);
}

QByteArray SerializeNode(xmlNodePtr node) {
    QByteArray bytes;
    Utf8DocumentEncoding utf8(node->doc);
    xmlSaveCtxtPtr save = xmlSaveToIO(AppendToByteArray, nullptr, &bytes, "UTF-8", XML_SAVE_NO_DECL);
    if (save == nullptr) return bytes;
    xmlSaveTree(save, node);
    xmlSaveClose(save);
    // An attribute serialises as it would stand inside its element, after a blank.
    if (node->type == XML_ATTRIBUTE_NODE && bytes.startsWith(' ')) bytes.remove(0, 1);
    return bytes;
}

QString DocumentText(const XmlTree& tree) {
    QByteArray bytes;
    if (tree.hasDeclaration) bytes = Declaration(tree, QByteArray());
    SerializeDocumentBody(tree.Doc(), QByteArray(), bytes);
    return QString::fromUtf8(bytes);
}

bool DocumentBytes(const XmlTree& tree, QByteArray& bytes) {
    bytes = Declaration(tree, tree.declaredEncoding);
    const QByteArray converter = ConverterFor(tree.declaredEncoding);
    if (converter != "WINDOWS-1252") return SerializeDocumentBody(tree.Doc(), converter, bytes);
    // Declared ISO-8859-1: the bytes 0x80-0x9F, Windows-1252's curly quotes and euro sign, would
    // be control characters to every other parser.
    QByteArray utf8;
    if (!SerializeDocumentBody(tree.Doc(), QByteArray(), utf8)) return false;
    bytes += SingleByteXml(utf8);
    return true;
}

}  // namespace qb::detail
