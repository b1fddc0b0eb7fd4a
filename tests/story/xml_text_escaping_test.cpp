/*
 * Checks how story text is escaped for XML and unescaped again, and how a text is turned into
 * UTF-8. EncodeXMLText depends on the global gStoriesEncoding: with ISO-8859-1 a character stays
 * one character, and with UTF-8 each byte becomes one character. TearDown puts the encoding back
 * so the next test starts from ISO-8859-1.
 */
#include <gtest/gtest.h>

#include "core/configuration.h"
#include "story/xml_text_escaping.h"

namespace qb {
namespace {

class XmlTextEscaping : public ::testing::Test {
protected:
    void TearDown() override { gStoriesEncoding = QStringLiteral("ISO-8859-1"); }
};

// Builds a text with one character per given code, so each expected byte of the UTF-8 tests is
// written as a number.
QString Bytes(std::initializer_list<int> bytes) {
    QString text;
    for (int b : bytes)
        text += QChar(b);
    return text;
}

TEST_F(XmlTextEscaping, EncodesTheFiveCharactersAmpersandFirst) {
    gStoriesEncoding = QStringLiteral("ISO-8859-1");
    // The < becomes &lt; and stays so: were & replaced after <, the & of that &lt; would become
    // &amp;lt;.
    EXPECT_EQ(EncodeXMLText(QStringLiteral("a & b < c")), QStringLiteral("a &amp; b &lt; c"));
    EXPECT_EQ(EncodeXMLText(QStringLiteral("&lt;")), QStringLiteral("&amp;lt;"));
    EXPECT_EQ(EncodeXMLText(QStringLiteral("\"Quote\" l'eau >")), QStringLiteral("&quot;Quote&quot; l&apos;eau &gt;"));
    // Under ISO-8859-1 "été" stays three characters, unescaped.
    EXPECT_EQ(EncodeXMLText(QStringLiteral("été")), QStringLiteral("été"));
    EXPECT_EQ(EncodeXMLText(QString()), QString());
}

TEST_F(XmlTextEscaping, InUtf8StoriesTextsBecomeOneCharacterPerByte) {
    gStoriesEncoding = QStringLiteral("UTF-8");
    // Each é gives two characters (C3, A9), so "été" gives five.
    EXPECT_EQ(EncodeXMLText(QStringLiteral("été")), Bytes({0xC3, 0xA9, 0x74, 0xC3, 0xA9}));
    EXPECT_EQ(EncodeXMLText(QStringLiteral("€ & x")), Bytes({0xE2, 0x82, 0xAC, ' ', '&', 'a', 'm', 'p', ';', ' ', 'x'}));
    // A character beyond the Basic Multilingual Plane is one four-byte sequence.
    EXPECT_EQ(EncodeXMLText(QString::fromUcs4(U"\U0001F600")), Bytes({0xF0, 0x9F, 0x98, 0x80}));
    EXPECT_EQ(EncodeXMLText(QString()), QString());
}

TEST_F(XmlTextEscaping, EncodeUtf8CountsBytesAndLeavesTheArrayAloneForAnEmptyText) {
    QByteArray bytes("untouched");
    // An empty text gives 0 bytes, and the array keeps its content.
    EXPECT_EQ(EncodeUTF8(QString(), bytes), 0);
    EXPECT_EQ(bytes, QByteArray("untouched"));
    // 1 + 2 + 3 bytes for a, é and €. The array then holds only these six bytes, so its old
    // content is replaced, not added to.
    EXPECT_EQ(EncodeUTF8(QStringLiteral("aé€"), bytes), 6);
    EXPECT_EQ(bytes, QByteArray("a\xC3\xA9\xE2\x82\xAC"));
}

TEST_F(XmlTextEscaping, DecodesTheFiveEscapesAmpersandLast) {
    // &amp; is decoded last, so "&amp;lt;" gives "&lt;" and not "<".
    EXPECT_EQ(DecodeXMLText(QStringLiteral("&amp;lt;")), QStringLiteral("&lt;"));
    EXPECT_EQ(DecodeXMLText(QStringLiteral("&quot;a&quot; &apos;b&apos; &lt;c&gt;")), QStringLiteral("\"a\" 'b' <c>"));
    // A numeric character reference is not one of the five escapes, so it stays as written.
    EXPECT_EQ(DecodeXMLText(QStringLiteral("&#160;")), QStringLiteral("&#160;"));
}

}  // namespace
}  // namespace qb
