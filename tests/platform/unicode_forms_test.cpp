// Composed (NFC) comparison that still points into the text as written.

#include <gtest/gtest.h>

#include "platform/text/unicode_forms.h"
#include "story/print_qstring.h"
#include "support/growth_timing.h"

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
    // However many marks a letter carries, the one that composes with it is found, and the match
    // is the letter with all its marks.
    const QString underMarks = QStringLiteral("a") + QString(31, QChar(0x0316)) + QStringLiteral("\u0301");
    EXPECT_EQ(FindAllNfc(QStringLiteral("x ") + underMarks + QStringLiteral(" \u00e1"), QStringLiteral("\u00e1"),
                         Qt::CaseSensitive),
              QList<TextMatch>({{2, 33}, {36, 1}}));
    // A mark that stays apart is found alone and selects only itself.
    EXPECT_EQ(FindAllNfc(QStringLiteral("\"\u0301"), QStringLiteral("\""), Qt::CaseSensitive), QList<TextMatch>({{0, 1}}));
}

// Composing stretch by stretch gives what composing the whole text at once gives.
TEST(NfcText, ComposesAsTheWholeTextComposedAtOnce) {
    const QString texts[] = {
        QStringLiteral("Le conseil a vote\u0301 la re\u0301fection du pont \u00ab & \u00bb l\u2019e\u0301cole."),
        QStringLiteral("A\u030a \u212b \u2126 e\u0327\u0301 o\u0308\u0304 \u0958 \u0344 n\u0303"),
        QStringLiteral("\u1100\u1161\u11a8 \uac00\u11a8 \u0b47\u0b3e \u0dd9\u0dcf \u1025\u102e"),
        QString::fromUcs4(U"\U0001D15E \U0001D157\U0001D165 \U00010000\u0301"),
        QStringLiteral("\u0301 leading mark, then \u05d0\u05b8\u05bc Hebrew and \u0627\u0651\u064e Arabic"),
        // A letter under more marks than any stretch cut short would hold, the one that combines last.
        QStringLiteral("a") + QString(31, QChar(0x0316)) + QStringLiteral("\u0301 b") + QString(40, QChar(0x0301)),
        // Long runs of marks of classes in turn, some of them composed characters that decompose
        // into marks, some combining with their letter only once in order.
        QStringLiteral("o") + QStringLiteral("\u0301\u0323\u0344").repeated(30) + QStringLiteral("\u031b x"),
        QStringLiteral("\u1100\u1161") + QStringLiteral("\u0316\u0301").repeated(40) + QStringLiteral("\u11a8"),
    };
    for (const QString& text : texts) {
        const QString whole = text.normalized(QString::NormalizationForm_C);
        EXPECT_EQ(ToNfc(text), whole) << text.toStdString();
        EXPECT_EQ(NfcText(text).text(), whole) << text.toStdString();
    }
}

// A search over text written decomposed, or over a letter carrying a flood of marks of classes
// in turn (which the library would put in order one mark at a time), costs what its length costs:
// eight times the text, about eight times the time, not sixty-four.
TEST(FindAllNfc, TimeGrowsAsTheTextWhateverItsMarks) {
    const struct {
        const char* what;
        QString piece;
    } cases[] = {
        {"prose written decomposed", QStringLiteral("la re\u0301fection de l'e\u0301cole ")},
        {"one letter under marks of two classes", QStringLiteral("\u0301\u0316")},
    };
    for (const auto& c : cases) {
        const test::Growth growth = test::MeasureEightfold(
            [&](long long pieces) {
                const QString text = QStringLiteral("e") + c.piece.repeated(static_cast<qsizetype>(pieces));
                return test::QuickestMilliseconds(
                    [&] { FindAllNfc(text, QStringLiteral("\u00e9"), Qt::CaseSensitive); });
            },
            500);
        EXPECT_TRUE(test::GrowsLinearly(growth)) << c.what << ": " << growth;
    }
}

}  // namespace
}  // namespace qb
