#include "export/uuencode.h"

#include <QFile>

#include "platform/files/paths.h"

namespace qb {

namespace {

constexpr qsizetype kBytesPerLine = 45;

inline char Encoded(unsigned value) { return char((value & 63) + 32); }

void AppendLine(QByteArray& text, const uchar* bytes, qsizetype count) {
    text += Encoded(unsigned(count));
    uchar padded[kBytesPerLine + 2] = {};
    std::copy(bytes, bytes + count, padded);
    const qsizetype groups = (count + 2) / 3;
    std::fill(padded + count, padded + groups * 3, uchar(' '));  // encoded, not counted
    for (qsizetype g = 0; g < groups; ++g) {
        const unsigned a = padded[3 * g];
        const unsigned b = padded[3 * g + 1];
        const unsigned c = padded[3 * g + 2];
        text += Encoded(a >> 2);
        text += Encoded((a & 3) << 4 | b >> 4);
        text += Encoded((b & 15) << 2 | c >> 6);
        text += Encoded(c);
    }
    text += '\n';
}

}  // namespace

std::optional<QString> UUEncodeFile(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    const QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    file.close();

    QString name = FileNameOf(path);
    name.replace(u' ', u'_');
    const qsizetype length = content.size();
    // The grave-accent line is the line of length 0 that ends the data: a further empty data line
    // for a length that is a multiple of 45 (an empty file among them) would make decoders stop
    // before "end" and reject the whole attachment.
    const qsizetype lines = (length + kBytesPerLine - 1) / kBytesPerLine;
    QByteArray text;
    text.reserve(length / 3 * 4 + lines * 2 + name.size() + 32);
    const QByteArray header = "begin 664 " + name.toUtf8() + '\n';
    const auto* bytes = reinterpret_cast<const uchar*>(content.constData());
    for (qsizetype line = 0; line < lines; ++line) {
        const qsizetype start = line * kBytesPerLine;
        AppendLine(text, bytes + start, std::min(kBytesPerLine, length - start));
    }
    text += "`\nend\n";
    return QString::fromUtf8(header) + QString::fromLatin1(text);
}

}  // namespace qb
