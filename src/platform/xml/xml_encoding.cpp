#include "platform/xml/xml_encoding.h"

#include "platform/text/text_codec.h"

#include <QStringDecoder>
#include <QStringList>
#include <array>

namespace qb::detail {

namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF");

// The names of ISO-8859-1 and of Windows-1252 itself.
bool IsWindows1252Name(const QByteArray& name) {
    static const std::array<const char*, 14> kNames = {
        "ISO-8859-1", "ISO_8859-1",  "ISO8859-1",    "ISO_8859-1:1987", "LATIN1", "LATIN-1", "L1",
        "ISO-IR-100", "CP819",       "IBM819",       "CSISOLATIN1",     "WINDOWS-1252", "CP1252", "X-CP1252"};
    const QByteArray upper = name.trimmed().toUpper();
    for (const char* known : kNames) {
        if (upper == known) return true;
    }
    return false;
}

bool IsUtf8Name(const QByteArray& name) {
    const QByteArray upper = name.trimmed().toUpper();
    return upper.isEmpty() || upper == "UTF-8" || upper == "UTF8";
}

bool HasUtf16Bom(const QByteArray& bytes) {
    return bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
}

bool HasBom(const QByteArray& bytes) {
    return bytes.startsWith(kUtf8Bom) || HasUtf16Bom(bytes);
}

// The input decoded as its parse reads it: as UTF-16 when its first bytes say so (a byte order
// mark, or "<?" written in two-byte units), else with the reading converter.
QString DecodeXmlBytes(const QByteArray& bytes, const QByteArray& converter) {
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith(QByteArrayView("<\0?\0", 4)))
        return QStringDecoder(QStringDecoder::Utf16LE)(bytes);
    if (bytes.startsWith("\xFE\xFF") || bytes.startsWith(QByteArrayView("\0<\0?", 4)))
        return QStringDecoder(QStringDecoder::Utf16BE)(bytes);
    if (converter.isEmpty()) return QString::fromUtf8(bytes);
    if (converter == "WINDOWS-1252") return DecodeWindows1252(bytes);
    QStringDecoder decoder(converter.constData());
    return decoder.isValid() ? decoder(bytes) : QString::fromLatin1(bytes);
}

}  // namespace

XmlDeclarationInfo SniffXmlDeclaration(const QByteArray& bytes) {
    XmlDeclarationInfo info;
    QByteArray head = bytes.left(1024);
    if (head.startsWith(kUtf8Bom)) head.remove(0, kUtf8Bom.size());
    // "<?xml" followed by white space; "<?xml-stylesheet" and the like are other processing instructions.
    if (head.size() < 6 || !head.startsWith("<?xml") || !QChar::isSpace(uchar(head.at(5)))) return info;
    const qsizetype end = head.indexOf("?>");
    if (end < 0) return info;
    info.present = true;
    // The pseudo-attributes are version, encoding and standalone; a value holds no quote.
    const QByteArray declaration = head.left(end);
    qsizetype at = declaration.indexOf("encoding");
    if (at < 0) return info;
    at += 8;
    while (at < end && QChar::isSpace(uchar(declaration.at(at)))) ++at;
    if (at >= end || declaration.at(at) != '=') return info;
    ++at;
    while (at < end && QChar::isSpace(uchar(declaration.at(at)))) ++at;
    if (at >= end || (declaration.at(at) != '"' && declaration.at(at) != '\'')) return info;
    const qsizetype close = declaration.indexOf(declaration.at(at), at + 1);
    if (close > at) info.encoding = declaration.mid(at + 1, close - at - 1);
    return info;
}

QByteArray ConverterFor(const QByteArray& declaredEncoding) {
    if (IsWindows1252Name(declaredEncoding)) return QByteArrayLiteral("WINDOWS-1252");
    if (IsUtf8Name(declaredEncoding)) return QByteArray();
    return declaredEncoding.trimmed();
}

QByteArray ReadingConverter(const QByteArray& bytes, const QByteArray& declaredEncoding) {
    return HasBom(bytes) ? QByteArray() : ConverterFor(declaredEncoding);
}

QString SourceLine(const QByteArray& bytes, int line, const QByteArray& converter) {
    if (line < 1) return QString();
    const QString text = DecodeXmlBytes(bytes, converter);
    const QStringList lines = text.split(QLatin1Char('\n'));
    if (line > lines.size()) return QString();
    QString result = lines.at(line - 1);
    if (result.endsWith(QLatin1Char('\r'))) result.chop(1);
    if (line == 1 && result.startsWith(QChar(0xFEFF))) result.remove(0, 1);
    return result;
}

}  // namespace qb::detail
