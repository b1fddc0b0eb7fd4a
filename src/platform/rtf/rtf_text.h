#pragma once

#include <QByteArray>
#include <QString>

namespace qb {

// How characters travel inside RTF. The RTF written here is plain ASCII: a character above 127
// is "\'hh" when Windows-1252 has it and "\uN?" otherwise, so the bytes survive any code page.

// The text as RTF body text: "\", "{" and "}" get a backslash, a tab is "\tab ", a line break
// ("\r\n", "\n", U+2029) is "\par ", U+2028 is "\line ", other control characters are left out.
// Every control word it writes ends with its delimiter, so the next character is never taken
// into it. Use it wherever RTF is put together by hand around a text.
QByteArray RtfEscapeText(const QString& text);

// RTF held in a QString (put together with string operations) as bytes for the reader: ASCII as
// it stands, other characters as a raw Windows-1252 byte or, outside that code page, "\uN?".
QByteArray RtfBytesFromString(const QString& rtf);

// The Windows-1252 byte of a character, or -1 when the code page has none.
int RtfEncodeChar(char16_t c);

}  // namespace qb
