/*
 * Tests of turning a rich-text part into story markup, and of the passes run over that markup
 * afterwards. A Part fills a RichTextBox and formats ranges through its selection setters.
 * ReadPartContent then reads the box for PartMarkup or PartWordCount. The cases cover character
 * replacements, how tags close around paragraph ends, inter-title colours, note runs and word
 * counts. They also test ApplyNestingFixUps, RepairNesting, RemoveEmptyStyles and
 * CollapseDuplicateBlanks, each taking and returning markup text, so they can be tested on literal
 * strings as well as on walked output.
 */
#include <gtest/gtest.h>

#include <QColor>

#include "platform/colors/system_colors.h"
#include "platform/richtext/rich_text_box.h"
#include "story/story_body_markup.h"
#include "print_qstring.h"

namespace qb {
namespace {

// The colours PartMarkup treats as inter-titles, in order. The tests show the first written as
// inter1 and the third as inter3, so a title's number is its position in this array plus one.
const std::array<qint32, 3> kInter = {RGB(0, 0, 255), RGB(255, 0, 0), RGB(0, 255, 0)};

// A scratch part: text with formatting put on ranges.
class Part {
public:
    // The text is set once; after that only formats change, so the start and length given to the
    // helpers below always count into this same text.
    explicit Part(const QString& text) { box_.SetText(text); }
    // Each helper selects a range, then sets formats on that selection. It returns the part
    // itself, so calls chain as Part(...).Bold(...).Italic(...).
    Part& Apply(int start, int length, const std::function<void(RichTextBox&)>& format) {
        box_.SetSelStart(start);
        box_.SetSelLength(length);
        format(box_);
        return *this;
    }
    Part& Bold(int s, int l) { return Apply(s, l, [](RichTextBox& b) { b.SetSelBold(true); }); }
    Part& Italic(int s, int l) { return Apply(s, l, [](RichTextBox& b) { b.SetSelItalic(true); }); }
    Part& Underline(int s, int l) { return Apply(s, l, [](RichTextBox& b) { b.SetSelUnderline(true); }); }
    // An offset of 100 is what the markup writes as sup, e.g. "1er" raised from 1 for 2 gives
    // "1<sup>er</sup>".
    Part& Raise(int s, int l) { return Apply(s, l, [](RichTextBox& b) { b.SetSelCharOffset(100); }); }
    // Protected plus underlined is what makes a note run. Its underline is part of the note and is
    // never written as a u element.
    Part& Note(int s, int l) {
        return Apply(s, l, [](RichTextBox& b) {
            b.SetSelProtected(true);
            b.SetSelUnderline(true);
        });
    }
    Part& Color(int s, int l, qint32 c) { return Apply(s, l, [c](RichTextBox& b) { b.SetSelColor(c); }); }

    // Content is read from the box at each call, so it reflects every format applied since. Part 6
    // is the default because inter-titles are only written for that part.
    QString Markup(int part = 6) const { return PartMarkup(part, ReadPartContent(box_), kInter); }
    int Words() const { return PartWordCount(ReadPartContent(box_)); }

private:
    RichTextBox box_;
};

// Each text gives its markup with default part 6 and no formatting applied.
TEST(StoryBodyMarkup, CharactersAndTheirReplacements) {
    struct Case {
        QString text;
        QString markup;
    };
    const Case cases[] = {
        {QStringLiteral("x&y"), QStringLiteral("x&amp;y")},
        {QStringLiteral("Œuvre à 10 €"), QStringLiteral("<OE/>uvre à 10 <euro/>")},
        {QStringLiteral("cœur \"<a>\" l'eau"), QStringLiteral("c<oe/>ur &quot;&lt;a&gt;&quot; l&apos;eau")},
        {QStringLiteral("a\u00B7b\tc"), QStringLiteral("a&#160;b<tab/>c")},
        // Paragraph marks before breaks are not stored; one elsewhere is.
        {QStringLiteral("one\u00B6\r\ntwo \u00B6 three\u00B6"), QStringLiteral("one<p/>two \u00B6 three\u00B6")},
        // Trailing breaks are not written.
        {QStringLiteral("end\r\n\r\n"), QStringLiteral("end")},
    };
    // The trace names the input text, so a failure shows which case broke.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(Part(c.text).Markup(), c.markup);
    }
}

// Character tags are closed before each <p/> and reopened after it, so no inline element spans a
// paragraph end.
TEST(StoryBodyMarkup, CharacterFormattingClosesBeforeEachParagraphEnd) {
    EXPECT_EQ(Part(QStringLiteral("a word\r\nnext")).Bold(2, 4).Markup(), QStringLiteral("a <b>word</b><p/>next"));
    // The walk closes in the order of its tests; the fix-ups restore the nesting.
    const QString both = Part(QStringLiteral("word")).Bold(0, 4).Italic(0, 4).Markup();
    // Bold was tested first, so its end tag comes first and the tags cross. ApplyNestingFixUps
    // swaps them into proper nesting.
    EXPECT_EQ(both, QStringLiteral("<b><i>word</b></i>"));
    EXPECT_EQ(ApplyNestingFixUps(both), QStringLiteral("<b><i>word</i></b>"));
    EXPECT_EQ(Part(QStringLiteral("1er")).Raise(1, 2).Markup(), QStringLiteral("1<sup>er</sup>"));
    // Bold over two paragraphs is closed at the end and opened again after it.
    EXPECT_EQ(Part(QStringLiteral("ab\r\ncd")).Bold(0, 6).Markup(), QStringLiteral("<b>ab</b><p/><b>cd</b>"));
}

// The inter-title colour wins over bold: the title's text is bold in the box but written without
// b.
TEST(StoryBodyMarkup, InterTitlesOnlyInTheMainTextAndNeverBold) {
    Part titled(QStringLiteral("Title\r\nText"));
    titled.Color(0, 5, kInter[0]).Bold(0, 5);
    EXPECT_EQ(titled.Markup(6), QStringLiteral("<inter1>Title</inter1><p/>Text"));
    // A title whose break is coloured too stays open across it; the fix-ups close it first.
    titled.Color(5, 2, kInter[0]);
    // Colouring positions 5 and 6 takes in the break, so the title runs past <p/> and closes after
    // it.
    EXPECT_EQ(titled.Markup(6), QStringLiteral("<inter1>Title<p/></inter1>Text"));
    // ApplyNestingFixUps moves the end tag before <p/> and puts \r\n after the break.
    EXPECT_EQ(ApplyNestingFixUps(titled.Markup(6)), QStringLiteral("<inter1>Title</inter1><p/>\r\nText"));
    // Elsewhere the colour means nothing, and it still keeps bold from changing.
    EXPECT_EQ(titled.Markup(0), QStringLiteral("Title<p/>Text"));
    // With no break in the text, the third colour is written as inter3 around the whole run.
    EXPECT_EQ(Part(QStringLiteral("ab")).Color(0, 2, kInter[2]).Markup(), QStringLiteral("<inter3>ab</inter3>"));
}

TEST(StoryBodyMarkup, NoteRunsKeepTheirOwnUnderlineOutOfTheMarkup) {
    // The four bracketed characters become one note element, with no u inside it.
    EXPECT_EQ(Part(QStringLiteral("see [JD] now")).Note(4, 4).Markup(), QStringLiteral("see <note>[JD]</note> now"));
    // Text that is all note counts as no words.
    EXPECT_EQ(Part(QStringLiteral("[JD]")).Note(0, 4).Words(), 0);
}

// Counts from these cases: the apostrophe and comma split "L'homme, ici." into 3, the marker dot
// joins "a·b" into 1, a break separates words, runs of spaces count once, "..." counts as one
// word, and empty text counts as none.
TEST(StoryBodyMarkup, WordCounts) {
    struct Case {
        QString text;
        int words;
    };
    const Case cases[] = {
        {QStringLiteral("L'homme, ici."), 3},
        {QStringLiteral("a\u00B7b"), 1},
        {QStringLiteral("one two\r\nthree"), 3},
        {QStringLiteral("  spaced    out  "), 2},
        {QStringLiteral("..."), 1},
        {QString(), 0},
    };
    // Each case is traced by its text and counted with no formatting.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(Part(c.text).Words(), c.words);
    }
    // The note covers "[JD] ", positions 4 to 8, so only "two" and "words" are counted.
    EXPECT_EQ(Part(QStringLiteral("two [JD] words")).Note(4, 5).Words(), 2);
}

TEST(StoryBodyMarkup, FixUpsPutEndTagsThatMeetBackInOrder) {
    EXPECT_EQ(ApplyNestingFixUps(QStringLiteral("<b><i>x</b></i>")), QStringLiteral("<b><i>x</i></b>"));
    // Here the tab after </note> is not kept: the output has \r\n after the break, inside the
    // note, and then "b".
    EXPECT_EQ(ApplyNestingFixUps(QStringLiteral("<note>a<p/></note>\tb")), QStringLiteral("<note>a<p/>\r\n</note>b"));
}

// The walk closes bold inside the italic run, leaving crossed tags. ApplyNestingFixUps alone
// cannot untangle this case, so RepairNesting closes italic, ends bold, and opens italic again for
// "th italic".
TEST(StoryBodyMarkup, OverlappingRunsAreClosedAndOpenedAgain) {
    // Bold "bold bo", italic "bo italic": the runs overlap without nesting.
    const QString walked = Part(QStringLiteral("bold both italic")).Bold(0, 7).Italic(5, 11).Markup();
    EXPECT_EQ(walked, QStringLiteral("<b>bold <i>bo</b>th italic</i>"));
    EXPECT_EQ(RepairNesting(ApplyNestingFixUps(walked)), QStringLiteral("<b>bold <i>bo</i></b><i>th italic</i>"));
    // Well-formed markup comes back as it was.
    const QString nested = QStringLiteral("<TextBox6 Name=\"a\"><inter1><b>x</b></inter1><p/>\r\n<note>y</note></TextBox6>\r\n");
    // Markup that is already well nested comes back unchanged, including the TextBox6 wrapper, its
    // attributes and the \r\n breaks.
    EXPECT_EQ(RepairNesting(nested), nested);
}

// Elements with no text are dropped, and so are their empty parents, e.g. <b><i><u></u></i></b>.
// Breaks and their \r\n stay, and so do filled elements around an emptied child.
TEST(StoryBodyMarkup, RunsOverNoTextLeaveNoElement) {
    EXPECT_EQ(RemoveEmptyStyles(QStringLiteral("<b>Title</b><p/>\r\n<b></b><p/>\r\n<b><i><u></u></i></b>x<sup></sup>")),
              QStringLiteral("<b>Title</b><p/>\r\n<p/>\r\nx"));
    EXPECT_EQ(RemoveEmptyStyles(QStringLiteral("<b>a<i></i></b><note>JD</note>")), QStringLiteral("<b>a</b><note>JD</note>"));
}

// Any run of spaces becomes one space, and the spaces at both ends are removed.
TEST(StoryBodyMarkup, DuplicateBlanksCollapseWithTheEndsTrimmed) {
    EXPECT_EQ(CollapseDuplicateBlanks(QStringLiteral("  a    b  c ")), QStringLiteral("a b c"));
    EXPECT_EQ(CollapseDuplicateBlanks(QStringLiteral("a            b")), QStringLiteral("a b"));
}

}  // namespace
}  // namespace qb
