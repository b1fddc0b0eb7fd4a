/*
 * Tests how RichTextBox reads and sets character formats, paragraph alignment and protection
 * through its Sel* properties. A getter returns one value when the whole selection agrees and
 * std::nullopt when it is mixed, while a caret reads the format of a neighbouring character.
 * MakeSample and MarkAsNote build the formatted text that the tests then select from with
 * test::Select. The later tests check that a format or protection set at a caret applies to the
 * next text inserted, and that code can still recolour and delete protected text.
 */
#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextDocument>
#include <functional>

#include "platform/colors/system_colors.h"
#include "platform/richtext/char_props.h"
#include "platform/richtext/rich_text_box.h"
#include "rich_text_test_helpers.h"

namespace qb {
namespace {

using test::kRed;
using test::Select;

// "abcd", break, "ef": b and c bold, e red, the break and f untouched.
//   0123 45 67
void MakeSample(RichTextBox& box) {
    // Box positions: a to d are 0..3, the CR is 4, the LF is 5, e is 6 and f is 7.
    box.SetText(QStringLiteral("abcd\r\nef"));
    Select(box, 1, 2);
    box.SetSelBold(true);
    Select(box, 6, 1);
    box.SetSelColor(kRed);
}

// A note as the editor builds it: protected, highlighted and wave-underlined.
void MarkAsNote(RichTextBox& box, int start, int length) {
    Select(box, start, length);
    // The raw QTextCursor takes box positions as document positions, which only holds because the
    // texts passed here contain no break.
    box.SetSelProtected(true);
    QTextCursor cursor(box.document());
    cursor.setPosition(start);
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    QTextCharFormat note;
    note.setBackground(QColor(255, 255, 0));
    note.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    cursor.mergeCharFormat(note);
}

// std::nullopt in bold or color means the selection is expected to be mixed.
struct ReadCase {
    const char* name;
    int start;
    int length;
    std::optional<bool> bold;
    std::optional<qint32> color;
};

class SelectionFormat : public ::testing::TestWithParam<ReadCase> {};

TEST_P(SelectionFormat, ReportsOneValueOrMixed) {
    RichTextBox box;
    MakeSample(box);
    Select(box, GetParam().start, GetParam().length);
    EXPECT_EQ(box.SelBold(), GetParam().bold);
    EXPECT_EQ(box.SelColor(), GetParam().color);
}

// A caret reads the character before it: at 1 that is the plain a, at 3 the bold c, and at 2 the
// bold b.
INSTANTIATE_TEST_SUITE_P(
    Cases, SelectionFormat,
    ::testing::Values(ReadCase{"plain", 0, 1, false, 0}, ReadCase{"bold", 1, 2, true, 0},
                      ReadCase{"mixed", 0, 2, std::nullopt, 0},
                      ReadCase{"mixedColour", 5, 2, false, std::nullopt},
                      ReadCase{"caretBetweenBold", 2, 0, true, 0},
                      ReadCase{"caretAfterPlain", 1, 0, false, 0},
                      ReadCase{"caretAfterBold", 3, 0, true, 0},
                      ReadCase{"caretAtTextStart", 0, 0, false, 0},
                      // at a paragraph start the first character of the paragraph counts
                      ReadCase{"caretAtParagraphStart", 6, 0, false, kRed},
                      ReadCase{"lineFeedAlone", 5, 1, false, 0},
                      ReadCase{"wholeText", 0, 8, std::nullopt, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RichTextBoxFormat, ABreakReportsItsOwnFormat) {
    RichTextBox box;
    box.SetText(QStringLiteral("ab\r\ncd"));
    Select(box, 0, 6);
    box.SetSelColor(kRed);
    // The colour set over 0..6 reached the break too, so the LF alone reports red.
    Select(box, 3, 1);  // the LF alone
    EXPECT_EQ(box.SelColor(), kRed);
    Select(box, 0, 2);
    box.SetSelColor(RGB(0, 0, 255));
    // b is now blue while the CR is still red, so the colour is mixed.
    Select(box, 1, 2);  // b and the CR
    EXPECT_EQ(box.SelColor(), std::nullopt);
}

TEST(RichTextBoxFormat, EveryPropertyReadsBackWhatWasSet) {
    RichTextBox box;
    box.SetText(QStringLiteral("some text"));
    Select(box, 0, 4);
    box.SetSelItalic(true);
    box.SetSelUnderline(true);
    box.SetSelFontName(QStringLiteral("Serif Test"));
    box.SetSelFontSize(15.5);
    box.SetSelCharOffset(100);
    box.SetSelColor(QColor(1, 2, 3));
    EXPECT_EQ(box.SelItalic(), true);
    EXPECT_EQ(box.SelUnderline(), true);
    EXPECT_EQ(box.SelFontName(), QStringLiteral("Serif Test"));
    EXPECT_EQ(box.SelFontSize(), 15.5);
    EXPECT_EQ(box.SelCharOffset(), 100);
    // SelColor gives the colour packed by RGB, and SelQColor gives the same colour as a QColor.
    EXPECT_EQ(box.SelColor(), RGB(1, 2, 3));
    EXPECT_EQ(box.SelQColor(), QColor(1, 2, 3));
    // Characters 2..3 have the formats and 4..5 do not, so every property set above reads as
    // mixed.
    Select(box, 2, 4);
    EXPECT_EQ(box.SelItalic(), std::nullopt);
    EXPECT_EQ(box.SelFontName(), std::nullopt);
    EXPECT_EQ(box.SelFontSize(), std::nullopt);
    EXPECT_EQ(box.SelCharOffset(), std::nullopt);
    // "text" was never formatted, so it reads the document's default font, offset 0 and black.
    Select(box, 5, 4);
    EXPECT_EQ(box.SelFontName(), box.document()->defaultFont().family());
    EXPECT_EQ(box.SelFontSize(), box.document()->defaultFont().pointSizeF());
    EXPECT_EQ(box.SelCharOffset(), 0);
    EXPECT_EQ(box.SelColor(), RGB(0, 0, 0));  // never set
}

TEST(RichTextBoxFormat, FormatSetAtTheCaretGoesToTheNextText) {
    RichTextBox box;
    box.SetText(QStringLiteral("ab"));
    box.SetSelStart(1);
    // With no selection, the bold and colour are kept for the text typed next, which is why
    // SelBold already reads true before any text is inserted.
    box.SetSelBold(true);
    box.SetSelColor(kRed);
    EXPECT_EQ(box.SelBold(), true);
    box.SetSelText(QStringLiteral("X"));
    Select(box, 1, 1);
    EXPECT_EQ(box.SelBold(), true);
    EXPECT_EQ(box.SelColor(), kRed);
    Select(box, 0, 1);
    EXPECT_EQ(box.SelBold(), false);
    EXPECT_EQ(box.Text(), QStringLiteral("aXb"));
}

// Replacing characters one by one (a case change) keeps each character's formatting.
TEST(RichTextBoxFormat, ReplacedTextTakesTheFormatOfItsFirstCharacter) {
    RichTextBox box;
    MakeSample(box);
    // TextLength counts the CR and the LF, so p visits 4 and 5 as well; each half of the break
    // reads as empty, and replacing a half with nothing leaves the break in place.
    for (int p = 0; p < box.TextLength(); ++p) {
        Select(box, p, 1);
        box.SetSelText(box.SelText().toUpper());
    }
    EXPECT_EQ(box.Text(), QStringLiteral("ABCD\r\nEF"));
    Select(box, 1, 2);
    EXPECT_EQ(box.SelBold(), true);
    Select(box, 0, 1);
    EXPECT_EQ(box.SelBold(), false);
    Select(box, 6, 1);
    EXPECT_EQ(box.SelColor(), kRed);
}

TEST(RichTextBoxFormat, AlignmentIsThatOfTheParagraphsTouched) {
    RichTextBox box;
    box.SetText(QStringLiteral("one\r\ntwo\r\nthree"));
    // Positions: "one" is 0..2, the break is 3..4 and "two" starts at 5, so the caret at 6 is
    // inside the second paragraph.
    Select(box, 6, 0);
    box.SetSelAlignment(RichTextBox::kAlignCenter);
    EXPECT_EQ(box.SelAlignment(), RichTextBox::kAlignCenter);
    Select(box, 5, 3);
    EXPECT_EQ(box.SelAlignment(), RichTextBox::kAlignCenter);
    Select(box, 0, 6);
    // 0..6 touches the first two paragraphs and only the second is centred, so the result is
    // mixed.
    EXPECT_EQ(box.SelAlignment(), std::nullopt);
    Select(box, 0, box.TextLength());
    box.SetSelAlignment(RichTextBox::kAlignRight);
    EXPECT_EQ(box.SelAlignment(), RichTextBox::kAlignRight);
    box.SetSelAlignment(RichTextBox::kAlignLeft);
    EXPECT_EQ(box.SelAlignment(), RichTextBox::kAlignLeft);
}

// ---- Protection ----

struct ProtectionCase {
    const char* name;
    int start;
    int length;
    std::optional<bool> expected;
};

class Protection : public ::testing::TestWithParam<ProtectionCase> {};

//   ab[NOTE]cd: NOTE at 2..6
TEST_P(Protection, ReadsTrueOnlyInsideOrOverTheRun) {
    RichTextBox box;
    box.SetText(QStringLiteral("abNOTEcd"));
    MarkAsNote(box, 2, 4);
    Select(box, GetParam().start, GetParam().length);
    EXPECT_EQ(box.SelProtected(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, Protection,
                         ::testing::Values(ProtectionCase{"run", 2, 4, true},
                                           ProtectionCase{"insideRun", 3, 2, true},
                                           ProtectionCase{"caretInside", 4, 0, true},
                                           ProtectionCase{"caretAtStart", 2, 0, false},
                                           ProtectionCase{"caretAtEnd", 6, 0, false},
                                           ProtectionCase{"partly", 1, 2, std::nullopt},
                                           ProtectionCase{"outside", 6, 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RichTextBoxFormat, TextInsertedAfterARunIsOrdinary) {
    RichTextBox box;
    box.SetText(QStringLiteral("abNOTE"));
    MarkAsNote(box, 2, 4);
    box.SetSelStart(6);
    EXPECT_EQ(box.SelUnderline(), false);
    box.SetSelText(QStringLiteral("x"));
    Select(box, 6, 1);
    EXPECT_EQ(box.SelProtected(), false);
    EXPECT_EQ(box.SelUnderline(), false);
    QTextCursor cursor(box.document());
    // A document cursor's charFormat is that of the character before it, which is the inserted x
    // at 7.
    cursor.setPosition(7);
    EXPECT_FALSE(cursor.charFormat().hasProperty(QTextFormat::BackgroundBrush));
}

TEST(RichTextBoxFormat, CodeFormatsAndDeletesProtectedText) {
    RichTextBox box;
    box.SetText(QStringLiteral("abNOTEcd"));
    MarkAsNote(box, 2, 4);
    Select(box, 0, 8);
    // A colour set from code reaches the protected run as well.
    box.SetSelColor(kRed);
    Select(box, 3, 1);
    EXPECT_EQ(box.SelColor(), kRed);
    // From the last character down, as the editor strips notes.
    for (int p = box.TextLength() - 1; p >= 0; --p) {
        Select(box, p, 1);
        if (box.SelProtected() == true) {
            box.SetSelProtected(false);
            box.SetSelText(QString());
        }
    }
    EXPECT_EQ(box.Text(), QStringLiteral("abcd"));
}

TEST(RichTextBoxFormat, ProtectionAskedForAtTheCaretProtectsTheNextText) {
    RichTextBox box;
    box.SetText(QStringLiteral("ab"));
    box.SetSelStart(1);
    // The box reports the caret as protected even though neither neighbour is, and the "zz" typed
    // next takes that protection.
    box.SetSelProtected(true);
    EXPECT_EQ(box.SelProtected(), true);
    box.SetSelText(QStringLiteral("zz"));
    Select(box, 1, 2);
    EXPECT_EQ(box.SelProtected(), true);
    Select(box, 0, 1);
    EXPECT_EQ(box.SelProtected(), false);
}

}  // namespace
}  // namespace qb
