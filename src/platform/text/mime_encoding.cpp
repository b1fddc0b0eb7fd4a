#include "platform/text/mime_encoding.h"

#include "platform/text/text_codec.h"

namespace qb {

namespace {

constexpr qsizetype kMaxLine = 76;  // quoted-printable, soft break included
// A word's base64 text: with "=?UTF-8?B?" and "?=" the word stays within 64 characters, so that
// "Subject:" or a folded blank and one word fit the 76 characters a line with encoded words may take.
constexpr qsizetype kWordBytes = 39;

const char kHex[] = "0123456789ABCDEF";

bool Literal(unsigned char byte) {
    return (byte >= 33 && byte <= 126 && byte != '=') || byte == ' ' || byte == '\t';
}

}  // namespace

QList<QByteArray> QuotedPrintableLines(const QByteArray& line) {
    QList<QByteArray> lines;
    QByteArray current;
    const auto add = [&](const QByteArray& token) {
        if (current.size() + token.size() > kMaxLine - 1) {
            lines << current + '=';
            current.clear();
        }
        current += token;
    };
    for (qsizetype i = 0; i < line.size(); ++i) {
        const auto byte = static_cast<unsigned char>(line[i]);
        // A blank at the end of a line is taken off by mail systems: it is written as a code.
        const bool last = i + 1 == line.size();
        if (Literal(byte) && !(last && (byte == ' ' || byte == '\t')))
            add(QByteArray(1, char(byte)));
        else
            add(QByteArray("=") + kHex[byte >> 4] + kHex[byte & 15]);
    }
    lines << current;
    return lines;
}

bool IsPlainHeaderText(const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return false;
    }
    return !text.contains(QStringLiteral("=?"));
}

QString EncodeHeaderWords(const QString& text) {
    if (IsPlainHeaderText(text))
        return text;
    QStringList words;
    QByteArray word;
    const auto flush = [&] {
        words << QStringLiteral("=?UTF-8?B?") + QString::fromLatin1(word.toBase64()) + QStringLiteral("?=");
        word.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A character outside the BMP is one pair of code units: it stays whole in one word.
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
        const QByteArray bytes = EncodeUtf8(text.mid(i, length));
        i += length - 1;
        if (word.size() + bytes.size() > kWordBytes)
            flush();
        word += bytes;
    }
    if (!word.isEmpty())
        flush();
    return words.join(QStringLiteral("\r\n "));
}

}  // namespace qb
