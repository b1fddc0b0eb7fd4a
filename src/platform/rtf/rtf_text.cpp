#include "platform/rtf/rtf_text.h"

#include <array>

#include "platform/text/text_codec.h"

namespace qb {

namespace {

// Windows-1252 as a table, taken once from the codec so both directions agree with it.
struct Windows1252Table {
    std::array<char16_t, 256> characters{};

    // Fills the table by decoding all 256 bytes in one call. The size check keeps entries at 0 if
    // the decoder returns fewer than 256 characters.
    Windows1252Table() {
        QByteArray bytes(256, '\0');
        for (int b = 0; b < 256; ++b) bytes[b] = char(b);
        const QString text = DecodeWindows1252(bytes);
        for (int b = 0; b < 256 && b < text.size(); ++b) characters[b] = text.at(b).unicode();
    }
};

// A function-local static, so the table is built on the first call and shared by every later one.
const Windows1252Table& Table() {
    static const Windows1252Table table;
    return table;
}

void AppendHexEscape(QByteArray& out, unsigned char byte) {
    static const char kDigits[] = "0123456789abcdef";
    out.append("\\'");
    out.append(kDigits[byte >> 4]);
    out.append(kDigits[byte & 0x0F]);
}

// RTF's \uN takes a signed 16-bit number.
void AppendUnicodeEscape(QByteArray& out, char16_t c) {
    out.append("\\u");
    out.append(QByteArray::number(int(static_cast<int16_t>(c))));
    out.append('?');
}

}  // namespace

int RtfEncodeChar(char16_t c) {
    // Only 0x80–0x9F need the table: below 0x80 and from 0xA0 to 0xFF the character's value is its
    // own byte. A character found at table entry 0x85 therefore returns 0x85.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
    const auto& characters = Table().characters;
    for (int b = 0x80; b < 0xA0; ++b) {
        if (characters[b] == c) return b;
    }
    return -1;
}

QByteArray RtfEscapeText(const QString& text) {
    QByteArray out;
    out.reserve(text.size() + 16);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        switch (c) {
        case u'\\': out.append("\\\\"); continue;
        case u'{': out.append("\\{"); continue;
        case u'}': out.append("\\}"); continue;
        case u'\t': out.append("\\tab "); continue;
        case u'\n':
        case 0x2029: out.append("\\par "); continue;
        case u'\r':
            // The CR is dropped and the LF after it writes the single \par.
            if (i + 1 < n && text.at(i + 1) == u'\n') continue;  // CR LF is one break
            out.append("\\par ");
            continue;
        case 0x2028: out.append("\\line "); continue;
        case 0xFFFC:  // an object's place holder: objects are not carried
        case 0xFDD0:
        case 0xFDD1: continue;
        default: break;
        }
        // Any other control character below 0x20 is dropped.
        if (c < 0x20) continue;
        if (c < 0x80) {
            out.append(char(c));
            continue;
        }
        const int byte = RtfEncodeChar(c);
        if (byte >= 0) {
            AppendHexEscape(out, static_cast<unsigned char>(byte));
        } else {
            AppendUnicodeEscape(out, c);
        }
    }
    return out;
}

QByteArray RtfBytesFromString(const QString& rtf) {
    QByteArray out;
    out.reserve(rtf.size());
    // Nothing here is escaped, since the string is already RTF. Bytes 0x80–0xFF are appended raw
    // rather than as \'hh.
    for (const QChar ch : rtf) {
        const char16_t c = ch.unicode();
        const int byte = RtfEncodeChar(c);
        if (byte >= 0) {
            out.append(char(byte));
        } else {
            AppendUnicodeEscape(out, c);
        }
    }
    return out;
}

}  // namespace qb
