/*
 * Tests the typing rules applied while keys reach a story part. These are the rules for doubled
 * blanks, non-breaking space markers before high punctuation, guillemets, all-caps parts,
 * paragraph-mark keys, the multiple clipboard's Ctrl+F keys, AltGr letters, paste, undo snapshots,
 * interview question-and-answer Enter and notes. The TypingRules fixture resets the interview
 * layout around each test. Start places marked-up text in a part and records it as the current
 * part. test::TypeScript then sends a key script, and the test checks the text, the beeps counted
 * by prompts_, colours and globals. Table-driven suites run one case each, with an optional setup
 * lambda applied before the text is placed.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTreeWidget>

#include <functional>

#include "editor/editor_services.h"
#include "editor/editor_state.h"
#include "editor/markers.h"
#include "editor/multiple_clipboard.h"
#include "editor/paragraph_marks.h"
#include "editor/story_parts.h"
#include "editor/typing_keys.h"
#include "editor_fixture.h"
#include "key_script.h"
#include "settings/qa_layout.h"
#include "platform/colors/system_colors.h"
#include "platform/richtext/vb_keys.h"
#include "platform/widgets/status_bar.h"
#include "platform/widgets/tree_nodes.h"
#include "shell/display_controls.h"
#include "support/test_support.h"

namespace qb {
namespace {

// Index of the main text part.
constexpr int kMain = 6;
const QString kMarker(kNonBreakingSpaceMarker);

class TypingRules : public test::EditorWindow {
protected:
    // The interview settings are reset on both sides of each test, so those set by InterviewEnter
    // reach no other test.
    void SetUp() override {
        EditorWindow::SetUp();
        ResetQALayout();
    }
    void TearDown() override {
        ResetQALayout();
        EditorWindow::TearDown();
    }

    // A part with the keyboard and its marked-up text (test::PlaceText).
    RichTextBox& Start(int part, const QString& marked = QString()) {
        RichTextBox& box = Part(part);
        test::PlaceText(box, marked);
        gCurrentTextBox = part;
        return box;
    }

    // The multiple clipboard loaded from a file of these lines.
    void AddClipboardEntries(std::initializer_list<const char*> lines) {
        QByteArray file;
        for (const char* line : lines)
            file += QString::fromUtf8(line).toLatin1() + "\r\n";
        // The path must be in the global before LoadMultipleClipboard reads the file.
        gEditionMultipleClipboardFile = scratch_.Path(QStringLiteral("clipboard.txt"));
        test::WriteBytes(gEditionMultipleClipboardFile, file);
        LoadMultipleClipboard();
    }

    // Holds the clipboard file for the duration of the test.
    test::ScratchDir scratch_;

    void ShowParagraphMarks() {
        // Only the menu check is set: existing text gets no marks inserted, but the key handlers
        // then treat marks as shown.
        W().mnuDisplayParagraphs->setCheckable(true);
        W().mnuDisplayParagraphs->setChecked(true);
    }

    QString MessagePanel() { return W().StatusBarQuillbox->PanelText(kPanelMessage); }

    // The colour of the character at `position`.
    std::optional<qint32> ColourAt(RichTextBox& box, int position) {
        box.SetSelStart(position);
        box.SetSelLength(1);
        return box.SelColor();
    }
};

// ---- The key table --------------------------------------------------------------------------------

TEST(TypingKeys, EachRowIsWhatItsQtKeyReports) {
    // For every row of kTypingKeys, a synthetic press of its Qt key and modifiers must map to the
    // row's key code and shift state.
    for (const TypingKey& key : kTypingKeys) {
        const QKeyEvent press(QEvent::KeyPress, key.qtKey, key.modifiers);
        EXPECT_EQ(VbKeyCode(press), key.keyCode) << key.name;
        EXPECT_EQ(VbShift(press), key.shift) << key.name;
    }
}

// ---- Sequences → text ------------------------------------------------------------------------------

struct Sequence {
    const char* name;
    int part;
    const char16_t* before;  // the part's text, with the caret "|" or the selection "[…]"
    const char16_t* keys;
    const char16_t* after;
    // Beeps counted by prompts_ while the keys are typed.
    int beeps;
    // Runs before the text is placed, to set the globals or menu state the case needs.
    std::function<void(TypingRules&)> setup = {};
};

class TypingSequences : public TypingRules, public ::testing::WithParamInterface<Sequence> {
public:
    void Marks() { ShowParagraphMarks(); }
    // The escaped "\n" in the first line becomes a break when typed, as the ctrlF1 case shows with
    // "ligne\r\nsuite".
    void Clipboard() { AddClipboardEntries({"ligne\\nsuite", "deux", "trois"}); }
};

TEST_P(TypingSequences, GiveTheirText) {
    const Sequence& c = GetParam();
    if (c.setup)
        c.setup(*this);
    RichTextBox& box = Start(c.part, QString::fromUtf16(c.before));
    test::TypeScript(box, QString::fromUtf16(c.keys));
    EXPECT_EQ(box.Text(), QString::fromUtf16(c.after));
    EXPECT_EQ(prompts_.BeepCount(), c.beeps);
}

const auto kNoBlankRule = [](TypingRules&) { gRemoveDuplicateSpaces = false; };
const auto kNoSpaces = [](TypingRules&) { gNonBreakingSpaces = false; };
const auto kGuillemets = [](TypingRules&) { gFrenchQuotationMarks = true; };
const auto kGuillemetsOnly = [](TypingRules&) {
    gFrenchQuotationMarks = true;
    gNonBreakingSpaces = false;
};
// Every part is set to all caps; the table shows the main text still typed as is.
const auto kAllCaps = [](TypingRules&) { gAllCaps.fill(true); };
// The cast is valid only because these lambdas are used in the TypingSequences table.
const auto kMarks = [](TypingRules& t) { static_cast<TypingSequences&>(t).Marks(); };
const auto kClipboard = [](TypingRules& t) { static_cast<TypingSequences&>(t).Clipboard(); };

// Each case places "before" in its part, types "keys" and compares the text with "after". In
// questionAfterBlank, for example, "mot ?" gives "mot·?": the typed blank becomes the marker. The
// generator names each test after its case, so the names must be unique identifiers.
INSTANTIATE_TEST_SUITE_P(
    Table, TypingSequences,
    ::testing::Values(
        // One blank at a time: the key presses count, not the text.
        Sequence{"secondBlankRefused", kMain, u"", u"a{Space}{Space}b", u"a b", 1},
        Sequence{"everyFurtherBlankRefused", kMain, u"", u"a{Space}{Space}{Space}b", u"a b", 2},
        Sequence{"shiftBetweenBlanks", kMain, u"", u"a{Space}{Shift}{Space}b", u"a  b", 0},
        Sequence{"blankInTextDoesNotCount", kMain, u"a ", u"{Space}b", u"a  b", 0},
        Sequence{"ruleOff", kMain, u"", u"a{Space}{Space}{Space}b", u"a   b", 0, kNoBlankRule},
        Sequence{"ctrlSpaceCountsAsBlank", kMain, u"", u"a{Ctrl+Space}{Space}b", u"a·b", 1},
        Sequence{"ctrlSpaceReplacesSelection", kMain, u"a [ ]b", u"{Ctrl+Space}", u"a ·b", 0},
        // Non-breaking spaces before high punctuation.
        Sequence{"questionAfterBlank", kMain, u"", u"mot ?", u"mot·?", 0},
        Sequence{"questionAfterWord", kMain, u"", u"mot?", u"mot·?", 0},
        Sequence{"questionAtStart", kMain, u"", u"?", u"·?", 0},
        Sequence{"afterMarker", kMain, u"mot·", u"!", u"mot·!", 0},
        Sequence{"allFive", kMain, u"", u"a:b;c!d?e%", u"a·:b·;c·!d·?e·%", 0},
        Sequence{"spacesOff", kMain, u"", u"mot :", u"mot :", 0, kNoSpaces},
        // Guillemets.
        Sequence{"guillemets", kMain, u"", u"\"mot\"", u"«·mot·»", 0, kGuillemets},
        Sequence{"guillemetsWithoutSpaces", kMain, u"", u"\"mot\"", u"«mot»", 0, kGuillemetsOnly},
        Sequence{"ctrlTypesStraightMark", kMain, u"", u"{Ctrl+QuotationMark}a\"", u"\"a«·", 0, kGuillemets},
        Sequence{"guillemetsOff", kMain, u"", u"\"a\"", u"\"a\"", 0},
        // Capitals.
        Sequence{"allCapsPart", 3, u"", u"été ß", u"ÉTÉ ß", 0, kAllCaps},
        Sequence{"mainTextNeverAllCaps", kMain, u"", u"été", u"été", 0, kAllCaps},
        // Paragraph marks shown.
        Sequence{"enterPutsMark", kMain, u"ab", u"{Enter}cd", u"ab¶\r\ncd", 0, kMarks},
        Sequence{"backspaceTakesBreakAndMark", kMain, u"ab¶\r\n|cd", u"{Backspace}", u"abcd", 0, kMarks},
        Sequence{"backspaceElsewhere", kMain, u"ab¶\r\ncd|", u"{Backspace}", u"ab¶\r\nc", 0, kMarks},
        Sequence{"backspaceNearStart", kMain, u"a|b", u"{Backspace}", u"b", 0, kMarks},
        Sequence{"backspaceAfterMarkInText", kMain, u"a¶bc|", u"{Backspace}", u"a¶b", 0, kMarks},
        Sequence{"deleteTakesMarkAndBreak", kMain, u"ab|¶\r\ncd", u"{Delete}", u"abcd", 0, kMarks},
        Sequence{"deleteMarkInText", kMain, u"a|¶bc", u"{Delete}", u"abc", 0, kMarks},
        Sequence{"rightStepsOverMark", kMain, u"ab|¶\r\ncd", u"{Right}x", u"ab¶\r\nxcd", 0, kMarks},
        Sequence{"rightInText", kMain, u"|ab¶\r\ncd", u"{Right}x", u"axb¶\r\ncd", 0, kMarks},
        Sequence{"leftInText", kMain, u"ab¶\r\ncd|", u"{Left}x", u"ab¶\r\ncxd", 0, kMarks},
        Sequence{"selectionDeletedWhole", kMain, u"a[bc¶\r\nd]e", u"{Backspace}", u"ae", 0,
                 kMarks},
        // The multiple clipboard.
        Sequence{"ctrlF1", kMain, u"", u"{Ctrl+F1}", u"ligne\r\nsuite", 0, kClipboard},
        Sequence{"ctrlF3", 2, u"x", u"{Ctrl+F3}", u"xtrois", 0, kClipboard},
        Sequence{"ctrlF4WithThreeEntries", kMain, u"", u"{Ctrl+F4}", u"", 0, kClipboard},
        Sequence{"ctrlShiftF1", kMain, u"", u"{Ctrl+Shift+F1}", u"", 0, kClipboard},
        // AltGr.
        Sequence{"altGrO", kMain, u"", u"{AltGr}o", u"œ", 0},
        Sequence{"altGrOnlyTheNextCharacter", kMain, u"", u"{AltGr}bo", u"bo", 0},
        Sequence{"altGrTable", kMain, u"", u"{AltGr}A{AltGr}O{AltGr}a{AltGr}à{AltGr}ç{AltGr}è{AltGr}é{AltGr}ù",
                 u"ÆŒæÀÇÈÉÙ", 0},
        Sequence{"ctrlAltIsNoAltGr", kMain, u"", u"{Ctrl+Alt}o", u"o", 0},
        Sequence{"altGrPreferenceOff", kMain, u"", u"{AltGr}o", u"o", 0,
                 [](TypingRules&) { gUseAltGrForCaps = false; }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Formatting and flags -------------------------------------------------------------------------

TEST_F(TypingRules, CtrlFKeysTypeTheEntriesInFileOrderWhenTheTreeIsSorted) {
    // Sorting puts "alpha" first in the tree, but Ctrl+F1 still types "zeta", the first line of
    // the file.
    AddClipboardEntries({"zeta", "alpha"});
    SetNodeSorted(W().treeClipboard->topLevelItem(0), true);
    ASSERT_EQ(NodeTag(W().treeClipboard->topLevelItem(0)->child(0)), QStringLiteral("alpha"));
    RichTextBox& box = Start(kMain);
    test::TypeScript(box, u"{Ctrl+F1}-{Ctrl+F2}"_qs);
    EXPECT_EQ(box.Text(), u"zeta-alpha"_qs);
}

TEST_F(TypingRules, RefusedBlankShowsTheMessageUntilTheNextTypedCharacter) {
    RichTextBox& box = Start(kMain);
    test::TypeScript(box, u"a{Space}{Space}"_qs);
    EXPECT_EQ(MessagePanel(), QStringLiteral("Space already present"));
    EXPECT_FALSE(W().StatusBarQuillbox->PanelPicture(kPanelMessage).isNull());
    // Shift alone is no typed character, so the message stays.
    test::TypeScript(box, u"{Shift}"_qs);
    EXPECT_EQ(MessagePanel(), QStringLiteral("Space already present"));
    test::TypeScript(box, u"b"_qs);
    EXPECT_EQ(MessagePanel(), QString());
    EXPECT_TRUE(W().StatusBarQuillbox->PanelPicture(kPanelMessage).isNull());
}

TEST_F(TypingRules, AClickBetweenTwoBlanksLetsTheSecondThrough) {
    RichTextBox& box = Start(kMain);
    test::TypeScript(box, u"a{Space}"_qs);
    // The click resets the memory of the last key, so the next blank is accepted with no beep.
    TextBox_Click(kMain);
    test::TypeScript(box, u"{Space}b"_qs);
    EXPECT_EQ(box.Text(), u"a  b"_qs);
    EXPECT_EQ(prompts_.BeepCount(), 0);
}

TEST_F(TypingRules, TypedAndRemovedMarksAreNoCharactersOfThePart) {
    ShowParagraphMarks();
    RichTextBox& box = Start(kMain, u"ab"_qs);
    test::TypeScript(box, u"{Enter}cd"_qs);
    // "ab¶\r\ncd" has 7 characters, less 2 for the break and 1 for the mark, which leaves 4.
    EXPECT_EQ(gParagraphMarkCount[kMain], 1);
    EXPECT_EQ(gTextBoxLength[kMain][kLengthCurrent], 4);
    // Position 5 is just after the break, so Backspace removes the break and its mark together.
    box.SetSelStart(5);
    test::TypeScript(box, u"{Backspace}"_qs);
    EXPECT_EQ(box.Text(), u"abcd"_qs);
    EXPECT_EQ(gParagraphMarkCount[kMain], 0);
    EXPECT_EQ(gTextBoxLength[kMain][kLengthCurrent], 4);
}

TEST_F(TypingRules, MarkersAreGreyInTextAndTakeTheColourOfAnInterTitle) {
    RichTextBox& box = Start(kMain, u"a"_qs);
    test::TypeScript(box, u"{Ctrl+Space}b"_qs);
    // In "a·b", the marker at 1 is grey and the following "b" has the text colour.
    EXPECT_EQ(ColourAt(box, 1), gColorMarkers);
    EXPECT_EQ(ColourAt(box, 2), gColorText);

    box.SetSelStart(0);
    box.SetSelLength(box.TextLength());
    box.SetSelColor(gInterColor[1]);
    box.SetSelStart(box.TextLength());
    test::TypeScript(box, u"{Ctrl+Space}c?"_qs);
    EXPECT_EQ(box.Text(), u"a·b·c·?"_qs);
    // In "a·b·c·?", positions 3 to 6 are the new marker, "c", the automatic marker and "?", and
    // all of them take the inter-title colour.
    for (int p = 3; p < 7; ++p)
        EXPECT_EQ(ColourAt(box, p), gInterColor[1]) << p;
}

TEST_F(TypingRules, CtrlWithTheQuotationKeyLeavesTheNextGuillemetAsItWas) {
    gFrenchQuotationMarks = true;
    RichTextBox& box = Start(kMain);
    // Ctrl with the quotation key types a straight mark and leaves the guillemet state open, so
    // the next " closes with ».
    test::TypeScript(box, u"\"a{Ctrl+QuotationMark}"_qs);
    EXPECT_TRUE(gFrenchQuoteOpen);
    test::TypeScript(box, u"\""_qs);
    EXPECT_FALSE(gFrenchQuoteOpen);
    EXPECT_EQ(box.Text(), u"«·a\"·»"_qs);
}

TEST_F(TypingRules, EnterAndBlankTakeAnUndoSnapshotButARefusedBlankDoesNot) {
    RichTextBox& box = Start(kMain);
    test::TypeScript(box, u"a{Space}"_qs);
    // The blank took a snapshot, recorded for the main text.
    const int afterBlank = gUndoPosition;
    EXPECT_EQ(gUndoTextBox[afterBlank], kMain);
    // The refused blank adds no snapshot.
    test::TypeScript(box, u"{Space}"_qs);
    EXPECT_EQ(gUndoPosition, afterBlank);
    test::TypeScript(box, u"b{Enter}"_qs);
    EXPECT_NE(gUndoPosition, afterBlank);
}

TEST_F(TypingRules, CtrlVDisablesPasteUntilItsReleaseWhichRecordsThePart) {
    QGuiApplication::clipboard()->setText(u"collé"_qs);
    RichTextBox& box = Start(kMain, u"x"_qs);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    QApplication::sendEvent(&box, &press);
    // Paste stays disabled while Ctrl+V is held; the paste itself has already happened on the
    // press.
    EXPECT_FALSE(W().mnuPaste->isEnabled());
    EXPECT_EQ(box.Text(), u"xcollé"_qs);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    QApplication::sendEvent(&box, &release);
    // The release turns paste back on and records an undo snapshot of the main text that holds the
    // pasted text.
    EXPECT_TRUE(W().mnuPaste->isEnabled());
    EXPECT_EQ(gUndoTextBox[gUndoPosition], kMain);
    EXPECT_TRUE(gUndoTextRTF[gUndoPosition].contains(u"coll"_qs));
}

TEST_F(TypingRules, PastedTextIsPlainAndTakesTheFormatAtTheCaret) {
    QGuiApplication::clipboard()->setText(u"gras"_qs);
    RichTextBox& box = Start(kMain, u"a|b"_qs);
    // The bold set at the caret applies to the four pasted characters.
    box.SetSelBold(true);
    test::TypeScript(box, u"{Ctrl+V}"_qs);
    EXPECT_EQ(box.Text(), u"agrasb"_qs);
    box.SetSelStart(1);
    box.SetSelLength(4);
    EXPECT_EQ(box.SelBold(), true);
}

// ---- The interview Enter ----------------------------------------------------------------------------

class InterviewEnter : public TypingRules {
protected:
    void SetUp() override {
        TypingRules::SetUp();
        // Two entries, "Q : " and "R : ". Only the question's prefix is bold, and only the text
        // after the question is italic.
        gQAActive = true;
        gQAText = {u"Q : "_qs, u"R : "_qs};
        gQABold = {true, false};
        gQAFollowingItalic = {true, false};
    }

    struct Look {
        bool bold;
        bool italic;
        qint32 colour;
    };
    Look LookAt(RichTextBox& box, int from, int length) {
        box.SetSelStart(from);
        box.SetSelLength(length);
        // value() throws if the range has mixed formatting, which would fail the test.
        return {box.SelBold().value(), box.SelItalic().value(), box.SelColor().value()};
    }
};

TEST_F(InterviewEnter, EntersAlternateQuestionAndAnswerWithTheirStyles) {
    RichTextBox& box = Start(kMain, u"Intro"_qs);
    test::TypeScript(box, u"{Enter}qq{Enter}rr{Enter}"_qs);
    // Three Enters give Q, R and Q, so the next entry is R (index 1). "Q : " spans 7 to 10, "qq"
    // 11 to 12, and "R : rr" 15 to 20.
    EXPECT_EQ(box.Text(), u"Intro\r\nQ : qq\r\nR : rr\r\nQ : "_qs);
    EXPECT_EQ(gQANextEntry, 1);
    const Look prefix = LookAt(box, 7, 4);
    EXPECT_TRUE(prefix.bold);
    EXPECT_FALSE(prefix.italic);
    const Look question = LookAt(box, 11, 2);
    EXPECT_FALSE(question.bold);
    EXPECT_TRUE(question.italic);
    const Look answer = LookAt(box, 15, 6);
    EXPECT_FALSE(answer.bold);
    EXPECT_FALSE(answer.italic);
}

TEST_F(InterviewEnter, ANewlineEntryBreaksAfterItsPrefixAndLevelsColourTheText) {
    gQANewline = {true, false};
    gQAInter2 = {true, false};
    gQAItalic = {true, false};
    gQAFollowingInter3 = {true, false};
    RichTextBox& box = Start(kMain, u"x"_qs);
    test::TypeScript(box, u"{Enter}suite"_qs);
    // The Q entry breaks after its prefix: "Q : " at 3 to 6, the break at 7 and 8, and "suite" at
    // 9 to 13.
    EXPECT_EQ(box.Text(), u"x\r\nQ : \r\nsuite"_qs);
    const Look prefix = LookAt(box, 3, 4);
    EXPECT_TRUE(prefix.bold);
    EXPECT_FALSE(prefix.italic);
    EXPECT_EQ(prefix.colour, gInterColor[1]);
    const Look following = LookAt(box, 9, 5);
    EXPECT_TRUE(following.bold);
    EXPECT_EQ(following.colour, gInterColor[2]);
}

TEST_F(InterviewEnter, OnlyAPlainEnterInTheMainTextAdvances) {
    RichTextBox& box = Start(kMain, u"x"_qs);
    // Shift+Enter in the main text adds a plain break and does not advance the entries.
    test::SendKey(box, Qt::Key_Return, Qt::ShiftModifier, u"\r"_qs);
    EXPECT_EQ(box.Text(), u"x\r\n"_qs);
    EXPECT_EQ(gQANextEntry, 0);
    // Enter in part 5 also adds a plain break.
    RichTextBox& lead = Start(5, u"y"_qs);
    test::TypeScript(lead, u"{Enter}"_qs);
    EXPECT_EQ(lead.Text(), u"y\r\n"_qs);
    EXPECT_EQ(gQANextEntry, 0);
}

// ---- Notes are never changed ------------------------------------------------------------------------

struct InsideNote {
    const char* name;
    const char16_t* keys;
    int beeps;  // through the program's prompts; the part's own refusals beep on their own
    std::function<void(TypingRules&)> setup = {};
};

class TypingInsideANote : public TypingRules, public ::testing::WithParamInterface<InsideNote> {
public:
    void Marks() { ShowParagraphMarks(); }
    void Clipboard() { AddClipboardEntries({"entrée"}); }
};

TEST_P(TypingInsideANote, LeavesTheNoteAsItIs) {
    const InsideNote& c = GetParam();
    if (c.setup)
        c.setup(*this);
    // The caret stands inside a note spanning a break, written in angle brackets in PlaceText's
    // markup.
    RichTextBox& box = Start(kMain, u"ab <NO|TE\r\nNOTE> cd"_qs);
    // The RTF is compared, so formatting changes fail too, not just text changes.
    const QString rtf = box.TextRTF();
    test::TypeScript(box, QString::fromUtf16(c.keys));
    EXPECT_EQ(box.TextRTF(), rtf);
    EXPECT_EQ(prompts_.BeepCount(), c.beeps);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TypingInsideANote,
    ::testing::Values(
        InsideNote{"ctrlSpace", u"{Ctrl+Space}", 0}, InsideNote{"colon", u":", 0},
        InsideNote{"blanks", u"{Space}{Space}", 0},
        InsideNote{"guillemet", u"\"", 0, kGuillemets},
        InsideNote{"straightMark", u"{Ctrl+QuotationMark}", 0, kGuillemets},
        InsideNote{"clipboardEntry", u"{Ctrl+F1}", 1,
                   [](TypingRules& t) { static_cast<TypingInsideANote&>(t).Clipboard(); }},
        InsideNote{"markKeys", u"{Enter}{Backspace}{Delete}", 0,
                   [](TypingRules& t) { static_cast<TypingInsideANote&>(t).Marks(); }},
        InsideNote{"interviewEnter", u"{Enter}", 0,
                   [](TypingRules&) {
                       gQAActive = true;
                       gQAText = {u"Q"_qs, u"R"_qs};
                   }},
        InsideNote{"allCaps", u"x", 0, kAllCaps}),
    [](const auto& info) { return std::string(info.param.name); });

// The blank at the end of the note is kept and the marker goes after it, giving "NOTE ·?", whereas
// a typed blank would be replaced.
TEST_F(TypingRules, ANoteEndingInABlankKeepsItBeforePunctuation) {
    RichTextBox& box = Start(kMain, u"<NOTE >"_qs);
    test::TypeScript(box, u"?"_qs);
    EXPECT_EQ(box.Text(), u"NOTE ·?"_qs);
}

}  // namespace
}  // namespace qb
