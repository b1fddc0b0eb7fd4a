#include "platform/xml/xml_document.h"

#include "platform/files/atomic_write.h"
#include "platform/xml/xml_encoding.h"
#include "platform/xml/xml_library.h"
#include "platform/xml/xml_serialize.h"
#include "platform/xml/xml_tree.h"
#include "platform/xml/xslt.h"
#include "platform/xml/xslt_messages.h"

#include <libxslt/imports.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

namespace qb {

namespace {

// Owners of the libxslt objects of one transformation, freed in the right order on every path.
struct StyleSheetHandle {
    xsltStylesheetPtr style = nullptr;
    ~StyleSheetHandle() { xsltFreeStylesheet(style); }
};
struct DocumentHandle {
    xmlDocPtr doc = nullptr;
    ~DocumentHandle() { xmlFreeDoc(doc); }
};
struct TransformContextHandle {
    xsltTransformContextPtr context = nullptr;
    ~TransformContextHandle() { xsltFreeTransformContext(context); }
};

// "###" of a count's words replaced by the number; the singular words for one.
QString Count(qsizetype n, const QString& one, const QString& many) {
    return n == 1 ? one : QString(many).replace(QStringLiteral("###"), QString::number(n));
}

// What the run said, the reason it stopped first: the message of the xsl:message that ended it,
// then the libraries' errors (the first ones, each before the place it names; the others counted),
// then how many progress messages the style sheet wrote, which say where it was but not why it
// stopped.
QString Describe(const detail::XmlErrorCapture& capture, const detail::StyleSheetMessages* said,
                 const QString& fallback, const XsltCounts& counts) {
    QStringList lines;
    if (said != nullptr && said->Terminating())
        lines << *said->Terminating();
    lines << capture.Messages();
    if (lines.isEmpty())
        lines << fallback;
    if (const qsizetype more = capture.DroppedMessages(); more > 0)
        lines << Count(more, counts.oneMoreMessage, counts.moreMessages);
    if (const qsizetype progress = said != nullptr ? said->ProgressMessages() : 0; progress > 0)
        lines << Count(progress, counts.oneProgressMessage, counts.progressMessages);
    return lines.join(u'\n');
}

// Output encoding of the style sheet as xsl:output names it (imports included); empty for none.
QByteArray OutputEncoding(xsltStylesheetPtr style) {
    const xmlChar* encoding = nullptr;
    XSLT_GET_IMPORT_PTR(encoding, style, encoding)
    return encoding != nullptr ? QByteArray(reinterpret_cast<const char*>(encoding)) : QByteArray();
}

// True when xsl:output asks for plain text, whose bytes carry no declaration and take no
// character references.
bool TextOutput(xsltStylesheetPtr style) {
    const xmlChar* method = nullptr;
    XSLT_GET_IMPORT_PTR(method, style, method)
    return method != nullptr && xmlStrEqual(method, BAD_CAST "text");
}

// Runs the transformation and serialises its result with the given converter; `forFile` picks
// the style sheet's own output encoding instead of UTF-8.
std::optional<QByteArray> Transform(xmlDocPtr source, xmlDocPtr styleSheet, bool forFile, QString* error,
                                    const XsltCounts& counts) {
    detail::EnsureXmlLibraries();
    detail::XmlErrorCapture capture;
    std::optional<detail::StyleSheetMessages> said;
    auto fail = [&](const QString& fallback) -> std::optional<QByteArray> {
        if (error != nullptr) *error = Describe(capture, said ? &*said : nullptr, fallback, counts);
        return std::nullopt;
    };
    if (xmlDocGetRootElement(styleSheet) == nullptr) return fail(QStringLiteral("The style sheet is empty"));
    if (xmlDocGetRootElement(source) == nullptr) return fail(QStringLiteral("The document is empty"));

    // libxslt takes the style sheet document over and strips white space from it, and xsl:strip-space
    // deletes text nodes of the source: both work on copies, so the caller's trees and the node
    // handles into them stay as they were.
    DocumentHandle styleCopy{xmlCopyDoc(styleSheet, 1)};
    StyleSheetHandle style{xsltParseStylesheetDoc(styleCopy.doc)};
    if (style.style == nullptr) return fail(QStringLiteral("The style sheet is not valid XSLT"));
    styleCopy.doc = nullptr;  // owned by the style sheet now
    DocumentHandle sourceCopy{xmlCopyDoc(source, 1)};

    TransformContextHandle context{xsltNewTransformContext(style.style, sourceCopy.doc)};
    if (context.context == nullptr) return fail(QStringLiteral("The transformation cannot start"));
    xsltSetCtxtSecurityPrefs(xsltGetDefaultSecurityPrefs(), context.context);
    said.emplace(context.context, capture);
    DocumentHandle result{xsltApplyStylesheetUser(style.style, sourceCopy.doc, nullptr, nullptr, nullptr,
                                                  context.context)};
    if (result.doc == nullptr || context.context->state != XSLT_STATE_OK) {
        return fail(QStringLiteral("The transformation failed"));
    }

    QByteArray converter = forFile ? detail::ConverterFor(OutputEncoding(style.style)) : QByteArray();
    // Markup declared ISO-8859-1 takes the form every parser reads as we do, as a saved document
    // does: serialised as UTF-8, then made single-byte with references where needed.
    const bool latin1Markup = converter == "WINDOWS-1252" && !TextOutput(style.style);
    if (latin1Markup) converter.clear();
    QByteArray bytes;
    xmlOutputBufferPtr output = detail::NewByteArrayOutput(&bytes, converter);
    if (output == nullptr) {
        return fail(QStringLiteral("Cannot write the encoding %1").arg(QString::fromLatin1(converter)));
    }
    const bool written = xsltSaveResultTo(output, result.doc, style.style) >= 0;
    if (xmlOutputBufferClose(output) < 0 || !written) return fail(QStringLiteral("Cannot write the result"));
    return latin1Markup ? detail::SingleByteXml(bytes) : bytes;
}

}  // namespace

std::optional<QString> XmlDocument::transformNode(const XmlDocument& styleSheet, QString* error,
                                                  const XsltCounts& counts) const {
    if (!tree_ || !styleSheet.tree_) return std::nullopt;
    const std::optional<QByteArray> bytes = Transform(tree_->Doc(), styleSheet.tree_->Doc(), false, error, counts);
    if (!bytes) return std::nullopt;
    return QString::fromUtf8(*bytes);
}

std::optional<QByteArray> XmlDocument::transformNodeToBytes(const XmlDocument& styleSheet, QString* error,
                                                           const XsltCounts& counts) const {
    if (!tree_ || !styleSheet.tree_) return std::nullopt;
    return Transform(tree_->Doc(), styleSheet.tree_->Doc(), true, error, counts);
}

bool XmlDocument::transformNodeToFile(const XmlDocument& styleSheet, const QString& path, QString* error,
                                      const XsltCounts& counts) const {
    const std::optional<QByteArray> bytes = transformNodeToBytes(styleSheet, error, counts);
    return bytes && WriteFileAtomically(path, *bytes, error);
}

}  // namespace qb
