/*
 * Prepares text for a story file and reads it back. EscapeXMLText replaces the five XML special
 * characters. EncodeXMLText escapes first and then, when gStoriesEncoding is "UTF-8", turns the
 * result into its UTF-8 bytes held one per character through Utf8ByteCharacters and EncodeUTF8.
 * DecodeXMLText undoes the escapes. The configured encoding is the only shared state read here.
 */
#include "story/xml_text_escaping.h"

#include "core/configuration.h"
#include "platform/text/text_codec.h"

namespace qb {

bool StoriesInUtf8() {
    return gStoriesEncoding == QLatin1String("UTF-8");
}

QLatin1String XmlEscapeOf(QChar c) {
    switch (c.unicode()) {
    case '&':
        return QLatin1String("&amp;");
    case '"':
        return QLatin1String("&quot;");
    case '\'':
        return QLatin1String("&apos;");
    case '<':
        return QLatin1String("&lt;");
    case '>':
        return QLatin1String("&gt;");
    default:
        return QLatin1String();
    }
}

QString EscapeXMLText(const QString& text) {
    QString escaped;
    // Leaves room for a few escapes so that such a text fills the buffer without growing: 80
    // characters reserve 90.
    escaped.reserve(text.size() + text.size() / 8);
    for (const QChar c : text) {
        const QLatin1String escape = XmlEscapeOf(c);
        if (escape.isEmpty())
            escaped += c;
        else
            escaped += escape;
    }
    return escaped;
}

QString EncodeXMLText(const QString& text) {
    const QString escaped = EscapeXMLText(text);
    // Escaping comes before the byte conversion, so the references themselves are plain ASCII
    // bytes.
    return StoriesInUtf8() ? Utf8ByteCharacters(escaped) : escaped;
}

QString DecodeXMLText(const QString& text) {
    QString decoded = text;
    decoded.replace(QLatin1String("&quot;"), QLatin1String("\""));
    decoded.replace(QLatin1String("&apos;"), QLatin1String("'"));
    decoded.replace(QLatin1String("&lt;"), QLatin1String("<"));
    decoded.replace(QLatin1String("&gt;"), QLatin1String(">"));
    // Must be last: "&amp;lt;" becomes "&lt;", a literal text, and not "<".
    decoded.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return decoded;
}

int EncodeUTF8(const QString& text, QByteArray& bytes) {
    if (text.isEmpty())
        return 0;
    bytes = EncodeUtf8(text);
    return static_cast<int>(bytes.size());
}

QString Utf8ByteCharacters(const QString& text) {
    // U+FFFE and U+FFFF may not stand in XML, not even as their bytes.
    QString characters = text;
    characters.replace(QChar(0xFFFE), QChar::ReplacementCharacter);
    characters.replace(QChar(0xFFFF), QChar::ReplacementCharacter);
    QByteArray bytes;
    if (EncodeUTF8(characters, bytes) == 0)
        return text;
    // Each byte becomes the character of the same code: "é", bytes C3 A9, becomes the two
    // characters U+00C3 U+00A9.
    return QString::fromLatin1(bytes);
}

}  // namespace qb
