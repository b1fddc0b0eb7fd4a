#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTextDocument>

#include "platform/richtext/box_positions.h"
#include "platform/richtext/composed_find.h"
#include "platform/richtext/rich_text_box.h"

namespace qb {
namespace {

// ---- Positions: a paragraph break is CR LF in the box, one separator in the document ----

class BoxPositions : public ::testing::TestWithParam<const char*> {};

// Every box position and every range of the text is checked against Text(), so breaks at the
// start, in the middle, at the end and one after another all map exactly.
TEST_P(BoxPositions, AgreeWithTheTextEverywhere) {
    RichTextBox box;
    box.SetText(QString::fromUtf8(GetParam()));
    const QString text = box.Text();
    const QTextDocument& document = *box.document();
    ASSERT_EQ(BoxLength(document), text.size());
    for (int p = 0; p <= text.size(); ++p) {
        const DocumentPlace place = PlaceOf(document, p);
        const bool onLineFeed = p > 0 && p < text.size() && text.at(p) == u'\n';
        EXPECT_EQ(place.onLineFeed, onLineFeed) << "position " << p;
        if (!onLineFeed)
            EXPECT_EQ(BoxPosition(document, place.position), p) << "position " << p;
        for (int q = p; q <= text.size(); ++q)
            EXPECT_EQ(BoxTextBetween(document, p, q), text.mid(p, q - p)) << p << ".." << q;
    }
}

INSTANTIATE_TEST_SUITE_P(Breaks, BoxPositions,
                         ::testing::Values("", "abc", "\r\nab", "ab\r\ncd", "ab\r\n",
                                           "a\r\n\r\n\r\nb", "\r\n\r\n", "é\r\nü\r\n€x"));

TEST(RichTextBox, TextShowsBreaksAsCrLfWithoutATrailingOne) {
    RichTextBox box;
    box.SetText(QStringLiteral("one\ntwo\rthree\r\nfour\vfive"));
    EXPECT_EQ(box.Text(), QStringLiteral("one\r\ntwo\r\nthree\r\nfour\vfive"));
    EXPECT_EQ(box.document()->blockCount(), 4);
    EXPECT_EQ(box.TextLength(), box.Text().size());
}

TEST(RichTextBox, KeepsNonBreakingSpaces) {
    RichTextBox box;
    box.SetText(QStringLiteral("a\u00A0b"));
    EXPECT_EQ(box.Text(), QStringLiteral("a\u00A0b"));
    box.SetSelStart(1);
    box.SetSelLength(1);
    EXPECT_EQ(box.SelText(), QStringLiteral("\u00A0"));
}

// ---- Selected text around breaks ----

struct SelTextCase {
    int start;
    int length;
    const char* expected;
};

class SelTextOfBreak : public ::testing::TestWithParam<SelTextCase> {};

TEST_P(SelTextOfBreak, ReadsHalvesAsNothing) {
    RichTextBox box;
    box.SetText(QStringLiteral("ab\r\ncd"));
    box.SetSelStart(GetParam().start);
    box.SetSelLength(GetParam().length);
    EXPECT_EQ(box.SelStart(), GetParam().start);
    EXPECT_EQ(box.SelLength(), std::min(GetParam().length, 6 - GetParam().start));
    EXPECT_EQ(box.SelText(), QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, SelTextOfBreak,
                         ::testing::Values(SelTextCase{2, 1, ""},         // CR alone
                                           SelTextCase{3, 1, ""},         // LF alone
                                           SelTextCase{2, 2, "\r\n"},     // both
                                           SelTextCase{1, 2, "b"},        // b and the CR
                                           SelTextCase{3, 2, "c"},        // the LF and c
                                           SelTextCase{1, 4, "b\r\nc"},   // across
                                           SelTextCase{1, 99, "b\r\ncd"}  // clamped
                                           ));

struct ReplaceCase {
    const char* before;
    int start;
    int length;
    const char* text;
    const char* after;
    int caret;
};

class SetSelText : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(SetSelText, ReplacesTheSelectionAndLeavesTheCaretAfterIt) {
    const ReplaceCase& c = GetParam();
    RichTextBox box;
    box.SetText(QString::fromUtf8(c.before));
    box.SetSelStart(c.start);
    box.SetSelLength(c.length);
    box.SetSelText(QString::fromUtf8(c.text));
    EXPECT_EQ(box.Text(), QString::fromUtf8(c.after));
    EXPECT_EQ(box.SelStart(), c.caret);
    EXPECT_EQ(box.SelLength(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SetSelText,
    ::testing::Values(ReplaceCase{"ab\r\ncd", 2, 2, "", "abcd", 2},         // both halves: joined
                      ReplaceCase{"abcd", 2, 0, "\r\n", "ab\r\ncd", 4},     // a break inserted
                      ReplaceCase{"abcd", 2, 0, "\r", "ab\r\ncd", 4},       // lone CR
                      ReplaceCase{"abcd", 2, 0, "\n", "ab\r\ncd", 4},       // lone LF
                      ReplaceCase{"a", 1, 0, "\r\r\n\n", "a\r\n\r\n\r\n", 7},  // CR, CR LF, LF
                      ReplaceCase{"ab\r\ncd", 2, 1, "", "ab\r\ncd", 2},     // the CR alone stays
                      ReplaceCase{"ab\r\ncd", 3, 1, "", "ab\r\ncd", 4},     // the LF alone stays
                      ReplaceCase{"ab\r\ncd", 1, 2, "X", "aX\r\ncd", 2},    // b and the CR
                      ReplaceCase{"ab\r\ncd", 3, 2, "", "ab\r\nd", 4},      // the LF and c
                      ReplaceCase{"x\r\n\r\ny", 1, 4, "", "xy", 1},         // two breaks
                      ReplaceCase{"x\r\n\r\ny", 3, 0, "z", "x\r\nz\r\ny", 4},  // caret on an LF
                      ReplaceCase{"", 0, 0, "a\r\nb", "a\r\nb", 4}));

// Handlers move the selection by arithmetic on SelStart; a position on an LF must read back
// as it was set, or "SelStart = SelStart - 3 … SelStart = SelStart + 3" would drift.
TEST(RichTextBox, SelStartOnALineFeedReadsBackAsSet) {
    RichTextBox box;
    box.SetText(QStringLiteral("ab\r\ncd"));
    box.SetSelStart(5);
    box.SetSelStart(box.SelStart() - 2);
    EXPECT_EQ(box.SelStart(), 3);
    box.SetSelLength(1);
    EXPECT_EQ(box.SelText(), QString());
    box.SetSelStart(box.SelStart() + 2);
    EXPECT_EQ(box.SelStart(), 5);
}

TEST(RichTextBox, ChangeIsRaisedOnceForEachChangeByCode) {
    RichTextBox box;
    QSignalSpy changes(&box, &RichTextBox::Change);
    QSignalSpy moves(&box, &RichTextBox::SelChange);
    box.SetText(QStringLiteral("one\r\ntwo\r\nthree"));
    EXPECT_EQ(changes.count(), 1);
    box.SetSelStart(4);
    box.SetSelLength(3);
    EXPECT_EQ(moves.count(), 2);
    box.SetSelText(QStringLiteral("2\r\n2"));
    EXPECT_EQ(changes.count(), 2);
    box.SetSelStart(0);
    box.SetSelLength(3);
    box.SetSelBold(true);
    EXPECT_EQ(changes.count(), 3);
    const int movesBefore = moves.count();
    box.SetSelLength(3);  // the same selection again
    EXPECT_EQ(moves.count(), movesBefore);
    box.SetSelStart(2);
    box.SetSelLength(0);
    box.SetSelText(QString());  // nothing to change
    EXPECT_EQ(changes.count(), 3);
}

// ---- Find ----

struct FindCase {
    const char* text;
    int start;
    int end;
    int options;
    int expected;
};

class Find : public ::testing::TestWithParam<FindCase> {};

TEST_P(Find, ReturnsTheMatchAndSelectsIt) {
    const FindCase& c = GetParam();
    RichTextBox box;
    box.SetText(QStringLiteral("Le chat. LE CHIEN\r\nchat, chaton"));
    box.SetSelStart(1);
    const int found = box.Find(QString::fromUtf8(c.text), c.start, c.end, c.options);
    EXPECT_EQ(found, c.expected);
    if (found >= 0) {
        EXPECT_EQ(box.SelStart(), found);
        EXPECT_EQ(box.SelLength(), QString::fromUtf8(c.text).size());
    } else {
        EXPECT_EQ(box.SelStart(), 1);  // a miss leaves the selection
        EXPECT_EQ(box.SelLength(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Find,
    ::testing::Values(FindCase{"chat", 0, -1, 0, 3}, FindCase{"CHAT", 0, -1, 0, 3},
                      FindCase{"CHAT", 0, -1, RichTextBox::kFindMatchCase, -1},
                      FindCase{"LE", 1, -1, RichTextBox::kFindMatchCase, 9},
                      FindCase{"le", 1, -1, 0, 9},  // at or after start
                      FindCase{"\r\n", 0, -1, 0, 17}, FindCase{"N\r\nc", 0, -1, 0, 16},
                      FindCase{"chat", 4, -1, 0, 19}, FindCase{"chat", 4, 22, 0, -1},
                      FindCase{"chat", 4, 23, 0, 19},  // the match must end by `end`
                      FindCase{"chat", 20, -1, 0, 25},
                      FindCase{"chat", 20, -1, RichTextBox::kFindWholeWord, -1},
                      FindCase{"ch", 0, -1, RichTextBox::kFindWholeWord, -1},
                      FindCase{"chien", 0, -1, RichTextBox::kFindWholeWord, 12},
                      FindCase{"chat", 99, -1, 0, -1}, FindCase{"", 0, -1, 0, -1}));

TEST(RichTextBox, FindCrossesTheSlicesItReads) {
    RichTextBox box;
    QString text;
    for (int i = 0; i < 300; ++i)
        text += QStringLiteral("abcdefghijklmnopqrstuvwxyz\r\n");
    text += QStringLiteral("needle");
    box.SetText(text);
    const int expected = text.indexOf(QStringLiteral("needle"));
    EXPECT_EQ(box.Find(QStringLiteral("needle"), 0), expected);
    EXPECT_EQ(box.Find(QStringLiteral("needle"), 0, -1, RichTextBox::kFindWholeWord), expected);
    // A match lying across the first slice boundary (4096) is found.
    const int across = 4094;
    const QString pattern = text.mid(across, 5);
    EXPECT_EQ(box.Find(pattern, across - 20, -1, RichTextBox::kFindMatchCase),
              text.indexOf(pattern, across - 20));
    EXPECT_EQ(box.Find(QStringLiteral("\r\nneedle"), 10), expected - 2);
}

// Text some systems wrote decomposed: the user's find compares both sides composed and selects
// the characters as written.
TEST(RichTextBox, FindComposedSelectsTheWrittenCharacters) {
    RichTextBox box;
    box.SetText(QStringLiteral("Le maire de Montre\u0301al.\r\nMONTR\u00c9AL"));
    EXPECT_EQ(FindComposed(box, QStringLiteral("montr\u00e9al"), 0, -1), 12);
    EXPECT_EQ(box.SelText(), QStringLiteral("Montre\u0301al"));
    EXPECT_EQ(FindComposed(box, QStringLiteral("montre\u0301al"), 13, -1, RichTextBox::kFindWholeWord), 24);
    EXPECT_EQ(box.SelLength(), 8);
    EXPECT_EQ(FindComposed(box, QStringLiteral("montr\u00e9al"), 0, 19), -1);  // the match must end by `end`
    EXPECT_EQ(FindComposed(box, QStringLiteral("montr\u00e9al"), 0, 21), 12);
    // The box's own Find, which the editor's passes use: exactly the characters written.
    EXPECT_EQ(box.Find(QStringLiteral("montre"), 0), 12);
    EXPECT_EQ(FindComposed(box, QStringLiteral("montre")), -1);
    EXPECT_EQ(FindAllComposed(box, QStringLiteral("Montr\u00e9al")), QList<TextMatch>({{12, 9}, {24, 8}}));
    EXPECT_EQ(FindAllComposed(box, QStringLiteral("Montr\u00e9al"), RichTextBox::kFindMatchCase),
              QList<TextMatch>({{12, 9}}));

    // An accent in the slice after its letter combines with it: the letter alone is no match.
    box.SetText(QString(255, u'x') + QStringLiteral("e\u0301!"));
    EXPECT_EQ(FindComposed(box, QStringLiteral("e")), -1);
    EXPECT_EQ(FindComposed(box, QStringLiteral("\u00e9!")), 255);
    EXPECT_EQ(box.SelLength(), 3);
}

TEST(RichTextBox, FindWithoutHighlightLeavesTheSelection) {
    RichTextBox box;
    box.SetText(QStringLiteral("abc abc"));
    EXPECT_EQ(box.Find(QStringLiteral("abc"), 1, -1, RichTextBox::kFindNoHighlight), 4);
    EXPECT_EQ(box.SelStart(), 0);
}

// ---- Span and UpTo ----

struct WalkCase {
    const char* name;
    int start;
    int length;
    std::function<void(RichTextBox&)> walk;
    int expectedStart;
    int expectedLength;
};

const QString kWordEnds = QStringLiteral(" ,;:.?!-_/\"()[]\u00B7'\n");
const QString kLineFeed = QStringLiteral("\n");

class SpanAndUpTo : public ::testing::TestWithParam<WalkCase> {};

//                          0         1          2
//                          0123456789012345 67 890123
const QString kWalkText = QStringLiteral("Il dit: l'homme\r\nvient.");

TEST_P(SpanAndUpTo, MoveTheSelectionAsTheCallersExpect) {
    const WalkCase& c = GetParam();
    RichTextBox box;
    box.SetText(kWalkText);
    box.SetSelStart(c.start);
    box.SetSelLength(c.length);
    c.walk(box);
    EXPECT_EQ(box.SelStart(), c.expectedStart);
    EXPECT_EQ(box.SelLength(), c.expectedLength);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpanAndUpTo,
    ::testing::Values(
        // The word under the caret: back over non-separators, then forward over them.
        WalkCase{"word", 12, 0,
                 [](RichTextBox& b) {
                     b.Span(kWordEnds, false, true);
                     b.Span(kWordEnds, true, true);
                 },
                 10, 6},  // "homme" and the CR, which is in neither set
        WalkCase{"span back stops at the apostrophe", 12, 0,
                 [](RichTextBox& b) { b.Span(kWordEnds, false, true); }, 10, 2},
        WalkCase{"span forward from the selection end", 3, 2,
                 [](RichTextBox& b) { b.Span(QStringLiteral("it"), true, false); }, 3, 3},
        WalkCase{"span over set members backward", 7, 0,
                 [](RichTextBox& b) { b.Span(QStringLiteral(":t"), false, false); }, 5, 2},
        WalkCase{"span at the end of the text", 23, 0,
                 [](RichTextBox& b) { b.Span(kWordEnds, true, true); }, 23, 0},
        // The paragraph of the caret: UpTo back to just after the LF, Span up to the next LF.
        WalkCase{"paragraph", 19, 0,
                 [](RichTextBox& b) {
                     b.UpTo(kLineFeed, false, false);
                     b.Span(kLineFeed, true, true);
                 },
                 17, 6},
        WalkCase{"first paragraph", 4, 3,
                 [](RichTextBox& b) {
                     b.UpTo(kLineFeed, false, false);
                     b.Span(kLineFeed, true, true);
                 },
                 0, 16},  // its text and the CR
        WalkCase{"upto back stays after an LF", 17, 0,
                 [](RichTextBox& b) { b.UpTo(kLineFeed, false, false); }, 17, 0},
        WalkCase{"upto forward stops before the member", 0, 2,
                 [](RichTextBox& b) { b.UpTo(QStringLiteral(":"), true, false); }, 6, 0},
        WalkCase{"upto forward negated", 2, 0,
                 [](RichTextBox& b) { b.UpTo(QStringLiteral(" dit"), true, true); }, 6, 0},
        WalkCase{"upto without a member goes to the end", 0, 0,
                 [](RichTextBox& b) { b.UpTo(QStringLiteral("#"), true, false); }, 23, 0}),
    [](const ::testing::TestParamInfo<WalkCase>& info) {
        QString name = QString::fromUtf8(info.param.name);
        name.replace(u' ', u'_');
        return name.toStdString();
    });

}  // namespace
}  // namespace qb
