#pragma once

#include "platform/xml/xml_node.h"
#include "platform/xml/xml_parse_error.h"
#include "platform/xml/xslt.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace qb {

namespace detail {
struct XmlParseOutcome;
}

// The longest attribute value, comment, processing instruction or CDATA section a parse takes, in
// UTF-8 bytes: libxml2's own limit, which the parse keeps. Text between elements has none.
inline constexpr qsizetype kXmlLongestMarkupValue = 10000000;

// An XML document in the manner of the DOM document the program was designed around: load a file
// or a text, look nodes up with XPath, change the tree, save it, transform it with a style sheet.
//
// Parsing is always safe: nothing is fetched from the network, no external entity or DTD is read,
// internal entities are replaced within a size budget, the parser's size limits hold (names, depth,
// kXmlLongestMarkupValue). A text is never cut: it comes back whole whatever its length, and a parse
// that could not build all of the document fails.
// Encodings: a file declared ISO-8859-1 (any of its names) is read as Windows-1252, which is what
// Western Windows machines write under that name, and saved so that any XML parser reads it as
// we do (Latin-1 bytes, other characters as references); UTF-8 is UTF-8.
// White space: kept exactly by default (text nodes of blanks included), unlike the DOM's default,
// because every caller wants the text as written; setPreserveWhiteSpace(false) drops the blank
// text nodes that libxml2 deems ignorable (those between elements), before the next load.
//
// A failed load leaves the document empty. Nodes handed out stay valid as long as they are held
// (see XmlNode), whatever happens to the document afterwards.
class XmlDocument {
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(XmlDocument&&) noexcept;
    XmlDocument& operator=(XmlDocument&&) noexcept;
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    bool preserveWhiteSpace() const { return preserveWhiteSpace_; }
    void setPreserveWhiteSpace(bool preserve) { preserveWhiteSpace_ = preserve; }

    // False on a missing or unreadable file or a document that is not well-formed; parseError()
    // then says why and where.
    // The file is read into memory once and parsed there: a load's memory is the file's size (its
    // UTF-8 form for a single-byte file) besides the tree. To tell what a file is without its tree,
    // see IsXmlFileWithRoot (xml_root.h).
    bool load(const QString& path);
    // The same for bytes already read from the file at `path`. With `asUtf8` the bytes are read as
    // UTF-8 whatever their declaration names (the declaration is still kept for save()).
    bool loadBytes(const QByteArray& bytes, const QString& path, bool asUtf8 = false);
    // Parses text held as Unicode: an encoding named in its declaration is not used for reading,
    // but is kept for save().
    bool loadXML(const QString& text);
    const XmlParseError& parseError() const { return parseError_; }

    // Writes the document in the encoding its declaration names (UTF-8 when none) to a temporary
    // file beside the target, then renames it over the target: the old file stays whole until the
    // new one is complete. Characters the encoding lacks become character references. False (with
    // the reason in *error) when the document is empty or the file cannot be written.
    bool save(const QString& path, QString* error = nullptr) const;
    // The bytes save() writes; std::nullopt (with the reason in *error) when it could not.
    std::optional<QByteArray> bytes(QString* error = nullptr) const;
    // The whole document as text, its declaration (when it had one) without the encoding.
    QString xml() const;

    // The document node: parent of the root element, holder of comments and processing
    // instructions around it.
    XmlNode node() const;
    XmlNode documentElement() const;
    XmlNode firstChild() const { return node().firstChild(); }
    XmlNode selectSingleNode(const QString& xpath) const { return node().selectSingleNode(xpath); }
    QList<XmlNode> selectNodes(const QString& xpath) const { return node().selectNodes(xpath); }
    // Appends to the document node: the root element (when there is none yet), a comment or a
    // processing instruction.
    XmlNode appendChild(const XmlNode& child) { return node().appendChild(child); }
    XmlNode removeChild(const XmlNode& child) { return node().removeChild(child); }

    // New nodes of this document, not yet in the tree. Null for a name that is not an XML name.
    XmlNode createElement(const QString& name);
    XmlNode createTextNode(const QString& text);
    XmlNode createComment(const QString& text);
    // The DOM's createNode for an element (named), a text, CDATA or comment node (empty); null
    // for other types.
    XmlNode createNode(XmlNodeType type, const QString& name);

    // Transforms this document with an XSLT 1.0 style sheet (EXSLT and msxsl:node-set available)
    // and gives the result as text (as the style sheet's xsl:output describes it, characters as
    // themselves). Style sheets may read local files (xsl:import, document()) but never the network,
    // and never write files or make folders. std::nullopt on failure, with libxslt's messages in *error:
    // why the run stopped first, then where, the style sheet named by its file name alone, then
    // what was left out counted in `counts`' words.
    std::optional<QString> transformNode(const XmlDocument& styleSheet, QString* error = nullptr,
                                         const XsltCounts& counts = {}) const;
    // The same as the bytes of a file in the style sheet's output encoding. Declared ISO-8859-1,
    // markup is written in the form every parser reads alike (Latin-1 bytes, other characters as
    // references) and plain text as Windows-1252.
    std::optional<QByteArray> transformNodeToBytes(const XmlDocument& styleSheet, QString* error = nullptr,
                                                   const XsltCounts& counts = {}) const;
    // Those bytes written to a file, replacing it atomically. On failure the file is left as it was.
    bool transformNodeToFile(const XmlDocument& styleSheet, const QString& path, QString* error = nullptr,
                             const XsltCounts& counts = {}) const;

private:
    void Clear();
    bool Take(detail::XmlParseOutcome&& outcome);

    std::shared_ptr<detail::XmlTree> tree_;
    XmlParseError parseError_;
    bool preserveWhiteSpace_ = true;
};

}  // namespace qb
