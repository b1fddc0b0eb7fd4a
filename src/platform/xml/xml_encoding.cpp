#include "platform/xml/xml_encoding.h"

#include "platform/text/text_codec.h"

#include <QStringDecoder>
#include <algorithm>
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
        if (IsUtf8Continuation(byte))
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

QString DecodeXmlDocumentText(const QByteArray& bytes) {
    const XmlReading reading = ChooseXmlReading(bytes, SniffXmlDeclaration(bytes));
    const QByteArray text = reading.markLength == 0 ? bytes : bytes.sliced(reading.markLength);
    const Utf16 form = Utf16Form(bytes);
    QString decoded;
    if (form != Utf16::None || reading.converter == "WINDOWS-1252") {
        decoded = DecodeXmlBytes(text, form, reading.converter);
    } else if (IsUtf8Name(reading.converter)) {
        decoded = DecodeUtf8OrWindows1252(text);
    } else {
        QStringDecoder decoder(reading.converter.constData());
        if (decoder.isValid())
            decoded = decoder(text);
        if (!decoder.isValid() || decoder.hasError())
            decoded = DecodeWindows1252(text);
    }
    qsizetype marks = 0;
    while (marks < decoded.size() && decoded.at(marks) == QChar(0xFEFF))
        ++marks;
    return decoded.sliced(marks);
}

namespace {

// How much of a line an error shows, in characters: a line that long comes whole; of a longer one, the
// part around the error's column, with at most kExcerptBefore characters before it when the line goes
// on after.
constexpr qsizetype kExcerptLength = 90;
constexpr qsizetype kExcerptBefore = 60;
const QString kCutMark = QStringLiteral("...");

// Where in a line of the input its characters begin, for the encodings whose characters are known
// from their bytes, which are then never decoded but for the excerpt.
struct LineUnits {
    enum Kind { Utf8, Utf16LittleEndian, Utf16BigEndian, SingleByte };
    const char* data;
    qsizetype start;
    qsizetype end;
    Kind kind;

    char16_t UnitAt(qsizetype at) const {
        const auto low = uchar(data[at + (kind == Utf16BigEndian ? 1 : 0)]);
        const auto high = uchar(data[at + (kind == Utf16BigEndian ? 0 : 1)]);
        return char16_t(high << 8 | low);
    }
    // The start of the character after the one at `at`.
    qsizetype Next(qsizetype at) const {
        switch (kind) {
        case Utf8:
            for (++at; at < end && IsUtf8Continuation(uchar(data[at]));) ++at;
            return at;
        case SingleByte: return at + 1;
        default:
            at += 2;
            return at + 2 <= end && QChar::isHighSurrogate(UnitAt(at - 2)) && QChar::isLowSurrogate(UnitAt(at))
                       ? at + 2
                       : at;
        }
    }
    // The start of the character `count` characters after the one at `at`, or the line's end. The
    // column of an error at the end of a file on one line is millions of characters in.
    qsizetype Advance(qsizetype at, qsizetype count) const {
        if (kind == SingleByte)
            return std::min(at + count, end);
        if (kind == Utf8) {
            for (; at < end; ++at) {
                if (!IsUtf8Continuation(uchar(data[at])) && count-- == 0)
                    break;
            }
            return at;
        }
        for (; count > 0 && at < end; --count)
            at = Next(at);
        return at;
    }
    // The start of the character before the one at `at`.
    qsizetype Previous(qsizetype at) const {
        switch (kind) {
        case Utf8:
            for (--at; at > start && IsUtf8Continuation(uchar(data[at]));) --at;
            return at;
        case SingleByte: return at - 1;
        default:
            at -= 2;
            return at - 2 >= start && QChar::isLowSurrogate(UnitAt(at)) && QChar::isHighSurrogate(UnitAt(at - 2))
                       ? at - 2
                       : at;
        }
    }
};

// How many characters of `before` and `after` (the line's, either side of the column, as many of each
// as there are up to kExcerptLength) an excerpt shows.
std::pair<qsizetype, qsizetype> ExcerptSides(qsizetype before, qsizetype after) {
    const qsizetype shownBefore = std::min(before, std::max(kExcerptLength - after, kExcerptBefore));
    return {shownBefore, std::min(after, kExcerptLength - shownBefore)};
}

QString Excerpt(bool cutBefore, const QString& text, bool cutAfter) {
    return (cutBefore ? kCutMark : QString()) + text + (cutAfter ? kCutMark : QString());
}

QString ExcerptOfUnits(const LineUnits& line, qsizetype column, Utf16 form, const QByteArray& converter) {
    const qsizetype at = line.Advance(line.start, column - 1);
    qsizetype before = 0;
    for (qsizetype from = at; before < kExcerptLength && from > line.start; ++before)
        from = line.Previous(from);
    qsizetype after = 0;
    for (qsizetype to = at; after < kExcerptLength && to < line.end; ++after)
        to = line.Next(to);
    const auto [shownBefore, shownAfter] = ExcerptSides(before, after);
    qsizetype from = at;
    for (qsizetype n = 0; n < shownBefore; ++n)
        from = line.Previous(from);
    const qsizetype to = line.Advance(at, shownAfter);
    const QByteArray piece = QByteArray::fromRawData(line.data + from, to - from);
    return Excerpt(from > line.start, DecodeXmlBytes(piece, form, converter), to < line.end);
}

// Where the text's first `count` characters end, or its end; a pair of surrogates is one character,
// as it is one in the parser's column.
qsizetype AfterCharacters(QStringView text, qsizetype count) {
    qsizetype at = 0;
    for (; count > 0 && at < text.size(); --count)
        at += text.at(at).isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate() ? 2 : 1;
    return at;
}

qsizetype CharacterCount(QStringView text) {
    qsizetype pairs = 0;
    for (qsizetype at = 1; at < text.size(); ++at)
        pairs += text.at(at).isLowSurrogate() && text.at(at - 1).isHighSurrogate() ? 1 : 0;
    return text.size() - pairs;
}

QStringView FirstCharacters(QStringView text, qsizetype count) {
    return text.first(AfterCharacters(text, count));
}

// Where the text's last `count` characters begin, counted as AfterCharacters counts them.
QStringView LastCharacters(QStringView text, qsizetype count) {
    qsizetype at = text.size();
    for (; count > 0 && at > 0; --count)
        at -= at >= 2 && text.at(at - 1).isLowSurrogate() && text.at(at - 2).isHighSurrogate() ? 2 : 1;
    return text.sliced(at);
}

// For an encoding whose characters only a decoder tells apart: the line is decoded a piece at a
// time up to the excerpt's end, and only the excerpt is kept. Characters are counted as the
// parser counts them, a character beyond U+FFFF as one.
QString ExcerptDecoded(const QByteArray& bytes, qsizetype start, qsizetype end, qsizetype column,
                       const QByteArray& converter) {
    constexpr qsizetype kPiece = 64 * 1024;
    constexpr qsizetype kKept = kExcerptLength + 1;  // one more than an excerpt shows, to tell a cut
    QStringDecoder decoder(converter.constData());
    QString before;  // the last characters before the column
    QString after;   // up to kKept characters from the column on
    qsizetype seen = 0;
    qsizetype afterCount = 0;
    for (qsizetype at = start; at < end && afterCount < kKept; at += kPiece) {
        const QString piece = decoder(QByteArrayView(bytes).sliced(at, std::min(kPiece, end - at)));
        const qsizetype split = AfterCharacters(piece, std::max<qsizetype>(0, column - 1 - seen));
        const QStringView head = QStringView(piece).first(split);
        seen += CharacterCount(head);
        before += LastCharacters(head, kKept);
        if (before.size() > 4 * kKept)
            before = LastCharacters(before, kKept).toString();
        const QStringView taken = FirstCharacters(QStringView(piece).sliced(split), kKept - afterCount);
        after += taken;
        afterCount += CharacterCount(taken);
    }
    const QStringView kept = LastCharacters(before, kKept);
    const qsizetype beforeCount = CharacterCount(kept);
    const auto [shownBefore, shownAfter] =
        ExcerptSides(std::min(beforeCount, kExcerptLength), std::min(afterCount, kExcerptLength));
    return Excerpt(beforeCount > shownBefore,
                   LastCharacters(kept, shownBefore).toString() + FirstCharacters(after, shownAfter).toString(),
                   afterCount > shownAfter);
}

}  // namespace

QString SourceExcerpt(const QByteArray& bytes, int line, int column, const QByteArray& converter) {
    if (line < 1) return QString();
    // Only the bytes up to the line's end are looked at, and only the excerpt is decoded: a line
    // of megabytes (a whole file written on one line) costs no copy of itself.
    const Utf16 form = Utf16Form(bytes);
    const qsizetype unit = form == Utf16::None ? 1 : 2;
    qsizetype start = 0;
    for (int n = 1; n < line; ++n) {
        const qsizetype lineBreak = NextLineBreak(bytes, start, form);
        if (lineBreak < 0) return QString();
        start = lineBreak + unit;
    }
    qsizetype end = NextLineBreak(bytes, start, form);
    if (end < 0) end = bytes.size() - (bytes.size() - start) % unit;
    const char* const data = bytes.constData();
    // libxml2 counts the columns of the first line from after a byte order mark.
    if (line == 1) {
        if (form == Utf16::None && bytes.startsWith(kUtf8Bom))
            start = kUtf8Bom.size();
        else if (form != Utf16::None && HasUtf16Bom(bytes))
            start = 2;
    }
    if (end - start >= unit && data[form == Utf16::BigEndian ? end - 1 : end - unit] == '\r' &&
        (form == Utf16::None || data[form == Utf16::BigEndian ? end - 2 : end - 1] == 0))
        end -= unit;
    end = std::max(end, start);
    LineUnits units{data, start, end, LineUnits::Utf8};
    if (form == Utf16::LittleEndian)
        units.kind = LineUnits::Utf16LittleEndian;
    else if (form == Utf16::BigEndian)
        units.kind = LineUnits::Utf16BigEndian;
    else if (converter == "WINDOWS-1252" || (!converter.isEmpty() && !QStringDecoder(converter.constData()).isValid()))
        units.kind = LineUnits::SingleByte;  // read as Latin-1 when no decoder knows it
    else if (!converter.isEmpty() && converter.toUpper() != "UTF-8")
        return ExcerptDecoded(bytes, start, end, std::max(column, 1), converter);
    return ExcerptOfUnits(units, std::max(column, 1), form, converter);
}

}  // namespace qb::detail
