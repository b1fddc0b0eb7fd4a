#include "export/part_markup.h"

#include "core/config_reading.h"
#include "platform/files/file_href.h"
#include "platform/files/paths.h"
#include "platform/text/text_codec.h"
#include "platform/xml/xml_node.h"
#include "story/story_body_markup.h"

namespace qb {

void ApplyReplacements(QString& text, std::span<const MarkupReplacement> table) {
    for (const MarkupReplacement& row : table)
        text.replace(row.from.toString(), row.to.toString());
}

void RemoveNoteSpans(QString& markup) {
    const QLatin1String open("<note>"), close("</note>");
    qsizetype from = 0;
    while ((from = markup.indexOf(open, from)) >= 0) {
        const qsizetype end = markup.indexOf(close, from + open.size());
        if (end < 0) {
            from += open.size();  // a mark without its end stays
            continue;
        }
        // The paragraph breaks a note holds are the story's: they stay where the note stood.
        const qsizetype length = end + close.size() - from;
        const QString breaks = QStringLiteral("<p/>").repeated(QStringView(markup).mid(from, length).count(u"<p/>"));
        markup.replace(from, length, breaks);
        from += breaks.size();
    }
}

QString PartMarkup(XmlNode textBox, int part) {
    for (const XmlNode& attribute : textBox.attributes())
        textBox.removeAttribute(attribute.nodeName());
    QString markup = textBox.xml();
    RemoveNoteSpans(markup);
    markup.remove(QLatin1String("<note/>"));  // a note without text, as the serializer writes it
    markup = RemoveEmptyStyles(markup);        // stories written before kept empty styled lines
    const QString name = QStringLiteral("TextBox%1").arg(part);
    markup.remove(QLatin1Char('<') + name + QLatin1Char('>'));
    markup.remove(QStringLiteral("</") + name + QLatin1Char('>'));
    markup.remove(QLatin1Char('<') + name + QStringLiteral("/>"));
    return markup;
}

QString ConvertedPart(const XmlNode& textBox, int part, std::span<const MarkupReplacement> table) {
    QString markup = PartMarkup(textBox, part);
    ApplyReplacements(markup, table);
    return markup;
}

QString StagedImagePath(const XmlNode& bag) {
    QString path = ChildElement(bag, QStringLiteral("Image")).getAttribute(QStringLiteral("href"));
    if (path.startsWith(QLatin1String("file:///")))
        path.remove(0, 8);
    return path.replace(QLatin1String("%20"), QLatin1String(" "));
}

QString ExportedFileUrl(const QString& folder, const QString& name) {
    if (folder.isEmpty())
        return RelativeFileReference(QString(), name);
    const QString path = JoinPath(NativePath(folder), name);
    // A drive path names a folder of a Windows peer: the URL keeps its drive, as RFC 8089 writes it.
    const bool drive = path.size() > 2 && path[0].isLetter() && path[1] == u':' && path[2] == u'/';
    return drive ? QStringLiteral("file:///") + RelativeFileReference(QString(), path) : FileHref(path);
}

QString RelativeFileReference(const QString& folder, const QString& name) {
    // The encoding of a file URL's path, without its scheme: the two readers agree on every name.
    const QString path = folder.isEmpty() ? name : NativePath(folder) + u'/' + name;
    return FileHref(QLatin1Char('/') + path).mid(QStringLiteral("file:///").size());
}

QByteArray Latin1XmlBytes(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size() + 64);
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t code = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        AppendLatin1XmlCharacter(bytes, code);
    }
    return bytes;
}

}  // namespace qb
