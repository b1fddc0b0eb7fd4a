/*
 * Tests shared text and colour helpers against fixed tables. File sizes are formatted with the
 * locale's separators in a pattern chosen per unit and magnitude, and only a set table of accented
 * letters is replaced by plain ones. Colour values are split into decimal channel texts, with
 * system colours resolved through the application palette. IPTC text is cleaned of line breaks,
 * with a Macintosh accent mapping only on request, and strings are cut at their first NUL.
 * FromBytes builds input by decoding raw bytes as Windows-1252, so values above 127 can be written
 * directly.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLocale>
#include <QPalette>

#include "core/shared_helpers.h"
#include "platform/colors/system_colors.h"
#include "platform/text/text_codec.h"
#include "support/test_support.h"

namespace qb {
namespace {

// ---- FormatFileSize ----------------------------------------------------------------------

struct SizeCase {
    // Signed 32-bit, so the table covers negatives and reaches the type's maximum, 2147483647.
    qint32 bytes;
    const char* text;
};

// Below 1024 the size is a grouped integer followed by "bytes". From 1024 up it is shown in a unit
// with two, one or no decimals as the whole number of units has one, two or three digits. Example:
// 10239 is 9.999 KB, one whole digit, so two decimals round it to "10.00 KB", while 10240 has two
// whole digits and gives "10.0 KB".
TEST(FormatFileSize, FollowsTheUnitTable) {
    const SizeCase cases[] = {
        {0, "0 bytes"},
        {1023, "1,023 bytes"},
        {-5, "-5 bytes"},
        {-2048, "-2,048 bytes"},
        {1024, "1.00 KB"},
        {1536, "1.50 KB"},
        {10239, "10.00 KB"},         // 9.999 KB rounds up; the pattern follows whole kilobytes
        {10240, "10.0 KB"},
        {10496, "10.3 KB"},          // 10.25: half rounds away from zero
        {102400, "100 KB"},
        {1023999, "1000 KB"},        // 999.999 KB: no thousands separator in a decimal pattern
        {1048575, "1.00 MB"},
        {1048576, "1.00 MB"},
        {10485760, "10.0 MB"},
        {104857600, "100 MB"},
        {1073741824, "1.00 GB"},
        {2147483647, "2.00 GB"},
    };
    for (const SizeCase& c : cases)
        EXPECT_EQ(FormatFileSize(c.bytes), QString::fromUtf8(c.text)) << c.bytes;
}

// The expected texts are built from the French locale's own group separator and decimal point
// rather than typed characters, so the test holds whichever space character that locale uses.
TEST(FormatFileSize, UsesTheUsersSeparators) {
    const QLocale french(QLocale::French, QLocale::France);
    const test::DefaultLocaleScope inFrench(french);
    const QString group = french.groupSeparator();
    const QString decimal = french.decimalPoint();
    EXPECT_EQ(FormatFileSize(1023), "1" + group + "023 bytes");
    EXPECT_EQ(FormatFileSize(1536), "1" + decimal + "50 KB");
}

// ---- RemoveAccents -----------------------------------------------------------------------

TEST(RemoveAccents, ReplacesTheTableLettersOnly) {
    // Each listed letter maps to the plain letter of its own case, while Å is not in the table and
    // survives next to a stripped ö.
    EXPECT_EQ(RemoveAccents(QStringLiteral("Été à Noël")), QStringLiteral("Ete a Noel"));
    EXPECT_EQ(RemoveAccents(QStringLiteral("Ångström")), QStringLiteral("Ångstrom"));
    EXPECT_EQ(RemoveAccents(QStringLiteral("àâäãçéèêëîïñôöõùûü")), QStringLiteral("aaaaceeeeiinooouuu"));
    EXPECT_EQ(RemoveAccents(QStringLiteral("ÄÂÁÇÉÊËÈÎÏÔÖÕÜÛÙ")), QStringLiteral("AAACEEEEIIOOOUUU"));
    // These acute and grave forms lie outside the table, so the whole string must come back
    // unchanged.
    const QString outside = QStringLiteral("áíóúÀÃÑÒÓÚ");
    EXPECT_EQ(RemoveAccents(outside), outside);
}

// ---- SplitColorRGB -----------------------------------------------------------------------

TEST(SplitColorRGB, WritesTheThreeBytesAsDecimalText) {
    // A value of 255 gives red 255 and the others 0, so red is the lowest byte of the value.
    QString red, green, blue;
    SplitColorRGB(255, red, green, blue);
    EXPECT_EQ(red, "255");
    EXPECT_EQ(green, "0");
    EXPECT_EQ(blue, "0");
    // RGB packs its three arguments so that they come back in the same order as red, green and
    // blue.
    SplitColorRGB(RGB(1, 20, 175), red, green, blue);
    EXPECT_EQ(red, "1");
    EXPECT_EQ(green, "20");
    EXPECT_EQ(blue, "175");
}

// A value of -1 writes nothing, so a caller sees whatever the strings held before the call.
TEST(SplitColorRGB, MinusOneLeavesTheTexts) {
    QString red = "r", green = "g", blue = "b";
    SplitColorRGB(-1, red, green, blue);
    EXPECT_EQ(red, "r");
    EXPECT_EQ(green, "g");
    EXPECT_EQ(blue, "b");
}

// A system colour value is not split as raw bytes; it is resolved to the palette's active button
// colour, so the expected channels are read from that same palette.
TEST(SplitColorRGB, ResolvesASystemColourThroughThePalette) {
    const QColor face = QGuiApplication::palette().color(QPalette::Active, QPalette::Button);
    QString red, green, blue;
    SplitColorRGB(SystemColorValue(15), red, green, blue);  // button face
    EXPECT_EQ(red, QString::number(face.red()));
    EXPECT_EQ(green, QString::number(face.green()));
    EXPECT_EQ(blue, QString::number(face.blue()));
}

// For plain RGB values the two conversions are inverses. System colour lookups with an unused or
// out-of-range index give black rather than failing, and index 8 is tied to the palette's active
// Text colour.
TEST(SystemColors, ValuesAndColoursConvertBothWays) {
    EXPECT_EQ(ColorFromValue(RGB(10, 20, 30)), QColor(10, 20, 30));
    EXPECT_EQ(ValueFromColor(QColor(10, 20, 30)), RGB(10, 20, 30));
    EXPECT_EQ(SystemColor(25), QColor(0, 0, 0));    // unused index
    EXPECT_EQ(SystemColor(4000), QColor(0, 0, 0));  // no such index
    EXPECT_EQ(ColorFromValue(SystemColorValue(8)),
              QGuiApplication::palette().color(QPalette::Active, QPalette::Text));
}

// ---- CleanIPTCText -----------------------------------------------------------------------

QString FromBytes(std::initializer_list<unsigned char> bytes) {
    // Each byte is appended as one char before decoding, so values above 127 reach the
    // Windows-1252 decoder exactly as given.
    QByteArray raw;
    for (unsigned char b : bytes)
        raw.append(static_cast<char>(b));
    return DecodeWindows1252(raw);
}

TEST(CleanIPTCText, LineBreaksAndTabsBecomeSlashes) {
    // CR LF counts as one break and gives one slash, but a lone CR, a lone LF and an LF CR pair
    // each count separately: "c\n\rd" gives "c//d".
    EXPECT_EQ(CleanIPTCText(QStringLiteral("a\r\nb\tc"), false), QStringLiteral("a/b/c"));
    EXPECT_EQ(CleanIPTCText(QStringLiteral("a\rb\nc\n\rd"), false), QStringLiteral("a/b/c//d"));
}

// With the flag false the same character passes through untouched, so the mapping depends only on
// the second argument.
TEST(CleanIPTCText, MacintoshAccentsOnlyWhenAsked) {
    const QString e142 = FromBytes({142});
    EXPECT_EQ(CleanIPTCText(e142, false), e142);
    EXPECT_EQ(CleanIPTCText(e142, true), QStringLiteral("é"));
    EXPECT_EQ(CleanIPTCText(FromBytes({'L', 'a', 141, 'a', 189, 213, 161}), true), QStringLiteral("Laça\"'°"));
}

TEST(CleanIPTCText, EachByteIsMappedOnceAsReceived) {
    // 142 gives é, whose own code is byte 233 (È in the table): the é must stay.
    EXPECT_EQ(CleanIPTCText(FromBytes({142, 233}), true), QStringLiteral("éÈ"));
}

TEST(CleanIPTCText, AcceptsTextDecodedByteForByte) {
    // The byte is given as its Latin-1 code point instead of going through Windows-1252, and it
    // still maps, so text decoded either way is accepted.
    EXPECT_EQ(CleanIPTCText(QString(QChar(142)), true), QStringLiteral("é"));
}

// ---- TrimAtNull --------------------------------------------------------------------------

TEST(TrimAtNull, CutsAtTheFirstNulAndKeepsAWholeValue) {
    // Trailing NUL padding is cut, a NUL in the middle drops everything after it, a leading NUL
    // gives an empty string, and a string without any NUL comes back whole.
    EXPECT_EQ(TrimAtNull(QStringLiteral("/home/ana") + QString(5, QChar(0))), QStringLiteral("/home/ana"));
    EXPECT_EQ(TrimAtNull(QStringLiteral("a") + QChar(0) + QStringLiteral("b")), QStringLiteral("a"));
    EXPECT_EQ(TrimAtNull(QString(QChar(0)) + QStringLiteral("x")), QString());
    EXPECT_EQ(TrimAtNull(QStringLiteral("/home/ana")), QStringLiteral("/home/ana"));
}

}  // namespace
}  // namespace qb
