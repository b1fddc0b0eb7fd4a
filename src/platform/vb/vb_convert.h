#pragma once

#include <QString>
#include <QtGlobal>

namespace qb {

// Conversions between numbers and text with the rules of Visual Basic's Val, IsNumeric, CInt,
// CLng and CStr, independent of the machine's locale: the decimal point is always ".", and no
// thousands separator or currency sign is recognised.

// The number at the start of the text. Blanks, tabs and line feeds are skipped wherever they
// stand; then the longest prefix of the form [sign] digits [. digits] [E|D [sign] digits] is
// read. "&H" followed by hexadecimal digits or "&O" by octal digits is read as VB does: a value
// of up to 16 bits as a signed 16-bit integer ("&HFFFF" is -1), up to 32 bits as a signed 32-bit
// integer, larger values as they are. Text that does not start with a number gives 0. A number
// too large for a double gives the largest double of its sign, never infinity.
double Val(const QString& text);

// True when the whole text, blanks and tabs around it aside, is one number of the forms Val
// reads (a hexadecimal or octal form included) with at least one digit. "" is not numeric.
bool IsNumeric(const QString& text);

// The nearest whole number, halves to the even neighbour (2.5 → 2, 3.5 → 4, -2.5 → -2).
double RoundHalfEven(double value);

// CInt (16-bit) and CLng (32-bit): RoundHalfEven, then clamped to the type's range where VB
// would raise an overflow error; NaN gives 0. *overflow tells whether the value was clamped.
qint16 CInt(double value, bool* overflow = nullptr);
qint32 CLng(double value, bool* overflow = nullptr);

// The text VB gives a number (CStr, or Str without its leading blank): at most 15 significant
// digits, no trailing zeros, "0." before a fraction below 1, "-" before a negative number, and
// the exponent form "1.5E+20" / "1E-05" outside 0.0001 ≤ |value| < 1E+15. NaN and infinities,
// which VB never holds, give "0".
QString CStr(double value);
QString CStr(qint64 value);
inline QString CStr(int value) { return CStr(qint64(value)); }

// VB's Trim: the text without the blanks (spaces only) at its start and end; tabs and line
// breaks stay.
QString Trim(const QString& text);

}  // namespace qb
