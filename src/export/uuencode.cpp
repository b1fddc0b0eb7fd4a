#include "export/uuencode.h"

#include <QFile>

#include "platform/files/paths.h"

namespace qb {

namespace {

constexpr qsizetype kBytesPerLine = 45;
constexpr qsizetype kLinesPerSlice = 4096;
const QString kTrailer = QStringLiteral("`\nend\n");

inline char16_t Encoded(unsigned value) { return char16_t((value & 63) + 32); }

// One data line of up to 45 bytes at `out`; returns where the next begins.
char16_t* EncodeLine(char16_t* out, const uchar* bytes, qsizetype count) {
    *out++ = Encoded(unsigned(count));
    uchar padded[kBytesPerLine + 2] = {};
    std::copy(bytes, bytes + count, padded);
    const qsizetype groups = (count + 2) / 3;
    std::fill(padded + count, padded + groups * 3, uchar(' '));  // encoded, not counted
    for (qsizetype g = 0; g < groups; ++g) {
        const unsigned a = padded[3 * g];
        const unsigned b = padded[3 * g + 1];
        const unsigned c = padded[3 * g + 2];
        *out++ = Encoded(a >> 2);
        *out++ = Encoded((a & 3) << 4 | b >> 4);
        *out++ = Encoded((b & 15) << 2 | c >> 6);
        *out++ = Encoded(c);
    }
    *out++ = u'\n';
    return out;
}

}  // namespace

std::optional<QString> UUEncodeFile(const QString& path, QString* error) {
    QFile file(path);
    const auto failed = [&file, error]() -> std::optional<QString> {
        if (error)
            *error = file.errorString().isEmpty() ? QStringLiteral("The file changed while it was read") : file.errorString();
        return std::nullopt;
    };
    if (!file.open(QIODevice::ReadOnly))
        return failed();

    QString name = FileNameOf(path);
    name.replace(u' ', u'_');
    const QString header = QStringLiteral("begin 664 ") + name + u'\n';
    // The grave-accent line is the line of length 0 that ends the data: a further empty data line
    // for a length that is a multiple of 45 (an empty file among them) would make decoders stop
    // before "end" and reject the whole attachment.
    const qsizetype length = file.size();
    const qsizetype fullLines = length / kBytesPerLine;
    const qsizetype rest = length % kBytesPerLine;
    const qsizetype dataSize = fullLines * (2 + kBytesPerLine / 3 * 4) + (rest > 0 ? 2 + (rest + 2) / 3 * 4 : 0);

    // One string of the exact size, filled in place as the file is read in slices of whole lines:
    // a large photo is neither held twice nor copied.
    QString text(header.size() + dataSize + kTrailer.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    out = std::copy(header.utf16(), header.utf16() + header.size(), out);
    QByteArray slice(kBytesPerLine * kLinesPerSlice, Qt::Uninitialized);
    for (qsizetype done = 0; done < length;) {
        const qsizetype wanted = std::min<qsizetype>(slice.size(), length - done);
        if (file.read(slice.data(), wanted) != wanted)
            return failed();
        const auto* bytes = reinterpret_cast<const uchar*>(slice.constData());
        for (qsizetype start = 0; start < wanted; start += kBytesPerLine)
            out = EncodeLine(out, bytes + start, std::min(kBytesPerLine, wanted - start));
        done += wanted;
    }
    std::copy(kTrailer.utf16(), kTrailer.utf16() + kTrailer.size(), out);
    return text;
}

}  // namespace qb
