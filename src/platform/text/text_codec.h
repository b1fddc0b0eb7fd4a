#pragma once

#include <QByteArray>
#include <QString>

namespace qb {

// Windows-1252, the single-byte character set of the files a Western Windows workstation writes.
// Bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D, unassigned in the code page, decode to U+0081 … U+009D
// and encode back to themselves, so any byte string survives a decode and encode unchanged.
QString DecodeWindows1252(const QByteArray& bytes);

// Characters without a Windows-1252 byte become '?' (one for a surrogate pair) and make *ok
// false when ok is given.
QByteArray EncodeWindows1252(const QString& text, bool* ok = nullptr);

// The Windows-1252 byte of a character (0 to 255), or -1 when the code page has none.
int Windows1252Byte(QChar c);

// True when the character has a Windows-1252 byte.
bool IsWindows1252(QChar c);

// UTF-8 in which a character outside the Basic Multilingual Plane is one four-byte sequence,
// never two three-byte groups; a lone surrogate becomes U+FFFD.
QByteArray EncodeUtf8(const QString& text);

// Each byte that does not begin a well-formed sequence (overlong forms included) becomes U+FFFD.
// A pair of three-byte surrogate groups, as older writers produced, reads as the one character
// it stands for; a lone one becomes U+FFFD. A byte-order mark is kept as U+FEFF.
QString DecodeUtf8(const QByteArray& bytes);

}  // namespace qb
