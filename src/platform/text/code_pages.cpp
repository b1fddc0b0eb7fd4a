#include "platform/text/code_pages.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "platform/text/double_byte.h"
#include "platform/text/mac_code_page_tables.h"
#include "platform/text/text_codec.h"

namespace qb {

namespace {

constexpr int kWindows1252 = 1252;
constexpr int kMacJapanese = 10001;
constexpr int kShiftJis = 932;
const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

struct CharsetCodePage {
    int charset;
    int codePage;
};

// The character sets of Windows and Macintosh fonts, as RTF names them with \fcharset.
constexpr std::array<CharsetCodePage, 32> kCharsets{{
    {0, 0},        // ANSI: the document's code page
    {1, 0},        // default: the same
    {2, kWindows1252},  // symbol: read as it always was
    {77, 10000},   // Macintosh Roman
    {78, kMacJapanese},
    {79, 10003},   // Mac Korean
    {80, 10008},   // Mac Simplified Chinese
    {81, 10002},   // Mac Traditional Chinese
    {82, 1361},    // Mac Johab
    {83, 10005},   // Mac Hebrew
    {84, 10004},   // Mac Arabic
    {85, 10006},   // Mac Greek
    {86, 10081},   // Mac Turkish
    {87, 10021},   // Mac Thai
    {88, 10029},   // Mac Central European
    {89, 10007},   // Mac Cyrillic
    {128, 932},    // Shift-JIS
    {129, 949},    // Hangul
    {130, 1361},   // Johab
    {134, 936},    // GB2312
    {136, 950},    // Big5
    {161, 1253},   // Greek
    {162, 1254},   // Turkish
    {163, 1258},   // Vietnamese
    {177, 1255},   // Hebrew
    {178, 1256},   // Arabic
    {186, 1257},   // Baltic
    {204, 1251},   // Cyrillic
    {222, 874},    // Thai
    {238, 1250},   // Central European
    {254, 437},    // PC 437
    {255, 850},    // OEM
}};

// The Macintosh code pages by the names the C library knows them under. The double-byte ones
// are the standards they extend; Mac Hebrew and Mac Thai, which it lacks, are read through the
// Windows code pages that share their letters.
QByteArray IconvName(int codePage) {
    switch (codePage) {
    case 10000: return QByteArrayLiteral("MACINTOSH");
    case 10002: return QByteArrayLiteral("CP950");
    case 10003: return QByteArrayLiteral("CP949");
    case 10005: return QByteArrayLiteral("CP1255");
    case 10007: return QByteArrayLiteral("MAC-CYRILLIC");
    case 10008: return QByteArrayLiteral("CP936");
    case 10017: return QByteArrayLiteral("MACUKRAINIAN");
    case 10021: return QByteArrayLiteral("CP874");
    case 10029: return QByteArrayLiteral("MAC-CENTRALEUROPE");
    case 10079: return QByteArrayLiteral("MAC-IS");
    case 20866: return QByteArrayLiteral("KOI8-R");
    case 21866: return QByteArrayLiteral("KOI8-U");
    case 65001: return QByteArrayLiteral("UTF-8");
    default: break;
    }
    if (codePage >= 28591 && codePage <= 28599) return "ISO-8859-" + QByteArray::number(codePage - 28590);
    return "CP" + QByteArray::number(codePage);
}

const MacCodePageTable* MacTable(int codePage) {
    for (const MacCodePageTable& table : kMacCodePageTables) {
        if (table.codePage == codePage) return &table;
    }
    return nullptr;
}

QString DecodeWithTable(const MacCodePageTable& table, const QByteArray& bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes.at(i));
        text[i] = QChar(byte < 0x80 ? char16_t(byte) : table.upperHalf[byte - 0x80]);
    }
    return text;
}

// Mac Japanese is Shift-JIS with five single bytes of its own, which are never a lead byte and
// stand alone wherever a lead byte does not claim them.
char16_t MacJapaneseSingleByte(unsigned char byte) {
    switch (byte) {
    case 0x80: return u'\\';
    case 0xA0: return 0x00A0;
    case 0xFD: return 0x00A9;
    case 0xFE: return 0x2122;
    case 0xFF: return 0x2026;
    default: return 0;
    }
}

// Converts as much as iconv can; a byte it refuses becomes U+FFFD and the conversion goes on
// after it. The converter's own state (a pending base letter in 1258) is flushed at the end.
QByteArray ConvertToUtf8(iconv_t converter, const QByteArray& bytes, bool* clean) {
    static const QByteArray kReplacement("\xEF\xBF\xBD");
    // Each call is given a window of the input, not all that is left: text full of bytes the code
    // page cannot read calls once for each of them, and a call may look over all it is given.
    constexpr size_t kWindow = 4096;
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    QByteArray out;
    out.reserve(bytes.size() * 3 + 16);
    std::array<char, 1024> buffer{};
    char* in = const_cast<char*>(bytes.constData());
    size_t inLeft = size_t(bytes.size());
    const char* failedAt = nullptr;
    for (;;) {
        char* outPtr = buffer.data();
        size_t outLeft = buffer.size();
        const size_t window = std::min(inLeft, kWindow);
        size_t windowLeft = window;
        const size_t result = inLeft > 0 ? iconv(converter, &in, &windowLeft, &outPtr, &outLeft)
                                         : iconv(converter, nullptr, nullptr, &outPtr, &outLeft);
        const int error = result == size_t(-1) ? errno : 0;
        inLeft -= window - windowLeft;
        out.append(buffer.data(), qsizetype(outPtr - buffer.data()));
        if (error == E2BIG) continue;
        // A sequence cut off by the window's end goes on in the next window.
        if (error == EINVAL && inLeft > windowLeft) continue;
        // Where a converter stops on a sequence it cannot read, the sequence mostly begins; glibc's
        // Korean one stops past some pairs it has no character for instead. The replacement goes
        // in where it stops, and a byte is passed over only where it stops there a second time,
        // so that the byte after such a pair is read and the end of the input never passed.
        if (error == EILSEQ && in == failedAt) {
            ++in;
            --inLeft;
            iconv(converter, nullptr, nullptr, nullptr, nullptr);
            continue;
        }
        if (error == EILSEQ || error == EINVAL) {
            out.append(kReplacement);
            if (clean) *clean = false;
            if (error == EINVAL) break;  // a sequence cut off by the end
            failedAt = in;
            iconv(converter, nullptr, nullptr, nullptr, nullptr);
            continue;
        }
        if (inLeft > 0) continue;  // the next window
        if (result != size_t(-1)) {
            if (in == nullptr) break;
            in = nullptr;  // one more round flushes the state
            continue;
        }
        break;
    }
    return out;
}

}  // namespace

CodePageDecoder::~CodePageDecoder() {
    for (const auto& [codePage, converter] : converters_) {
        if (converter != nullptr) iconv_close(static_cast<iconv_t>(converter));
    }
}

void* CodePageDecoder::Converter(int codePage) {
    const auto found = converters_.find(codePage);
    if (found != converters_.end()) return found->second;
    const iconv_t converter = iconv_open("UTF-8", IconvName(codePage).constData());
    void* held = converter == kNoConverter ? nullptr : static_cast<void*>(converter);
    converters_.emplace(codePage, held);
    return held;
}

QString CodePageDecoder::Decode(int codePage, const QByteArray& bytes, bool* clean) {
    if (codePage == kWindows1252 || bytes.isEmpty()) return DecodeWindows1252(bytes);
    if (const MacCodePageTable* table = MacTable(codePage)) return DecodeWithTable(*table, bytes);
    if (codePage == kMacJapanese) return DecodeMacJapanese(bytes, clean);
    return DecodeWithConverter(codePage, bytes, clean);
}

QString CodePageDecoder::DecodeWithConverter(int codePage, const QByteArray& bytes, bool* clean) {
    if (bytes.isEmpty()) return QString();
    void* converter = Converter(codePage);
    if (converter == nullptr) return DecodeWindows1252(bytes);
    return QString::fromUtf8(ConvertToUtf8(static_cast<iconv_t>(converter), bytes, clean));
}

QString CodePageDecoder::DecodeMacJapanese(const QByteArray& bytes, bool* clean) {
    const DoubleByteBytes& shiftJis = *DoubleByteBytesOf(kShiftJis);
    QString text;
    qsizetype from = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes.at(i));
        if (shiftJis.IsLead(byte)) {
            ++i;  // its trail byte
            continue;
        }
        if (const char16_t single = MacJapaneseSingleByte(byte)) {
            text += DecodeWithConverter(kShiftJis, bytes.mid(from, i - from), clean);
            text += QChar(single);
            from = i + 1;
        }
    }
    return text + DecodeWithConverter(kShiftJis, bytes.mid(from), clean);
}

int CodePageOfCharset(int charset) {
    for (const CharsetCodePage& entry : kCharsets) {
        if (entry.charset == charset) return entry.codePage;
    }
    return 0;
}

}  // namespace qb
