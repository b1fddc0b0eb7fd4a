#pragma once

#include <QByteArray>
#include <QString>

namespace qb {

// Windows-1252, the single-byte character set of the files a Western Windows workstation writes.
// Bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D, unassigned in the code page, decode to U+0081 … U+009D
// and encode back to themselves, so any byte string survives a decode and encode unchanged.
QString DecodeWindows1252(const QByteArray& bytes);
// The same characters as UTF-8 bytes.
QByteArray Windows1252ToUtf8(const QByteArray& bytes);
// The same, in the bytes' own buffer: a long file is converted without a second copy of it.
void ConvertWindows1252ToUtf8(QByteArray& bytes);
// The length of the same characters in UTF-8; and those characters written at `out`, which has
// room for them: where they end.
qsizetype Windows1252Utf8Size(QByteArrayView bytes);
char* WriteWindows1252AsUtf8(QByteArrayView bytes, char* out);

// Characters without a Windows-1252 byte become '?' (one for a surrogate pair) and make *ok
// false when ok is given.
QByteArray EncodeWindows1252(const QString& text, bool* ok = nullptr);

// The Windows-1252 byte of a character (0 to 255), or -1 when the code page has none.
int Windows1252Byte(QChar c);

// True when the character has a Windows-1252 byte.
bool IsWindows1252(QChar c);

// An XML file declared ISO-8859-1 is read by us as Windows-1252 but by every other XML parser as
// ISO-8859-1, where the bytes 0x80–0x9F are control characters. So that both read the same
// characters, such a file holds as bytes only the characters below 0x80 and from 0xA0 to 0xFF;
// every other one (’ € œ …, and what Windows-1252 lacks) is a numeric character reference.
bool IsLatin1XmlByte(char32_t code);

// The character as it stands in the text or an attribute value of such a file: its byte or a
// numeric character reference (a comment or processing instruction takes no references).
void AppendLatin1XmlCharacter(QByteArray& bytes, char32_t code);

// True for a byte that continues a UTF-8 sequence, never beginning a character.
inline bool IsUtf8Continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// UTF-8 in which a character outside the Basic Multilingual Plane is one four-byte sequence,
// never two three-byte groups; a lone surrogate becomes U+FFFD.
QByteArray EncodeUtf8(const QString& text);

// Each byte that does not begin a well-formed sequence (overlong forms included) becomes U+FFFD.
// A pair of three-byte surrogate groups, as older writers produced, reads as the one character
// it stands for; a lone one becomes U+FFFD. A byte-order mark is kept as U+FEFF.
QString DecodeUtf8(const QByteArray& bytes);

// The same, but each byte that does not begin a well-formed sequence becomes its Windows-1252
// character: UTF-8 text into which a single-byte editor wrote a few characters reads whole, and so
// does a Windows-1252 text, which is almost never UTF-8 by chance.
QString DecodeUtf8OrWindows1252(const QByteArray& bytes);

// True when every byte belongs to a well-formed UTF-8 sequence of a character (no overlong
// form, no surrogate) and at least one byte lies above 0x7F: text that only UTF-8 explains.
bool IsNonAsciiUtf8(const QByteArray& bytes);

}  // namespace qb
