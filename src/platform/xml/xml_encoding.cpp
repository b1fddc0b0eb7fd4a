#include "platform/xml/xml_encoding.h"

#include "platform/text/text_codec.h"

#include <QStringDecoder>
#include <array>
#include <cstring>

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

// The encodings of two or four bytes a character, which bytes following a UTF-8 mark cannot be in.
bool IsWideUnicodeName(const QByteArray& name) {
    const QByteArray upper = name.trimmed().toUpper();
    for (const char* prefix : {"UTF-16", "UTF16", "UTF-32", "UTF32", "UCS-2", "UCS2", "UCS-4", "UCS4", "UNICODE"}) {
        if (upper.startsWith(prefix)) return true;
    }
    return false;
}

bool HasUtf16Bom(const QByteArray& bytes) {
    return bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
}

bool HasBom(const QByteArray& bytes) {
    return bytes.startsWith(kUtf8Bom) || HasUtf16Bom(bytes);
}

enum class Utf16 { None, LittleEndian, BigEndian };

// Whether the input is UTF-16, as its parse reads it: when its first bytes say so (a byte order
// mark, or "<?" written in two-byte units).
Utf16 Utf16Form(const QByteArray& bytes) {
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith(QByteArrayView("<\0?\0", 4)))
        return Utf16::LittleEndian;
    if (bytes.startsWith("\xFE\xFF") || bytes.startsWith(QByteArrayView("\0<\0?", 4)))
        return Utf16::BigEndian;
    return Utf16::None;
}

// Where the next line break at or after `from` lies: the byte '\n', or in UTF-16 the two-byte unit
// that holds it; -1 when there is none.
qsizetype NextLineBreak(const QByteArray& bytes, qsizetype from, Utf16 form) {
    if (form == Utf16::None)
        return bytes.indexOf('\n', from);
    // `from` begins a unit; a unit holds the line break when its low byte is '\n' and its high 0.
    const char* const data = bytes.constData();
    const qsizetype size = bytes.size() - (bytes.size() - from) % 2;
    const int low = form == Utf16::LittleEndian ? 0 : 1;
    for (qsizetype at = from; at < size;) {
        const void* found = memchr(data + at, '\n', size_t(size - at));
        if (found == nullptr)
            return -1;
        const qsizetype byte = static_cast<const char*>(found) - data;
        const qsizetype unit = byte - (byte - from) % 2;
        if (byte - unit == low && data[unit + 1 - low] == 0)
            return unit;
        at = unit + 2;
    }
    return -1;
}

// A piece of the input decoded as its parse reads it: as UTF-16 in that form, else with the
// reading converter.
QString DecodeXmlBytes(const QByteArray& bytes, Utf16 form, const QByteArray& converter) {
    if (form == Utf16::LittleEndian)
        return QStringDecoder(QStringDecoder::Utf16LE)(bytes);
    if (form == Utf16::BigEndian)
        return QStringDecoder(QStringDecoder::Utf16BE)(bytes);
    if (converter.isEmpty()) return QString::fromUtf8(bytes);
    if (converter == "WINDOWS-1252") return DecodeWindows1252(bytes);
    QStringDecoder decoder(converter.constData());
    return decoder.isValid() ? decoder(bytes) : QString::fromLatin1(bytes);
}

}  // namespace

XmlDeclarationInfo SniffXmlDeclaration(const QByteArray& bytes) {
    XmlDeclarationInfo info;
    QByteArrayView head(bytes);
    if (head.startsWith(kUtf8Bom)) head = head.sliced(kUtf8Bom.size());
    // "<?xml" followed by white space; "<?xml-stylesheet" and the like are other processing instructions.
    if (head.size() < 6 || !head.startsWith("<?xml") || !QChar::isSpace(uchar(head.at(5)))) return info;
    // The declaration holds no '>' of its own, however much white space it holds: the parser reads
    // it whole, and so does this.
    const qsizetype close = head.indexOf('>');
    if (close < 0) {
        info.cut = true;
        return info;
    }
    if (head.at(close - 1) != '?') return info;
    const qsizetype end = close - 1;
    info.present = true;
    // The pseudo-attributes are version, encoding and standalone; a value holds no quote.
    const QByteArrayView declaration = head.first(end);
    qsizetype at = declaration.indexOf("encoding");
    if (at < 0) return info;
    at += 8;
    while (at < end && QChar::isSpace(uchar(declaration.at(at)))) ++at;
    if (at >= end || declaration.at(at) != '=') return info;
    ++at;
    while (at < end && QChar::isSpace(uchar(declaration.at(at)))) ++at;
    if (at >= end || (declaration.at(at) != '"' && declaration.at(at) != '\'')) return info;
    const qsizetype quote = declaration.indexOf(declaration.at(at), at + 1);
    if (quote > at) info.encoding = declaration.sliced(at + 1, quote - at - 1).toByteArray();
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

bool MarkContradictsDeclaration(const QByteArray& bytes, const QByteArray& declaredEncoding) {
    return bytes.startsWith(kUtf8Bom) && !IsUtf8Name(declaredEncoding);
}

void Utf8Validation::add(QByteArrayView bytes) {
    if (!valid_ || bytes.isEmpty())
        return;
    QByteArray piece = unfinished_;
    piece.append(bytes);
    // Where the last sequence begins, when the piece ends before it does (it is four bytes at most).
    qsizetype end = piece.size();
    for (qsizetype back = 1; back <= 3 && back <= piece.size(); ++back) {
        const uchar byte = uchar(piece.at(piece.size() - back));
        if ((byte & 0xC0) == 0x80)
            continue;  // a continuation byte: the sequence begins further back
        const qsizetype length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        if (back < length)
            end = piece.size() - back;
        break;
    }
    valid_ = QByteArrayView(piece).first(end).isValidUtf8();
    unfinished_ = piece.sliced(end);
}

bool Utf8Validation::finish() {
    valid_ = valid_ && QByteArrayView(unfinished_).isValidUtf8();
    unfinished_.clear();
    return valid_;
}

namespace {

// Files saved by hand carry either mistake: a declaration copied from elsewhere over UTF-8 text, or
// a mark an editor added before text in the declared encoding. Text in another encoding is almost
// never valid UTF-8 by chance, so the bytes themselves tell which was made: these are the two
// readings of such a file.
XmlReading Utf8AfterMark() {
    return {QByteArrayLiteral("UTF-8"), kUtf8Bom.size(), QString()};
}

XmlReading DeclaredAfterMark(const XmlDeclarationInfo& declaration) {
    if (IsWideUnicodeName(declaration.encoding)) {
        return {QByteArray(), 0,
                QStringLiteral("The file begins with a UTF-8 byte order mark, its declaration names the encoding %1, "
                               "and its text is in neither")
                    .arg(QString::fromLatin1(declaration.encoding))};
    }
    return {ConverterFor(declaration.encoding), kUtf8Bom.size(), QString()};
}

}  // namespace

std::vector<XmlReading> HeadReadings(const QByteArray& head, const XmlDeclarationInfo& declaration) {
    if (!MarkContradictsDeclaration(head, declaration.encoding))
        return {{ReadingConverter(head, declaration.encoding), 0, QString()}};
    Utf8Validation text;
    text.add(QByteArrayView(head).sliced(kUtf8Bom.size()));
    if (!text.validSoFar())
        return {DeclaredAfterMark(declaration)};
    return {Utf8AfterMark(), DeclaredAfterMark(declaration)};
}

XmlReading ChooseXmlReading(const QByteArray& bytes, const XmlDeclarationInfo& declaration) {
    if (!MarkContradictsDeclaration(bytes, declaration.encoding))
        return {ReadingConverter(bytes, declaration.encoding), 0, QString()};
    return QByteArrayView(bytes).sliced(kUtf8Bom.size()).isValidUtf8() ? Utf8AfterMark() : DeclaredAfterMark(declaration);
}

QString SourceLine(const QByteArray& bytes, int line, const QByteArray& converter) {
    if (line < 1) return QString();
    // Only the bytes up to the line's end are looked at, and only the line itself is decoded: the
    // line of an error near the head of a long file costs nothing of the rest.
    const Utf16 form = Utf16Form(bytes);
    const qsizetype unit = form == Utf16::None ? 1 : 2;
    qsizetype start = 0;
    for (int n = 1; n < line; ++n) {
        const qsizetype lineBreak = NextLineBreak(bytes, start, form);
        if (lineBreak < 0) return QString();
        start = lineBreak + unit;
    }
    qsizetype end = NextLineBreak(bytes, start, form);
    if (end < 0) end = bytes.size();
    QString result = DecodeXmlBytes(bytes.mid(start, end - start), form, converter);
    if (result.endsWith(QLatin1Char('\r'))) result.chop(1);
    if (line == 1 && result.startsWith(QChar(0xFEFF))) result.remove(0, 1);
    return result;
}

}  // namespace qb::detail
