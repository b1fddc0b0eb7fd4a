/*
 * Builds the plain-text preview of a staged story. StoryPreviewText loads the file and hands each
 * part TextBox0 to TextBox6 found under Body to PartPreviewText. PartPreviewText strips the part's
 * markup by string replacement on its serialized XML, then undoes the text escaping.
 */
#include "transmission/send_preview.h"

#include "core/config_reading.h"
#include "platform/xml/xml_document.h"
#include "story/anchored_notes.h"
#include "story/xml_text_escaping.h"

namespace qb {

QString PartPreviewText(XmlNode part, int index) {
    // Notes are handled first, on the node itself, so the xml() taken below already reflects their
    // removal.
    for (const XmlNode& note : ChildElements(part, QStringLiteral("note"))) TakeAnchoredNoteOut(note);
    for (const XmlNode& attribute : part.attributes()) part.removeAttribute(attribute.nodeName());

    QString text = part.xml();
    // Tabs, CR and LF are dropped before "<p/>" becomes CR LF, so the only line ends left in the
    // preview are paragraph ends.
    text.remove(u'\t').remove(u'\r').remove(u'\n');
    const QString tag = QStringLiteral("TextBox") + QString::number(index);
    text.remove(u'<' + tag + u'>').remove(QStringLiteral("</") + tag + u'>').remove(u'<' + tag + QStringLiteral("/>"));
    text.replace(QStringLiteral("<euro/>"), QString(QChar(0x20AC)))
        .replace(QStringLiteral("<oe/>"), QString(QChar(0x0153)))
        .replace(QStringLiteral("<OE/>"), QString(QChar(0x0152)))
        .replace(QStringLiteral("<p/>"), QStringLiteral("\r\n"));
    for (const char* name : {"b", "i", "u", "sup", "inter1", "inter2", "inter3", "note"}) {
        const QString element = QString::fromLatin1(name);
        text.remove(u'<' + element + u'>').remove(QStringLiteral("</") + element + u'>');
    }
    // Unescaping comes last: done earlier, an escaped "&lt;b&gt;" typed in the text would turn
    // into a tag and be removed with the markup.
    return DecodeXMLText(text);
}

std::optional<QString> StoryPreviewText(const QString& path, XmlParseError* error) {
    XmlDocument document;
    if (!document.load(path)) {
        if (error) *error = document.parseError();
        return std::nullopt;
    }
    const XmlNode body = ChildElement(document.documentElement(), QStringLiteral("Body"));
    QString preview;
    if (body.isNull()) return preview;
    // A missing part adds nothing, not even an empty line, so the preview holds one CR LF-ended
    // block per part present.
    for (int i = 0; i < 7; ++i) {
        const XmlNode part = ChildElement(body, QStringLiteral("TextBox") + QString::number(i));
        if (!part.isNull()) preview += PartPreviewText(part, i) + QStringLiteral("\r\n");
    }
    return preview;
}

}  // namespace qb
