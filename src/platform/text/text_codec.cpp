#include "platform/text/text_codec.h"

#include <cstring>

#include <algorithm>
#include <array>
#include <utility>

namespace qb {

namespace {

// Bytes 0x80 to 0x9F of Windows-1252. The five bytes the code page leaves unassigned keep their
// own value, so every byte decodes to a character and encodes back to itself.
constexpr std::array<char16_t, 32> kHighControlBlock = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

constexpr char16_t kReplacementCharacter = 0xFFFD;

}  // namespace

int Windows1252Byte(QChar character) {
    const char16_t c = character.unicode();
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        return c;
    }
    for (int i = 0; i < int(kHighControlBlock.size()); ++i) {
        if (kHighControlBlock[i] == c) {
            return 0x80 + i;
        }
    }
    return -1;
}

namespace {

void AppendUtf8(QByteArray& out, char32_t code) {
    if (code < 0x80) {
        out.append(char(code));
    } else if (code < 0x800) {
        out.append(char(0xC0 | (code >> 6)));
        out.append(char(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.append(char(0xE0 | (code >> 12)));
        out.append(char(0x80 | ((code >> 6) & 0x3F)));
        out.append(char(0x80 | (code & 0x3F)));
    } else {
        out.append(char(0xF0 | (code >> 18)));
        out.append(char(0x80 | ((code >> 12) & 0x3F)));
        out.append(char(0x80 | ((code >> 6) & 0x3F)));
        out.append(char(0x80 | (code & 0x3F)));
    }
}

bool IsHighSurrogate(char32_t code) { return code >= 0xD800 && code <= 0xDBFF; }
bool IsLowSurrogate(char32_t code) { return code >= 0xDC00 && code <= 0xDFFF; }

// The well-formed sequence that starts at `pos`; length 0 when the bytes there are not one.
// Encoded surrogates are returned as they are: the caller pairs them.
struct Utf8Sequence {
    char32_t code = 0;
    int length = 0;  // 0: no valid sequence starts here
};

Utf8Sequence ReadUtf8Sequence(const QByteArray& bytes, qsizetype pos) {
    const auto lead = static_cast<unsigned char>(bytes[pos]);
    int length = 0;
    char32_t code = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        return {lead, 1};
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, code = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code = lead & 0x07, minimum = 0x10000;
    } else {
        return {};
    }
    if (pos + length > bytes.size()) {
        return {};
    }
    for (int i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[pos + i]);
        if (!IsUtf8Continuation(byte)) {
            return {};
        }
        code = (code << 6) | (byte & 0x3F);
    }
    if (code < minimum || code > 0x10FFFF) {
        return {};  // overlong form or beyond Unicode
    }
    return {code, length};
}

}  // namespace

namespace {

char16_t Windows1252Character(unsigned char b) {
    return b >= 0x80 && b <= 0x9F ? kHighControlBlock[b - 0x80] : char16_t(b);
}

}  // namespace

QString DecodeWindows1252(const QByteArray& bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (const char byte : bytes)
        *out++ = Windows1252Character(static_cast<unsigned char>(byte));
    return text;
}

namespace {

qsizetype Utf8Length(char16_t c) {
    return c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
}

}  // namespace

qsizetype Windows1252Utf8Size(QByteArrayView bytes) {
    qsizetype size = 0;
    for (const char byte : bytes)
        size += Utf8Length(Windows1252Character(static_cast<unsigned char>(byte)));
    return size;
}

char* WriteWindows1252AsUtf8(QByteArrayView bytes, char* out) {
    for (const char byte : bytes) {
        const char16_t c = Windows1252Character(static_cast<unsigned char>(byte));
        if (c < 0x80) {
            *out++ = char(c);
        } else if (c < 0x800) {
            *out++ = char(0xC0 | (c >> 6));
            *out++ = char(0x80 | (c & 0x3F));
        } else {
            *out++ = char(0xE0 | (c >> 12));
            *out++ = char(0x80 | ((c >> 6) & 0x3F));
            *out++ = char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Sized first, the bytes moved to the end of the grown buffer and written from its start: every
// character takes at least as many bytes in UTF-8 as its one byte, so none is overwritten before it
// is read, and a long file is converted without a second copy of it. Plain ASCII, as most stories
// are, stays as it is.
void ConvertWindows1252ToUtf8(QByteArray& bytes) {
    const qsizetype length = bytes.size();
    const qsizetype size = Windows1252Utf8Size(bytes);
    if (size == length)
        return;
    bytes.resize(size);
    char* const data = bytes.data();
    memmove(data + size - length, data, size_t(length));
    WriteWindows1252AsUtf8(QByteArrayView(data + size - length, length), data);
}

QByteArray Windows1252ToUtf8(const QByteArray& bytes) {
    QByteArray utf8 = bytes;
    ConvertWindows1252ToUtf8(utf8);
    return utf8;
}

QByteArray EncodeWindows1252(const QString& text, bool* ok) {
    QByteArray bytes;
    bytes.reserve(text.size());
    bool allEncoded = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const int byte = Windows1252Byte(c);
        if (byte >= 0) {
            bytes.append(char(byte));
            continue;
        }
        allEncoded = false;
        bytes.append('?');
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;  // one character, one question mark
        }
    }
    if (ok) {
        *ok = allEncoded;
    }
    return bytes;
}

bool IsWindows1252(QChar c) { return Windows1252Byte(c) >= 0; }

bool IsLatin1XmlByte(char32_t code) { return code < 0x80 || (code >= 0xA0 && code <= 0xFF); }

void AppendLatin1XmlCharacter(QByteArray& bytes, char32_t code) {
    if (IsLatin1XmlByte(code)) {
        bytes += static_cast<char>(code);
        return;
    }
    bytes += "&#";
    bytes += QByteArray::number(quint32(code));
    bytes += ';';
}

QByteArray EncodeUtf8(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text.at(i).unicode();
        if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text.at(i + 1).unicode())) {
            const char16_t low = text.at(++i).unicode();
            AppendUtf8(bytes, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(low) - 0xDC00));
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            AppendUtf8(bytes, kReplacementCharacter);
        } else {
            AppendUtf8(bytes, unit);
        }
    }
    return bytes;
}

namespace {

char16_t ReplacementCharacter(unsigned char) { return kReplacementCharacter; }

// The UTF-8 text of the bytes, each byte that begins no well-formed sequence read as `stray` reads it.
QString DecodeUtf8Reading(const QByteArray& bytes, char16_t (*stray)(unsigned char)) {
    QString text;
    text.reserve(bytes.size());
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        const Utf8Sequence seq = ReadUtf8Sequence(bytes, pos);
        if (seq.length == 0) {
            text.append(QChar(stray(static_cast<unsigned char>(bytes[pos]))));
            ++pos;
            continue;
        }
        pos += seq.length;
        if (IsHighSurrogate(seq.code)) {
            // Older writers stored a character outside the BMP as two three-byte groups.
            const Utf8Sequence next = pos < bytes.size() ? ReadUtf8Sequence(bytes, pos) : Utf8Sequence{};
            if (next.length == 3 && IsLowSurrogate(next.code)) {
                text.append(QChar(char16_t(seq.code)));
                text.append(QChar(char16_t(next.code)));
                pos += next.length;
            } else {
                text.append(QChar(kReplacementCharacter));
            }
        } else if (IsLowSurrogate(seq.code)) {
            text.append(QChar(kReplacementCharacter));
        } else if (seq.code >= 0x10000) {
            text.append(QChar::highSurrogate(seq.code));
            text.append(QChar::lowSurrogate(seq.code));
        } else {
            text.append(QChar(char16_t(seq.code)));
        }
    }
    return text;
}

}  // namespace

QString DecodeUtf8(const QByteArray& bytes) {
    return DecodeUtf8Reading(bytes, ReplacementCharacter);
}

QString DecodeUtf8OrWindows1252(const QByteArray& bytes) {
    return DecodeUtf8Reading(bytes, Windows1252Character);
}

bool IsNonAsciiUtf8(const QByteArray& bytes) {
    bool beyondAscii = false;
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        const Utf8Sequence seq = ReadUtf8Sequence(bytes, pos);
        if (seq.length == 0 || IsHighSurrogate(seq.code) || IsLowSurrogate(seq.code))
            return false;
        beyondAscii = beyondAscii || seq.length > 1;
        pos += seq.length;
    }
    return beyondAscii;
}

}  // namespace qb
