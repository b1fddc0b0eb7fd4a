#pragma once

#include <QByteArray>
#include <QString>

namespace qb {

// Texts on their way into a story file. When the stories are stored in UTF-8 (gStoriesEncoding
// "UTF-8"), a text ready for the file is held as its UTF-8 bytes, one character per byte (each
// character's code is the byte's value), and the file receives exactly those bytes; otherwise
// texts stay characters and the file writer gives them their single-byte form.

// True when the stories are stored in UTF-8.
bool StoriesInUtf8();

// The escape of one of the five characters XML text cannot hold as they are (& " ' < >), or an
// empty text for any other character.
QLatin1String XmlEscapeOf(QChar c);

// The five XML escapes, "&" first so that no reference is escaped twice: & " ' < >.
QString EscapeXMLText(const QString& text);

// EscapeXMLText, then, in UTF-8 stories, the result as UTF-8 bytes (one character per byte).
// An empty text stays empty.
QString EncodeXMLText(const QString& text);

// The reverse of the five escapes, "&amp;" last; no other reference is decoded.
QString DecodeXMLText(const QString& text);

// The UTF-8 form of the text into bytes; returns the number of bytes. An empty text gives 0 and
// leaves bytes as it was. A character outside the Basic Multilingual Plane is one four-byte
// sequence (a pair of three-byte groups would not be UTF-8); a lone surrogate becomes U+FFFD.
int EncodeUTF8(const QString& text, QByteArray& bytes);

// The text's UTF-8 bytes as one character per byte, or the text itself when it is empty. The two
// non-characters U+FFFE and U+FFFF, which XML does not allow, become U+FFFD.
QString Utf8ByteCharacters(const QString& text);

}  // namespace qb
