// Composed (NFC) comparison that still points into the text as written.

#include <gtest/gtest.h>

#include "platform/text/unicode_forms.h"

namespace qb {
namespace {

TEST(NfcText, EachComposedCharacterKnowsTheWrittenOnesItStandsFor) {
    const struct {
        const char* what;
        QString written;
        QString composed;
        int from, to;                    // a composed range
        int writtenStart, writtenEnd;    // what it stands for
    } cases[] = {
        {"composed already", QStringLiteral("Montr\u00e9al"), QStringLiteral("Montr\u00e9al"), 5, 6, 5, 6},
        {"a combining accent", QStringLiteral("Montre\u0301al"), QStringLiteral("Montr\u00e9al"), 5, 6, 5, 7},
        {"after the accent", QStringLiteral("Montre\u0301al"), QStringLiteral("Montr\u00e9al"), 6, 8, 7, 9},
        {"two accents reordered", QStringLiteral("xe\u0301\u0327y"), QStringLiteral("x\u0229\u0301y"), 1, 3, 1, 4},
        {"Hangul jamo", QStringLiteral("a\u1100\u1161b"), QStringLiteral("a\uac00b"), 1, 2, 1, 3},
        {"a character outside the BMP that decomposes",
         QString::fromUcs4(U"a\U0001D15E"), QString::fromUcs4(U"a\U0001D157\U0001D165"), 1, 3, 1, 3},
        {"an empty range", QStringLiteral("e\u0301x"), QStringLiteral("\u00e9x"), 1, 1, 2, 2},
    };
    for (const auto& c : cases) {
        const NfcText text(c.written);
        EXPECT_EQ(text.text(), c.composed) << c.what;
        EXPECT_EQ(text.WrittenStart(c.from), c.writtenStart) << c.what;
        EXPECT_EQ(text.WrittenEnd(c.to), c.writtenEnd) << c.what;
    }
    EXPECT_EQ(ToNfc(QStringLiteral("Montre\u0301al")), QStringLiteral("Montr\u00e9al"));
}

TEST(FindAllNfc, EitherFormFindsTheOtherAndTheMatchCoversWhatIsWritten) {
    const QString text = QStringLiteral("Montre\u0301al, MONTR\u00c9AL, montreal");
    EXPECT_EQ(FindAllNfc(text, QStringLiteral("montr\u00e9al"), Qt::CaseInsensitive),
              QList<TextMatch>({{0, 9}, {11, 8}}));
    EXPECT_EQ(FindAllNfc(text, QStringLiteral("MONTRE\u0301AL"), Qt::CaseSensitive), QList<TextMatch>({{11, 8}}));
    // An accented letter is no plain one, and a letter alone does not match half of a composed one.
    EXPECT_EQ(FindAllNfc(text, QStringLiteral("montreal"), Qt::CaseInsensitive), QList<TextMatch>({{21, 8}}));
    EXPECT_TRUE(FindAllNfc(text, QStringLiteral("Montre"), Qt::CaseSensitive).isEmpty());
    EXPECT_TRUE(FindAllNfc(text, QString(), Qt::CaseSensitive).isEmpty());
    // A mark that stays apart is found alone and selects only itself.
    EXPECT_EQ(FindAllNfc(QStringLiteral("\"\u0301"), QStringLiteral("\""), Qt::CaseSensitive), QList<TextMatch>({{0, 1}}));
}

}  // namespace
}  // namespace qb
