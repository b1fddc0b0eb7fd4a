#include <gtest/gtest.h>

#include "platform/text/code_pages.h"

namespace qb {
namespace {

// Bytes the converter cannot read become one U+FFFD each, and the text around them stays whole:
// past the end of the input nothing is read, and a pair cut by the converter's window of the
// input is still read as one character.
TEST(CodePageDecoder, UnreadableBytesCostOnlyThemselves) {
    const QString a4095(4095, u'a');
    const QString fffd(1, QChar(0xFFFD));
    struct Case {
        const char* name;
        int codePage;
        QByteArray bytes;
        QString text;
        bool clean;
    };
    const Case cases[] = {
        {"a Korean pair the converter has no character for, last", 949, "\xa2\xe8", fffd, false},
        {"the same pair before text", 949, "\xa2\xe8" "abc", fffd + "abc", false},
        {"the same pair before an unreadable byte", 949, "x\xa2\xe8\x80" "abc", "x" + fffd + "abc", false},
        {"a Korean pair between syllables", 949, "\xb0\xa1\xa2\xe8\xb0\xa1", QString::fromUtf16(u"\uac00") + fffd + QString::fromUtf16(u"\uac00"), false},
        {"a lone lead byte before a space", 932, "\x82 x", fffd + " x", false},
        {"a lead byte cut off by the end", 932, "x\x82", "x" + fffd, false},
        {"a pair across the converter's window", 932, a4095.toLatin1() + "\x82\xa0" "b", a4095 + QString::fromUtf16(u"\u3042b"), true},
        {"a hundred thousand lone lead bytes", 932, QByteArray("\x82 ").repeated(100000),
         QString(fffd + " ").repeated(100000), false},
    };
    CodePageDecoder decoder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool clean = true;
        EXPECT_EQ(decoder.Decode(c.codePage, c.bytes, &clean), c.text);
        EXPECT_EQ(clean, c.clean);
    }
}

}  // namespace
}  // namespace qb
