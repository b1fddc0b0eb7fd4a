/*
 * Formats byte counts, strips accents, splits colour values and cleans or shortens texts for
 * display, with no state shared between calls. Two character tables, one for accents and one for
 * Mac Roman bytes, are built once on first use as function statics. ReplaceEach applies either
 * table one character at a time. File sizes take their unit from an ordered step table.
 */
#include "core/shared_helpers.h"

#include <algorithm>

#include "platform/colors/system_colors.h"
#include "platform/text/text_codec.h"
#include "platform/vb/vb_convert.h"

#include <QHash>
#include <QLocale>

#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace qb {
namespace {

// ---- FormatFileSize ----------------------------------------------------------------------

struct FileSizeStep {
    // The steps are tried in order, and the first whose limit exceeds the whole kilobytes is used.
    qint32 kilobytesBelow;  // the step applies while whole kilobytes stay below this
    double divisor;         // bytes per unit shown
    int decimals;
    const char* suffix;
};

constexpr double kKB = 1024.0;
constexpr double kMB = 1024.0 * 1024.0;
constexpr double kGB = 1024.0 * 1024.0 * 1024.0;

// With 1536 bytes, 1 KB is below 10, so 1536 / 1024 = 1.5 gives "1.50 KB". With 10,485,760 bytes,
// 10240 KB is first below 100000, so the value 10 gives "10.0 MB".
constexpr std::array<FileSizeStep, 7> kFileSizeSteps{{
    {10, kKB, 2, " KB"},
    {100, kKB, 1, " KB"},
    {1000, kKB, 0, " KB"},
    {10000, kMB, 2, " MB"},
    {100000, kMB, 1, " MB"},
    {1000000, kMB, 0, " MB"},
    {std::numeric_limits<qint32>::max(), kGB, 2, " GB"},
}};

// Rounds half away from zero at the digits shown, as number formats do. value × 10^decimals is
// exact here: the value is a byte count over a power of two.
QString FormatDecimal(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    // The value is rounded here, before formatting, so the half-away-from-zero rule decides the
    // last digit shown.
    const double rounded = std::round(value * scale) / scale;
    QLocale locale;
    // Thousands separators appear only in the plain bytes form; the unit forms never group their
    // digits.
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale.toString(rounded, 'f', decimals);
}

// ---- RemoveAccents -----------------------------------------------------------------------

const QHash<QChar, QChar>& AccentTable() {
    // The static is initialised once, on the first call, and later calls reuse the same table.
    static const QHash<QChar, QChar> table = [] {
        const std::array<std::pair<const char16_t*, char16_t>, 13> rows{{
            {u"àâäã", u'a'},
            {u"ç", u'c'},
            {u"éèêë", u'e'},
            {u"îï", u'i'},
            {u"ñ", u'n'},
            {u"ôöõ", u'o'},
            {u"ùûü", u'u'},
            {u"ÄÂÁ", u'A'},
            {u"Ç", u'C'},
            {u"ÉÊËÈ", u'E'},
            {u"ÎÏ", u'I'},
            {u"ÔÖÕ", u'O'},
            {u"ÜÛÙ", u'U'},
        }};
        QHash<QChar, QChar> result;
        // Every letter in a row's string maps to that row's plain letter, so à, â, ä and ã all map
        // to 'a'.
        for (const auto& [letters, plain] : rows)
            for (const char16_t* c = letters; *c; ++c)
                result.insert(QChar(*c), QChar(plain));
        return result;
    }();
    return table;
}

// The result is a copy with the same length; characters missing from the table stay unchanged.
QString ReplaceEach(const QString& text, const QHash<QChar, QChar>& table) {
    QString result = text;
    for (QChar& c : result) {
        const auto it = table.constFind(c);
        if (it != table.constEnd())
            c = *it;
    }
    return result;
}

// ---- CleanIPTCText -----------------------------------------------------------------------

// Byte of the IPTC record → the Windows character for what a Macintosh meant by it.
constexpr std::array<std::pair<unsigned char, char16_t>, 37> kMacRomanBytes{{
    {128, u'Ä'}, {131, u'É'}, {133, u'Ö'}, {134, u'Ü'}, {136, u'à'}, {137, u'â'}, {138, u'ä'},
    {139, u'ã'}, {141, u'ç'}, {142, u'é'}, {143, u'è'}, {144, u'ê'}, {145, u'ë'}, {148, u'î'},
    {149, u'ï'}, {150, u'ñ'}, {153, u'ô'}, {154, u'ö'}, {155, u'õ'}, {157, u'ù'}, {158, u'û'},
    {159, u'ü'}, {161, u'°'}, {189, u'"'}, {199, u'«'}, {200, u'»'}, {213, u'\''}, {229, u'Â'},
    {230, u'Ê'}, {231, u'Á'}, {232, u'Ë'}, {233, u'È'}, {235, u'Î'}, {236, u'Ï'}, {239, u'Ô'},
    {243, u'Û'}, {244, u'Ù'},
}};

// Keyed by the character each byte decodes to in Windows-1252, and also by the character equal
// to the byte value, so a text decoded byte for byte (Latin-1) is mapped the same way.
const QHash<QChar, QChar>& MacRomanTable() {
    static const QHash<QChar, QChar> table = [] {
        QHash<QChar, QChar> result;
        for (const auto& [byte, windows] : kMacRomanBytes) {
            result.insert(QChar(char16_t(byte)), QChar(windows));
            // Where Windows-1252 gives no single character for the byte, only the key equal to the
            // byte value is added.
            const QString decoded = DecodeWindows1252(QByteArray(1, static_cast<char>(byte)));
            if (decoded.size() == 1)
                result.insert(decoded.at(0), QChar(windows));
        }
        return result;
    }();
    return table;
}

}  // namespace

QString FormatFileSize(qint32 bytes) {
    // Values below 1024 are shown as whole bytes with the locale's grouping, and negative values
    // also land here.
    if (bytes < 1024)
        return QLocale().toString(bytes) + QStringLiteral(" bytes");
    // Integer division truncates, so 10239 bytes is 9 KB and takes the two-decimal step; 9.999
    // then rounds to "10.00 KB".
    const qint32 kilobytes = bytes / 1024;
    const FileSizeStep* step = &kFileSizeSteps.back();
    for (const FileSizeStep& candidate : kFileSizeSteps) {
        if (kilobytes < candidate.kilobytesBelow) {
            step = &candidate;
            break;
        }
    }
    return FormatDecimal(bytes / step->divisor, step->decimals) + QLatin1String(step->suffix);
}

QString RemoveAccents(const QString& text) {
    return ReplaceEach(text, AccentTable());
}

void SplitColorRGB(qint32 colour, QString& red, QString& green, QString& blue) {
    // Returning early leaves the caller's three texts untouched.
    if (colour == -1)
        return;
    const qint32 value = IsSystemColorValue(colour) ? ValueFromColor(ColorFromValue(colour)) : colour;
    // Red is the low byte and blue the third byte, so 0xFF0000 gives red "0", green "0" and blue
    // "255".
    red = QString::number(value & 0xFF);
    green = QString::number((value >> 8) & 0xFF);
    blue = QString::number((value >> 16) & 0xFF);
}

QString CleanIPTCText(const QString& text, bool macintoshAccents) {
    QString result = text;
    // The pair is replaced first so that CR LF becomes one "/" instead of "//".
    result.replace(QStringLiteral("\r\n"), QStringLiteral("/"));
    for (const QChar breakOrTab : {QChar(u'\r'), QChar(u'\n'), QChar(u'\t')})
        result.replace(breakOrTab, QChar(u'/'));
    if (macintoshAccents)
        result = ReplaceEach(result, MacRomanTable());
    return result;
}

QString TrimAtNull(const QString& value) {
    const qsizetype nul = value.indexOf(QChar(u'\0'));
    return nul < 0 ? value : value.left(nul);
}

QString TrimBlanks(const QString& text) {
    return Trim(text);
}

QString ShortenForDisplay(const QString& text, int maximum) {
    QString line = text;
    // "\r\n" is listed before the single characters so each break yields one blank.
    for (const QString& breaker : {QStringLiteral("\\n"), QStringLiteral("\r\n"), QStringLiteral("\r"),
                                   QStringLiteral("\n"), QStringLiteral("\t")})
        line.replace(breaker, QStringLiteral(" "));
    for (QChar& c : line) {
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    }
    if (line.size() <= maximum)
        return Trim(line);
    // A negative maximum acts as 0 and yields just " [...]". With "hello world again" and a
    // maximum of 8, the cut "hello wo" ends at the blank after index 5, giving "hello [...]". A
    // cut without any blank is kept whole.
    QString cut = line.left(std::max(maximum, 0));
    const qsizetype blank = cut.lastIndexOf(QLatin1Char(' '));
    if (blank >= 0)
        cut.truncate(blank);
    return cut + QStringLiteral(" [...]");
}


}  // namespace qb
