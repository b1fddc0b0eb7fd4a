/*
 * Tests the story editor's counts, part handlers, margin clicks, word-count tooltips and paragraph
 * marks. CountCharacters and CountWords are checked against tables of text. The fixture tests
 * change parts of a test::EditorWindow through Part(i), then read shared globals such as
 * gTextBoxLength, gTotalCharCount and gStoryModified, and the window's labels. Many tests first
 * write a global such as gTextBoxNoteChars, gColorBreakSelected or gSimpleClickMargin, then call a
 * handler directly. That order matters, because each handler reads those globals when it runs.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTabBar>
#include <QTest>

#include "core/config_forms.h"
#include "editor/character_counts.h"
#include "editor/editor_fixture.h"
#include "editor/editor_state.h"
#include "editor/paragraph_marks.h"
#include "editor/selection_state.h"
#include "editor/story_parts.h"
#include "platform/colors/system_colors.h"
#include "platform/screen/twips.h"
#include "platform/widgets/status_bar.h"
#include "shell/display_controls.h"
#include "story/story_body_markup.h"

namespace qb {
namespace {

using test::EditorWindow;

// CRLF pairs are not counted, but a lone CR is. The note and mark counts are subtracted as given.
// For "abc¶\r\nnote", the 10 characters less 2 for the break, 4 for notes and 1 for the mark leave
// 3. Nothing clamps the result, so "ab" with 5 notes gives -3.
TEST(CharacterCount, LeavesOutBreaksNotesAndMarks) {
    struct Case {
        const char* name;
        QString text;
        int notes, marks, count;
    };
    const Case cases[] = {
        {"only line breaks", QStringLiteral("\r\n\r\n"), 0, 0, 0},
        {"a break b", QStringLiteral("a\r\nb"), 0, 0, 2},
        {"comma, blank and full stop count", QStringLiteral("hello, world."), 0, 0, 13},
        {"tab and marker count", QStringLiteral("a\t\u00B7b"), 0, 0, 4},
        {"a lone carriage return counts", QStringLiteral("a\rb"), 0, 0, 3},
        {"notes and marks are taken off", QStringLiteral("abc\u00B6\r\nnote"), 4, 1, 3},
        {"out of step counters go negative", QStringLiteral("ab"), 5, 0, -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CountCharacters(c.text, c.notes, c.marks), c.count);
    }
}

// An empty string gives no count at all, while text of blanks or punctuation alone counts as one
// word. A run of blanks separates once, so 17 blanks between "a" and "b" still give 2. An
// apostrophe separates, as "l'homme" gives 2. A tab, the marker and a non-breaking space join
// words.
TEST(WordCount, BlanksAndPunctuationSeparateWordsHyphensAndMarkersDoNot) {
    struct Case {
        QString text;
        std::optional<int> words;
    };
    const Case cases[] = {
        {QStringLiteral("hello, world."), 2},   {QStringLiteral("hello,world"), 2},
        {QStringLiteral("well-known"), 1},      {QStringLiteral("l'homme"), 2},
        {QStringLiteral("a\r\nb"), 2},          {QStringLiteral("   "), 1},
        {QStringLiteral("?!."), 1},             {QString(), std::nullopt},
        {QStringLiteral("a\tb"), 1},            {QStringLiteral("a\u00B7b\u00A0c"), 1},
        {QStringLiteral("  one   two  "), 2},   {QStringLiteral("a") + QString(17, u' ') + QStringLiteral("b"), 2},
        {QStringLiteral("(un) \"deux\"; trois"), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(CountWords(c.text), c.words);
    }
}

class StoryParts : public EditorWindow {
protected:
    // The caption of the total counter, in the form "Total chars=N".
    QString Total() { return W().lblNbTotal->text(); }
};

// With no notes and no marks in the box, a part's count equals CountCharacters on its plain text.
// This holds for a vertical tab and for mixed lone CR and LF.
TEST_F(StoryParts, ABoxCountsAsItsTextDoes) {
    for (const QString& text : {QStringLiteral("a\r\nb\r\n"), QStringLiteral("\r\n\r\n\r\n"), QStringLiteral("x\vy"),
                                QStringLiteral("one\rtwo\nthree")}) {
        SCOPED_TRACE(text.toStdString());
        Part(1).SetText(text);
        EXPECT_EQ(CountPartCharacters(Part(1), 1), CountCharacters(Part(1).Text(), 0, 0));
    }
}

TEST_F(StoryParts, AChangeRecountsThePartAndTheTotal) {
    // This is set before the text so that the recount subtracts it: "ab\r\ncd" is 6 characters,
    // less 2 for the break and 1 for the note, giving 3.
    gTextBoxNoteChars[2] = 1;
    Part(2).SetText(QStringLiteral("ab\r\ncd"));
    EXPECT_EQ(gTextBoxLength[2][kLengthCurrent], 3);
    Part(4).SetText(QStringLiteral("xyz"));
    // 3 from part 2 plus 3 from part 4.
    EXPECT_EQ(gTotalCharCount, 6);
    EXPECT_EQ(Total(), QStringLiteral("Total chars=6"));
    EXPECT_EQ(W().lblNbTextBox[4]->text(), QStringLiteral("3"));
    EXPECT_TRUE(gStoryModified);

    // "n" less 10 note characters gives -9, so the total becomes 6 - 9 = -3, and the label shows
    // the negative value unchanged.
    gTextBoxNoteChars[5] = 10;
    Part(5).SetText(QStringLiteral("n"));
    EXPECT_EQ(Total(), QStringLiteral("Total chars=-3"));
}

TEST_F(StoryParts, TextCommandsNeedSomeText) {
    const QList<QAction*> commands = {W().mnuAutoTypography,   W().mnuSearchText,         W().mnuReplaceText,
                                      W().mnuSearchNextOccurrence, W().mnuToolsSpellChecker, W().mnuToolsSynonyms,
                                      W().mnuToolsWordStatistics};
    // Setting text and then clearing it makes the change handler run on an empty part.
    Part(3).SetText(QStringLiteral("x"));
    Part(3).SetText(QString());
    for (QAction* command : commands)
        EXPECT_FALSE(command->isEnabled()) << command->objectName().toStdString();
    // Text in part 0 is enough to turn the commands back on.
    Part(0).SetText(QStringLiteral("y"));
    for (QAction* command : commands)
        EXPECT_TRUE(command->isEnabled()) << command->objectName().toStdString();
}

TEST_F(StoryParts, ADisabledPartChangesWithoutModifyingTheStory) {
    Part(6).SetEnabled(false);
    Part(6).SetText(QStringLiteral("zoom rewrite"));
    // A disabled part is still recounted: "zoom rewrite" has 12 characters.
    EXPECT_EQ(gTextBoxLength[6][kLengthCurrent], 12);
    EXPECT_FALSE(gStoryModified);
}

TEST_F(StoryParts, TypedKeysUpdateTheCountersOneByOne) {
    W().show();
    const QString typed = QStringLiteral("Hello");
    for (int i = 0; i < typed.size(); ++i) {
        QTest::keyClick(&Part(6), typed.at(i).toLatin1());
        EXPECT_EQ(W().lblNbTextBox[6]->text(), QString::number(i + 1));
        EXPECT_EQ(Total(), QStringLiteral("Total chars=%1").arg(i + 1));
    }
    // Return adds a break that is not counted, so "Hello" plus "a" gives 6.
    QTest::keyClick(&Part(6), Qt::Key_Return);
    QTest::keyClick(&Part(6), Qt::Key_A);
    EXPECT_EQ(W().lblNbTextBox[6]->text(), QStringLiteral("6"));
    EXPECT_TRUE(gStoryModified);
}

TEST_F(StoryParts, FocusRecoloursAPartWhoseCaretColourDiffers) {
    Part(2).SetText(QStringLiteral("red text"));
    Part(2).SetSelStart(0);
    Part(2).SetSelLength(8);
    Part(2).SetSelColor(RGB(255, 0, 0));
    // The caret is moved inside the red run, so the focus handler reads the caret's colour.
    Part(2).SetSelStart(3);
    // Cleared so the check below shows that the recolouring itself marked the story modified.
    gStoryModified = false;
    TextBox_GotFocus(2);
    Part(2).SetSelStart(0);
    Part(2).SetSelLength(8);
    EXPECT_EQ(Part(2).SelColor(), std::optional<qint32>(gColorText));
    EXPECT_TRUE(gStoryModified);
    EXPECT_EQ(gCurrentTextBox, 2);
    EXPECT_EQ(gUndoPendingTextBox, 2);
    // Focus also sets the drop mode of every part, not only the focused one.
    for (int i = 0; i < kStoryPartCount; ++i)
        EXPECT_EQ(Part(i).OLEDropMode(), RichTextBox::kDropAutomatic);
}

// Characters 4 to 8 are protected as a note, and a part holding a note keeps its colours on focus.
// Its red stays, and the recolour request stays off.
TEST_F(StoryParts, APartWithANoteKeepsItsColours) {
    Part(1).SetText(QStringLiteral("red note"));
    Part(1).SetSelStart(0);
    Part(1).SetSelLength(8);
    Part(1).SetSelColor(RGB(255, 0, 0));
    Part(1).SetSelStart(4);
    Part(1).SetSelLength(4);
    Part(1).SetSelProtected(true);
    Part(1).SetSelStart(1);
    TextBox_GotFocus(1);
    Part(1).SetSelStart(0);
    Part(1).SetSelLength(3);
    EXPECT_EQ(Part(1).SelColor(), std::optional<qint32>(RGB(255, 0, 0)));
    EXPECT_TRUE(gColorBreakSelected == false);
}

// For the main text (part 6), focus leaves the colour alone but still clears any pending recolour
// request.
TEST_F(StoryParts, TheMainTextIsNeverRecolouredAndClearsTheRequest) {
    Part(6).SetText(QStringLiteral("blue"));
    Part(6).SetSelStart(0);
    Part(6).SetSelLength(4);
    Part(6).SetSelColor(RGB(0, 0, 255));
    gColorBreakSelected = true;
    TextBox_GotFocus(6);
    EXPECT_EQ(Part(6).SelColor(), std::optional<qint32>(RGB(0, 0, 255)));
    EXPECT_FALSE(gColorBreakSelected);

    gColorBreakSelected = true;  // a request recolours a part 0 to 5 and stays
    Part(0).SetText(QStringLiteral("plain"));
    TextBox_GotFocus(0);
    EXPECT_TRUE(gColorBreakSelected);
}

TEST_F(StoryParts, AReadOnlyStoryTakesNoFocus) {
    gCurrentTextBox = -1;
    gUndoPendingTextBox = -1;
    // A locked main text makes focus on another part do nothing: the current and undo-pending
    // parts stay -1, and drop mode is set to none.
    Part(6).SetLocked(true);
    TextBox_GotFocus(3);
    EXPECT_EQ(gCurrentTextBox, -1);
    EXPECT_EQ(gUndoPendingTextBox, -1);
    EXPECT_EQ(Part(3).OLEDropMode(), RichTextBox::kDropNone);
}

// From the story tab, a press above goes to informations and one below goes to zoom. From
// informations, above goes back to the story and below goes to zoom. Zoom and images return to the
// story either way.
TEST(MarginPress, SwitchesBetweenTheStoryViews) {
    struct Case {
        int tab;
        bool above;
        int result;
    };
    for (const Case& c : {Case{kTabStory, true, kTabInformations}, Case{kTabStory, false, kTabZoom},
                          Case{kTabInformations, true, kTabStory}, Case{kTabInformations, false, kTabZoom},
                          Case{kTabZoom, true, kTabStory}, Case{kTabZoom, false, kTabStory},
                          Case{kTabImages, true, kTabStory}, Case{kTabImages, false, kTabStory}}) {
        SCOPED_TRACE(testing::Message() << "tab " << c.tab << (c.above ? " above" : " below"));
        EXPECT_EQ(MarginPressTab(c.tab, c.above), c.result);
    }
}

TEST_F(StoryParts, OnlyTheChosenClickSwitchesAndLevelCountsAsAbove) {
    W().SSTabDisplay->setCurrentIndex(kTabStory);
    // The caption's top is converted to twips, the unit of the y argument given to
    // FrameStory_MouseDown.
    const int captionTop = PixelsToTwips(W().lblTextBox[6]->y(), Qt::Vertical);
    // Pressing 100 twips below the caption counts as below.
    FrameStory_MouseDown(1, 0, 100, static_cast<float>(captionTop + 100));
    FrameStory_Click();  // a single click needs the preference
    EXPECT_EQ(W().SSTabDisplay->currentIndex(), kTabStory);
    // Without gSimpleClickMargin, only a double click switches, here to zoom.
    FrameStory_DblClick();
    EXPECT_EQ(W().SSTabDisplay->currentIndex(), kTabZoom);

    W().SSTabDisplay->setCurrentIndex(kTabStory);
    gSimpleClickMargin = true;
    // A press exactly level with the caption counts as above.
    FrameStory_MouseDown(1, 0, 100, static_cast<float>(captionTop));
    // With the preference set, a double click does nothing and a single click switches.
    FrameStory_DblClick();
    EXPECT_EQ(W().SSTabDisplay->currentIndex(), kTabStory);
    FrameStory_Click();
    EXPECT_EQ(W().SSTabDisplay->currentIndex(), kTabInformations);
}

TEST_F(StoryParts, WordCountTooltipsAreComputedOnceUntilTheMousePassesTheFrame) {
    gTxtNewsWordCount = QStringLiteral("Words");
    gTxtNewsAllWordCount = QStringLiteral("All words");
    Part(0).SetText(QStringLiteral("a"));
    Part(3).SetText(QStringLiteral("one two NOTE"));
    // The last four characters, "NOTE", become a protected note, which the word counts leave out.
    Part(3).SetSelStart(8);
    Part(3).SetSelLength(4);
    Part(3).SetSelProtected(true);

    lblTextBox_MouseMove(3, 0, 0, 0, 0);
    EXPECT_EQ(W().lblNbTextBox[3]->toolTip(), QStringLiteral("Words: 2"));
    EXPECT_EQ(W().lblTextBox[3]->toolTip(), QStringLiteral("Words: 2"));
    // The total adds part 0's one word to part 3's two.
    lblNbTotal_MouseMove(0, 0, 0, 0);
    EXPECT_EQ(W().lblNbTotal->toolTip(), QStringLiteral("All words: 3"));
    EXPECT_EQ(Part(3).Text(), QStringLiteral("one two NOTE"));  // the notes go in the scratch box only

    Part(3).SetSelStart(0);
    Part(3).SetSelText(QStringLiteral("zero "));
    // After "zero " is inserted the tooltip still reads 2: the counts are cached until the frame
    // clears them.
    lblNbTextBox_MouseMove(3, 0, 0, 0, 0);
    EXPECT_EQ(W().lblNbTextBox[3]->toolTip(), QStringLiteral("Words: 2"));
    // A move over the frame clears all three tooltips, so the next hover recounts and gives 3.
    FrameStory_MouseMove(0, 0, 0, 0);
    EXPECT_TRUE(W().lblNbTextBox[3]->toolTip().isEmpty());
    EXPECT_TRUE(W().lblTextBox[3]->toolTip().isEmpty());
    EXPECT_TRUE(W().lblNbTotal->toolTip().isEmpty());
    lblNbTextBox_MouseMove(3, 0, 0, 0, 0);
    EXPECT_EQ(W().lblNbTextBox[3]->toolTip(), QStringLiteral("Words: 3"));

    Part(5).SetText(QStringLiteral("NOTE"));
    Part(5).SetSelStart(0);
    Part(5).SetSelLength(4);
    Part(5).SetSelProtected(true);
    lblNbTextBox_MouseMove(5, 0, 0, 0, 0);  // only a note: no count
    EXPECT_TRUE(W().lblNbTextBox[5]->toolTip().isEmpty());
}

// A move over a label is passed up to the frame when the label does not take it.
void MoveMouseOver(QWidget& control, const QPoint& at) {
    // The event carries the local point and its global equivalent, with no buttons pressed.
    QMouseEvent move(QEvent::MouseMove, QPointF(at), control.mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // sendEvent delivers the event at once, so its effect can be checked on the next line.
    QApplication::sendEvent(&control, &move);
}

TEST_F(StoryParts, HoveringACounterKeepsItsTooltipAndTheFrameMarginClearsIt) {
    gTxtNewsWordCount = QStringLiteral("Words");
    Part(3).SetText(QStringLiteral("one two"));
    QLabel& counter = *W().lblNbTextBox[3];
    QWidget& frame = *W().FrameStory;
    // Making the frame large leaves empty space beside the controls for the search below.
    frame.resize(4000, 4000);  // room beside the controls, wherever they stand
    counter.show();
    MoveMouseOver(counter, QPoint(1, 1));
    EXPECT_EQ(counter.toolTip(), QStringLiteral("Words: 2"));  // the frame saw the move, but not in its margin

    QPoint margin;
    // The search walks from the bottom-right corner in steps of 97 pixels to find a point with no
    // child widget. Both loops stop before 0, so a found point is never the null QPoint that marks
    // "not found". The break leaves only the inner loop, and the outer loop then stops because
    // margin is set.
    for (int y = frame.height() - 1; y > 0 && margin.isNull(); y -= 97)
        for (int x = frame.width() - 1; x > 0; x -= 97)
            if (!frame.childAt(x, y)) {
                margin = QPoint(x, y);
                break;
            }
    ASSERT_FALSE(margin.isNull());
    MoveMouseOver(frame, margin);
    EXPECT_TRUE(counter.toolTip().isEmpty());
}

TEST_F(StoryParts, ThePhotoTooltipListsTheStoryTypesAllowancesUpToThePhotoCount) {
    W().lstStoryTypes->addItem(QStringLiteral("Brief"));
    W().lstStoryTypes->setCurrentIndex(0);
    // A single entry for no story type, with size 0, gives an empty tooltip.
    gImageSizeStoryType = {QString()};
    gImageSize = {0};
    lblMinMaxTextBox_MouseMove(6, 0, 0, 0, 0);
    EXPECT_TRUE(W().lblMinMaxTextBox[6]->toolTip().isEmpty());  // nothing configured

    // Entries 1 and 3 match the selected type "Brief" and are numbered Photo 1 and Photo 2, while
    // "Long" is skipped.
    gImageSizeStoryType = {QString(), QStringLiteral("Brief"), QStringLiteral("Long"), QStringLiteral("Brief")};
    gImageSize = {0, 100, 999, 200};
    gImageCount = 3;
    gImagesCopyfitSize = 300;
    lblMinMaxTextBox_MouseMove(6, 0, 0, 0, 0);
    EXPECT_EQ(W().lblMinMaxTextBox[6]->toolTip(),
              QStringLiteral("Total number of chars for photos = 300; Photo 1 = 100; Photo 2 = 200"));
    // With a photo count of 1 the list stops after Photo 1. With a copyfit size of 0 the total
    // clause is dropped and only its "; " separator is left.
    gImageCount = 1;
    gImagesCopyfitSize = 0;
    lblMinMaxTextBox_MouseMove(6, 0, 0, 0, 0);
    EXPECT_EQ(W().lblMinMaxTextBox[6]->toolTip(), QStringLiteral("; Photo 1 = 100"));
    // Restored so that later tests see the single empty entry again.
    gImageSizeStoryType = {QString()};
    gImageSize = {0};
}

// A mark goes before the first break of a run. In a run of three, the first and third breaks get
// one. A trailing break gets one too. Showing marks leaves the character count unchanged, and
// hiding them restores the exact text and sets the mark counter back to 0.
TEST_F(StoryParts, ParagraphMarksStandBeforeBreaksAndDoNotCount) {
    const QChar mark = kParagraphMark;
    struct Case {
        const char* name;
        QString text;
        QString shown;
        int marks;
    };
    const Case cases[] = {
        {"one break", QStringLiteral("a\r\nb"), QStringLiteral("a") + mark + QStringLiteral("\r\nb"), 1},
        {"two in a row: the first", QStringLiteral("a\r\n\r\nb"), QStringLiteral("a") + mark + QStringLiteral("\r\n\r\nb"), 1},
        {"three in a row: first and third", QStringLiteral("a\r\n\r\n\r\nb"),
         QStringLiteral("a") + mark + QStringLiteral("\r\n\r\n") + mark + QStringLiteral("\r\nb"), 2},
        {"a break at the end", QStringLiteral("a\r\n"), QStringLiteral("a") + mark + QStringLiteral("\r\n"), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Part(2).SetText(c.text);
        const int count = gTextBoxLength[2][kLengthCurrent];
        ToggleParagraphMarks();
        EXPECT_TRUE(W().mnuDisplayParagraphs->isChecked());
        EXPECT_EQ(Part(2).Text(), c.shown);
        EXPECT_EQ(gParagraphMarkCount[2], c.marks);
        EXPECT_EQ(gTextBoxLength[2][kLengthCurrent], count);
        ToggleParagraphMarks();
        EXPECT_FALSE(W().mnuDisplayParagraphs->isChecked());
        EXPECT_EQ(Part(2).Text(), c.text);
        EXPECT_EQ(gParagraphMarkCount[2], 0);
    }
}

// Shown or hidden, the marks change no count: not the stored word count, the word tooltips, the
// selection statistic nor its limit picture. The third break below gets a mark alone on its line.
TEST_F(StoryParts, CountsAreTheSameWithParagraphMarksShownOrHidden) {
    constexpr int kMain = 6;
    // The limits of 1 to 30 decide whether the selection panel shows its limit picture.
    SetLimits(kMain, 1, 30);
    // Marks go on the first and third breaks of the triple run and on the single break before
    // "Fin", which makes 3. The words are Le, maire, a, parlé and Fin: 5.
    Part(kMain).SetText(QStringLiteral("Le maire\r\n\r\n\r\na parl\u00e9.\r\nFin"));
    // The lambda collects the stored word count, the part and total tooltips, and the selection
    // panels and limit picture for two selections. The tooltips are cleared first so that the
    // hovers recompute them instead of using a cached value.
    const auto counts = [this] {
        RichTextBox& box = Part(kMain);
        QStringList seen;
        seen << QString::number(PartWordCount(ReadPartContent(box)));
        W().lblNbTextBox[kMain]->setToolTip(QString());
        W().lblNbTotal->setToolTip(QString());
        lblNbTextBox_MouseMove(kMain, 0, 0, 0, 0);
        lblNbTotal_MouseMove(0, 0, 0, 0);
        seen << W().lblNbTextBox[kMain]->toolTip() << W().lblNbTotal->toolTip();
        // The break is looked up in the current text. With marks hidden, 3 to 8 selects "maire";
        // with marks shown, the selection also takes in the mark, and the results must still
        // match.
        const int firstBreak = box.Text().indexOf(QLatin1Char('\r'));
        for (const auto& [start, length] : {std::pair(0, box.TextLength()), std::pair(3, firstBreak - 3)}) {
            box.SetSelStart(start);
            box.SetSelLength(length);
            TextBox_SelChange(kMain);
            seen << W().StatusBarQuillbox->PanelText(kPanelSelection) << W().StatusBarQuillbox->PanelText(kPanelSelectionWords)
                 << (W().StatusBarQuillbox->PanelPicture(kPanelSelection).isNull() ? "beyond" : "within");
        }
        return seen;
    };
    const QStringList hidden = counts();
    EXPECT_EQ(hidden.mid(0, 3), QStringList({"5", "Word count: 5", ": 5"}));  // the word count has a built-in caption, the total none
    ToggleParagraphMarks();
    ASSERT_EQ(gParagraphMarkCount[kMain], 3);
    EXPECT_EQ(counts(), hidden);
}

TEST_F(StoryParts, HidingRemovesATypedMarkBeforeABreakAndSkipsEmptyParts) {
    Part(4).SetText(QStringLiteral("x\r\ny"));
    ToggleParagraphMarks();
    // The caret goes to the end so the typed text, with its own mark, is appended after "y".
    Part(4).SetSelStart(Part(4).TextLength());
    Part(4).SetSelText(QString(kParagraphMark) + QStringLiteral("\r\nz"));  // the user's own mark
    // Part 5 is empty, and hiding marks skips empty parts, so this counter keeps 7.
    gParagraphMarkCount[5] = 7;  // an empty part keeps its counter
    ToggleParagraphMarks();
    EXPECT_EQ(Part(4).Text(), QStringLiteral("x\r\ny\r\nz"));
    EXPECT_EQ(gParagraphMarkCount[5], 7);
}

}  // namespace
}  // namespace qb
