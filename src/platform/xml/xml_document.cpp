/*
 * Implements XmlDocument over a shared libxml2 tree. Every load first clears to a fresh empty tree
 * and error, then passes the parse outcome to Take. Take either installs the parsed tree with its
 * declaration or records the error and leaves the empty tree. Saving goes through bytes(), which
 * refuses a document without a root element, and then through an atomic file write. Created nodes
 * are handed to the tree with Keep and returned as XmlNodes sharing that tree.
 */
#include "platform/xml/xml_document.h"

#include "platform/files/atomic_write.h"

#include "platform/xml/xml_library.h"
#include "platform/xml/xml_parse.h"
#include "platform/xml/xml_serialize.h"
#include "platform/xml/xml_tree.h"

#include <QFile>
#include <QFileInfo>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

namespace qb {

namespace {

std::shared_ptr<detail::XmlTree> NewEmptyTree() {
    detail::EnsureXmlLibraries();
    // The libraries are set up before the first libxml2 call; "1.0" is the new document's XML
    // version.
    return std::make_shared<detail::XmlTree>(xmlNewDoc(BAD_CAST "1.0"));
}

XmlParseError ReadFailure(int code, const QString& reason) {
    XmlParseError error;
    error.errorCode = code;
    error.reason = reason;
    return error;
}

}  // namespace

XmlDocument::XmlDocument() : tree_(NewEmptyTree()) {}
XmlDocument::~XmlDocument() = default;
// A moved-from document holds a null tree_, which is why the accessors below check it before use.
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

void XmlDocument::Clear() {
    tree_ = NewEmptyTree();
    // The error is reset, so a successful load after a failed one reports no error.
    parseError_ = XmlParseError();
}

bool XmlDocument::Take(detail::XmlParseOutcome&& outcome) {
    // On a failed parse, the empty tree set by Clear stays, as the header promises.
    if (outcome.doc == nullptr) {
        parseError_ = outcome.error;
        return false;
    }
    tree_ = std::make_shared<detail::XmlTree>(outcome.doc);
    // The declaration is kept so that bytes() and save() write the encoding the source named.
    tree_->hasDeclaration = outcome.declaration.present;
    tree_->declaredEncoding = outcome.declaration.encoding;
    return true;
}

bool XmlDocument::load(const QString& path) {
    Clear();
    // The absolute path, in UTF-8, is the name the parse gives the document.
    const QFileInfo info(path);
    // Nothing when the path is no regular file or cannot be read: QFile then tells why.
    if (std::optional<detail::XmlFile> file = detail::ReadXmlFile(path)) {
        return Take(detail::ParseXmlBytes(std::move(file->bytes), info.absoluteFilePath().toUtf8(),
                                          preserveWhiteSpace_, file->source));
    }
    // The failure is narrowed in order: missing, folder, cannot open, cannot read. Each case gets
    // its own libxml2 I/O code.
    if (!info.exists()) return Take({nullptr, ReadFailure(XML_IO_ENOENT, QStringLiteral("The file does not exist")), {}});
    if (info.isDir()) return Take({nullptr, ReadFailure(XML_IO_EISDIR, QStringLiteral("The path is a folder")), {}});
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return Take({nullptr, ReadFailure(XML_IO_LOAD_ERROR, file.errorString()), {}});
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return Take({nullptr, ReadFailure(XML_IO_LOAD_ERROR, file.errorString()), {}});
    }
    // When QFile opens and reads the file after all, its bytes are parsed by their declared
    // encoding.
    return Take(detail::ParseXmlBytes(bytes, info.absoluteFilePath().toUtf8(), preserveWhiteSpace_,
                                      detail::XmlSource::DeclaredEncoding));
}

bool XmlDocument::loadBytes(const QByteArray& bytes, const QString& path, bool asUtf8) {
    Clear();
    return Take(detail::ParseXmlBytes(bytes, QFileInfo(path).absoluteFilePath().toUtf8(), preserveWhiteSpace_,
                                      asUtf8 ? detail::XmlSource::Utf8Text : detail::XmlSource::DeclaredEncoding));
}

bool XmlDocument::loadXML(const QString& text) {
    Clear();
    // Text goes in as UTF-8 with an empty document name.
    return Take(detail::ParseXmlBytes(text.toUtf8(), QByteArray(), preserveWhiteSpace_, detail::XmlSource::Utf8Text));
}

std::optional<QByteArray> XmlDocument::bytes(QString* error) const {
    // Checked before serializing, so an empty document gives this reason, not an encoding error.
    if (documentElement().isNull()) {
        if (error != nullptr) *error = QStringLiteral("The document has no root element");
        return std::nullopt;
    }
    QByteArray bytes;
    // The only failure reported here is the declared encoding being unwritable.
    if (!detail::DocumentBytes(*tree_, bytes)) {
        if (error != nullptr) {
            *error = QStringLiteral("Cannot write the encoding %1").arg(QString::fromLatin1(tree_->declaredEncoding));
        }
        return std::nullopt;
    }
    return bytes;
}

bool XmlDocument::save(const QString& path, QString* error) const {
    const std::optional<QByteArray> written = bytes(error);
    // The short circuit means the file is not touched when the bytes could not be made.
    return written && WriteFileAtomically(path, *written, error);
}

QString XmlDocument::xml() const {
    return tree_ ? detail::DocumentText(*tree_) : QString();
}

XmlNode XmlDocument::node() const {
    if (!tree_) return XmlNode();
    // A document's leading fields match a node's in libxml2, so the document is passed as a node
    // pointer.
    return XmlNode(tree_, reinterpret_cast<xmlNodePtr>(tree_->Doc()));
}

XmlNode XmlDocument::documentElement() const {
    if (!tree_) return XmlNode();
    return XmlNode(tree_, xmlDocGetRootElement(tree_->Doc()));
}

XmlNode XmlDocument::createElement(const QString& name) {
    const QByteArray utf8 = name.toUtf8();
    // A return of 0 means the name is valid. An invalid name such as "1a" gives a null node, and
    // nothing is created.
    if (!tree_ || xmlValidateName(BAD_CAST utf8.constData(), 0) != 0) return XmlNode();
    xmlNodePtr node = xmlNewDocNode(tree_->Doc(), nullptr, BAD_CAST utf8.constData(), nullptr);
    // The new node has no parent yet, so it is handed to the tree with Keep.
    tree_->Keep(node);
    return XmlNode(tree_, node);
}

XmlNode XmlDocument::createTextNode(const QString& text) {
    if (!tree_) return XmlNode();
    // The temporary UTF-8 array lives to the end of this full expression, so the pointer stays
    // valid for the call.
    xmlNodePtr node = xmlNewDocText(tree_->Doc(), BAD_CAST text.toUtf8().constData());
    tree_->Keep(node);
    return XmlNode(tree_, node);
}

XmlNode XmlDocument::createComment(const QString& text) {
    if (!tree_) return XmlNode();
    xmlNodePtr node = xmlNewDocComment(tree_->Doc(), BAD_CAST text.toUtf8().constData());
    tree_->Keep(node);
    return XmlNode(tree_, node);
}

XmlNode XmlDocument::createNode(XmlNodeType type, const QString& name) {
    switch (type) {
        case XmlNodeType::Element: return createElement(name);
        // The name is not used for text and comment nodes; they start empty.
        case XmlNodeType::Text: return createTextNode(QString());
        case XmlNodeType::Comment: return createComment(QString());
        case XmlNodeType::CData: {
            if (!tree_) return XmlNode();
            // An empty CDATA section, with content length 0.
            xmlNodePtr node = xmlNewCDataBlock(tree_->Doc(), BAD_CAST "", 0);
            tree_->Keep(node);
            return XmlNode(tree_, node);
        }
        // Any other type, such as Attribute, gives a null node.
        default: return XmlNode();
    }
}

}  // namespace qb
