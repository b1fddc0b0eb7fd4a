#include "platform/files/file_href.h"

#include "platform/files/paths.h"
#include "platform/text/text_codec.h"

#include <QDir>
#include <QRegularExpression>
#include <QStringDecoder>

namespace qb {

namespace {

const QString kFileScheme = QStringLiteral("file://");

// Characters a path keeps as they are in an href, beside letters, digits and - . _ ~
const QByteArray kKeptInPath = QByteArrayLiteral("/!$&'()*+,;=:@~");

QString DecodePercent(const QString& text) {
    const QByteArray bytes = QByteArray::fromPercentEncoding(text.toUtf8());
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString decoded = utf8.decode(bytes);
    // When the bytes are not valid UTF-8, all of them are reread as Windows-1252: "%e9" is the
    // byte 0xE9, which reads as "é".
    if (!utf8.hasError())
        return decoded;
    return DecodeWindows1252(bytes);
}

bool StartsWithDrive(const QString& path) {
    static const QRegularExpression drive(QStringLiteral("^/?[A-Za-z]:/"));
    return drive.match(path).hasMatch();
}

}  // namespace

bool HasUrlScheme(const QString& text) {
    // The "+" needs at least one more character after the first, so "C:" is no scheme while "ab:"
    // is.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return scheme.match(text).hasMatch();
}

QString FileHref(const QString& absolutePath) {
    QString path = NativePath(absolutePath);
    if (!QDir::isAbsolutePath(path))
        path = QDir::current().absoluteFilePath(path);
    return kFileScheme + QString::fromLatin1(path.toUtf8().toPercentEncoding(kKeptInPath));
}

QString PathFromHref(const QString& href) {
    const QString text = href.trimmed();
    if (!text.startsWith(kFileScheme, Qt::CaseInsensitive))
        return HasUrlScheme(text) ? QString() : NativePath(text);

    QString rest = NativePath(text.mid(kFileScheme.size()));
    // Only "localhost/" is stripped, so "localhostx/…" stays a host name. Dropping just the word
    // keeps the slash: "localhost/tmp/a" becomes "/tmp/a".
    if (rest.startsWith(QStringLiteral("localhost/"), Qt::CaseInsensitive))
        rest = rest.mid(QStringLiteral("localhost").size());
    QString path = DecodePercent(rest);
    if (StartsWithDrive(path))
        return path.startsWith(u'/') ? path.mid(1) : path;
    if (!path.startsWith(u'/'))
        return QStringLiteral("//") + path;  // file://server/share/…
    return path;
}

}  // namespace qb
