/*
 * Tests three text codecs. Windows-1252 conversion reports through an ok flag any character the
 * code page lacks. UTF-8 conversion turns lone surrogates and malformed bytes into U+FFFD. An
 * ISO-8859-1 XML writer emits a decimal character reference for every character that cannot stand
 * as a single byte.
 */
#include <gtest/gtest.h>

#include "platform/text/text_codec.h"

namespace qb {
namespace {

// All 256 byte values in ascending order, so one call covers the entire code page.
QByteArray AllBytes() {
    QByteArray bytes;
    for (int b = 0; b < 256; ++b) bytes.append(char(b));
    return bytes;
}

TEST(Windows1252, DecodesTheHighControlBlockAsTheCodePageDoes) {
    // The length is passed explicitly so the QByteArray holds exactly these eight bytes.
    const QString text = DecodeWindows1252(QByteArray("\x80\x8A\x91\x92\x96\x9F\xE9\xA0", 8));
    EXPECT_EQ(text, QString::fromUtf16(u"€Š‘’–Ÿé\u00A0"));
}

TEST(Windows1252, EveryByteSurvivesADecodeAndEncode) {
    bool ok = false;
    // Decoding then encoding gives back every byte and leaves ok true, so the decoding loses
    // nothing.
    EXPECT_EQ(EncodeWindows1252(DecodeWindows1252(AllBytes()), &ok), AllBytes());
    EXPECT_TRUE(ok);
    // The five unassigned bytes keep their own value.
    EXPECT_EQ(DecodeWindows1252(QByteArray("\x81\x8D\x8F\x90\x9D", 5)),
              QString::fromUtf16(u"\u0081\u008D\u008F\u0090\u009D"));
}

TEST(Windows1252, UTF8BytesSpellTheDecodedCharacters) {
    EXPECT_EQ(Windows1252ToUtf8(AllBytes()), DecodeWindows1252(AllBytes()).toUtf8());
    EXPECT_EQ(Windows1252ToUtf8(QByteArray()), QByteArray());
    // The first 128 bytes are ASCII and come through untouched.
    EXPECT_EQ(Windows1252ToUtf8(AllBytes().left(0x80)), AllBytes().left(0x80));  // ASCII stays as it is
    EXPECT_EQ(Windows1252ToUtf8("plain \x80"), QByteArray("plain \xE2\x82\xAC"));  // one high byte is enough
}

TEST(Windows1252, CharactersOutsideTheCodePageBecomeOneQuestionMarkEach) {
    // ok starts out true, so the false read afterwards must have been set by the encoder.
    bool ok = true;
    // U+0080 is a C1 control, not the euro sign; the emoji is one character of two UTF-16 units.
    EXPECT_EQ(EncodeWindows1252(QString::fromUtf16(u"a\u0080b\u0152c\U0001F600d"), &ok), QByteArray("a?b\x8C" "c?d"));
    EXPECT_FALSE(ok);
    EXPECT_TRUE(IsWindows1252(QChar(0x20AC)));
    EXPECT_FALSE(IsWindows1252(QChar(0x0100)));
}

TEST(Utf8, CharactersOutsideTheBmpAreOneFourByteSequence) {
    const QString text = QString::fromUtf16(u"é\U0001D11E€");
    // The character outside the BMP comes out as one four-byte sequence, not as two encoded
    // surrogate halves.
    EXPECT_EQ(EncodeUtf8(text), QByteArray("\xC3\xA9\xF0\x9D\x84\x9E\xE2\x82\xAC"));
    EXPECT_EQ(DecodeUtf8(EncodeUtf8(text)), text);
}

TEST(Utf8, LoneSurrogatesAndBadBytesBecomeReplacementCharacters) {
    // A lone high surrogate is encoded as the replacement character's three bytes, EF BF BD.
    EXPECT_EQ(EncodeUtf8(QString(QChar(0xD800)) + u'a'), QByteArray("\xEF\xBF\xBD" "a"));
    struct Case {
        QByteArray bytes;
        QString text;
    } cases[] = {
        {QByteArray("a\xFF" "b"), QString::fromUtf16(u"a\uFFFDb")},
        {QByteArray("\xC0\xAF"), QString::fromUtf16(u"\uFFFD\uFFFD")},             // overlong "/"
        {QByteArray("\xE2\x82"), QString::fromUtf16(u"\uFFFD\uFFFD")},             // cut sequence
        {QByteArray("\xED\xA0\x80" "x"), QString::fromUtf16(u"\uFFFDx")},          // lone high surrogate
        {QByteArray("\xED\xB4\x9E"), QString::fromUtf16(u"\uFFFD")},               // lone low surrogate
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecodeUtf8(c.bytes), c.text) << c.bytes.toHex().constData();
    }
}

TEST(Utf8, TwoThreeByteSurrogateGroupsReadAsOneCharacter) {
    // A surrogate pair written as two three-byte groups is joined back into the single character
    // U+1D11E.
    EXPECT_EQ(DecodeUtf8(QByteArray("\xED\xA0\xB4\xED\xB4\x9E")), QString::fromUtf16(u"\U0001D11E"));
}

// What every XML parser reads alike in a file declared ISO-8859-1.
TEST(Latin1Xml, OnlyLatin1BytesStandAsBytes) {
    // Each pair holds a code point and the bytes the writer must append for it. Code points up to
    // U+007F and from U+00A0 to U+00FF stand as bytes, while the C1 block and everything above
    // U+00FF become references.
    const std::pair<char32_t, QByteArray> cases[] = {
        {U'a', "a"},           {0x7F, "\x7F"},         {0xA0, "\xA0"},         {U'é', "\xE9"},
        {0xFF, "\xFF"},        {U'€', "&#8364;"},      {U'’', "&#8217;"},      {U'œ', "&#339;"},
        {0x81, "&#129;"},      {U'Ω', "&#937;"},       {0x1F600, "&#128512;"},
    };
    for (const auto& [code, expected] : cases) {
        QByteArray bytes;
        AppendLatin1XmlCharacter(bytes, code);
        EXPECT_EQ(bytes, expected) << quint32(code);
    }
}

}  // namespace
}  // namespace qb
