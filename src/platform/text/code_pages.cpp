#include "platform/text/code_pages.h"

#include <iconv.h>

#include <array>
#include <cerrno>

#include "platform/text/text_codec.h"

namespace qb {

namespace {

constexpr int kWindows1252 = 1252;
const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

struct CharsetCodePage {
    int charset;
    int codePage;
};

// The character sets of Windows fonts, as RTF names them with \fcharset.
constexpr std::array<CharsetCodePage, 20> kCharsets{{
    {0, 0},        // ANSI: the document's code page
    {1, 0},        // default: the same
    {2, kWindows1252},  // symbol: read as it always was
    {77, 10000},   // Macintosh Roman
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

QByteArray IconvName(int codePage) {
    switch (codePage) {
    case 10000: return QByteArrayLiteral("MACINTOSH");
    case 20866: return QByteArrayLiteral("KOI8-R");
    case 21866: return QByteArrayLiteral("KOI8-U");
    case 65001: return QByteArrayLiteral("UTF-8");
    default: break;
    }
    if (codePage >= 28591 && codePage <= 28599) return "ISO-8859-" + QByteArray::number(codePage - 28590);
    return "CP" + QByteArray::number(codePage);
}

// Converts as much as iconv can; a byte it refuses becomes U+FFFD and the conversion goes on
// after it. The converter's own state (a pending base letter in 1258) is flushed at the end.
QByteArray ConvertToUtf8(iconv_t converter, const QByteArray& bytes) {
    static const QByteArray kReplacement("\xEF\xBF\xBD");
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    QByteArray out;
    out.reserve(bytes.size() * 3 + 16);
    std::array<char, 1024> buffer{};
    char* in = const_cast<char*>(bytes.constData());
    size_t inLeft = size_t(bytes.size());
    for (;;) {
        char* outPtr = buffer.data();
        size_t outLeft = buffer.size();
        const size_t result = inLeft > 0 ? iconv(converter, &in, &inLeft, &outPtr, &outLeft)
                                         : iconv(converter, nullptr, nullptr, &outPtr, &outLeft);
        const int error = result == size_t(-1) ? errno : 0;
        out.append(buffer.data(), qsizetype(outPtr - buffer.data()));
        if (error == E2BIG) continue;
        if (error == EILSEQ || error == EINVAL) {
            out.append(kReplacement);
            if (error == EINVAL) break;  // a sequence cut off by the end
            ++in;
            --inLeft;
            iconv(converter, nullptr, nullptr, nullptr, nullptr);
            continue;
        }
        if (inLeft == 0 && result != size_t(-1)) {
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

QString CodePageDecoder::Decode(int codePage, const QByteArray& bytes) {
    if (codePage == kWindows1252 || bytes.isEmpty()) return DecodeWindows1252(bytes);
    void* converter = Converter(codePage);
    if (converter == nullptr) return DecodeWindows1252(bytes);
    return QString::fromUtf8(ConvertToUtf8(static_cast<iconv_t>(converter), bytes));
}

int CodePageOfCharset(int charset) {
    for (const CharsetCodePage& entry : kCharsets) {
        if (entry.charset == charset) return entry.codePage;
    }
    return 0;
}

}  // namespace qb
