/*
 * Tests the search window across the story parts: Find next, Match case and Whole word, accents
 * written decomposed, Search all with its green highlight and the removal of that highlight,
 * Replace, Replace all, the empty-story report, and what the window remembers between openings.
 * FindReplace builds on the notes fixture, opens the window through ShowSearchDialog and reaches
 * it again through SearchWindow. Tests call the window's click handlers directly. Answers to
 * end-of-search messages are queued beforehand in the scripted prompts. Results are read from the
 * parts, from the labels and from gSearchTextBox and gSearchPosition.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTextCursor>

#include "editor/editor_services.h"
#include "editor/frm_search.h"
#include "editor/notes_fixture.h"
#include "editor/search_highlight.h"
#include "platform/widgets/status_bar.h"
#include "shell/display_controls.h"
#include "story/print_qstring.h"
#include "support/test_support.h"

namespace qb {
namespace {

class FindReplace : public test::NotesWindow {
protected:
    void SetUp() override {
        NotesWindow::SetUp();
        // Points the program's ini file at a path inside dir_, so the window's reads and writes of
        // that file stay in the test's directory.
        gIniPath = dir_.Path(QStringLiteral("Quillbox.ini"));
    }
    void TearDown() override {
        // The window may already be gone when a test closed it and its deferred delete has run.
        if (SearchWindow())
            delete SearchWindow();
        NotesWindow::TearDown();
    }

    // Mode 0 opens the window on the Search tab and mode 1 on the Replace tab, as
    // TheTextsAndOptionsComeBackWithTheWindow checks.
    frmSearch& Open(int mode) {
        ShowSearchDialog(mode);
        return *SearchWindow();
    }
    // The parts' selections after each Find next, as "part:start" ("end" for the message).
    QString FindNext(frmSearch& s) {
        // A message added by the click means the search reached its end; otherwise the result is
        // read from the globals, for example "2:4" for part 2 at position 4.
        const qsizetype before = prompts_.Messages().size();
        s.cmdFollowing_Click();
        if (prompts_.Messages().size() > before)
            return QStringLiteral("end");
        return QStringLiteral("%1:%2").arg(gSearchTextBox).arg(gSearchPosition);
    }

    test::ScratchDir dir_;
};

TEST_F(FindReplace, FindNextWalksThePartsThenSaysTheSearchIsComplete) {
    // Walk order is 2, 5, 6. Part 4 is hidden and is skipped, and "Dog" at 6:0 counts because case
    // is ignored. After 6:8 comes the completion message, and the next click starts over at 2:4.
    Part(2).SetText(QStringLiteral("one dog"));
    Part(5).SetText(QStringLiteral("dog"));
    Part(4).SetText(QStringLiteral("dog hidden"));
    Part(4).hide();
    Part(6).SetText(QStringLiteral("Dog and dog"));
    frmSearch& s = Open(0);
    s.txtSearch->setText(QStringLiteral("dog"));
    // Queues OK answers for any message the walk raises.
    for (int i = 0; i < 6; ++i)
        prompts_.Answer(PromptAnswer::OK);
    const QStringList walk{"2:4", "5:0", "6:0", "6:8", "end", "2:4"};
    for (const QString& expected : walk)
        EXPECT_EQ(FindNext(s), expected);
    EXPECT_EQ(prompts_.Messages().at(0).text, QStringLiteral("Search completed"));
    EXPECT_EQ(prompts_.Messages().at(0).icon, MessageIcon::Information);
    EXPECT_EQ(Part(2).SelText(), QStringLiteral("dog"));
}

// One Search all run; options is the value SearchOptions() must report for the two boxes.
struct OptionsCase {
    bool matchCase;
    bool wholeWord;
    int options;
    int found;  // occurrences Search all counts
};

class FindOptions : public FindReplace, public ::testing::WithParamInterface<OptionsCase> {};

TEST_P(FindOptions, MatchCaseAndWholeWordDecideWhatIsFound) {
    const OptionsCase& c = GetParam();
    Part(6).SetText(QStringLiteral("Cat cat concat CAT"));
    frmSearch& s = Open(0);
    s.txtSearch->setText(QStringLiteral("cat"));
    s.chkMatchCase->setChecked(c.matchCase);
    s.chkWholeWord->setChecked(c.wholeWord);
    // The option bits seen here: Match case adds 4 and Whole word adds 2.
    EXPECT_EQ(s.SearchOptions(), c.options);
    s.cmdSearchAll_Click();
    // The label shows the occurrences word followed by ": " and the count; other tests set that
    // word to "Occurrences".
    EXPECT_EQ(s.lblSearchAll->text(), QStringLiteral(": %1").arg(c.found));
    EXPECT_FALSE(s.lblSearchAll->isHidden());
}

// In "Cat cat concat CAT": no options finds 4 (the "cat" inside "concat" included), Match case
// finds 2 ("cat" and the one in "concat"), Whole word finds 3, and both together find 1.
INSTANTIATE_TEST_SUITE_P(Options, FindOptions,
                         ::testing::Values(OptionsCase{false, false, 0, 4}, OptionsCase{true, false, 4, 2},
                                           OptionsCase{false, true, 2, 3}, OptionsCase{true, true, 6, 1}));

// A story keeps what other systems wrote: "é" as "e" and a combining accent. The accent typed
// finds it, and each command works on the characters as written.
TEST_F(FindReplace, ATypedAccentFindsItWrittenDecomposed) {
    // "e" followed by a combining acute, nine characters. After "Le maire de " it spans 12..20,
    // and the precomposed "Montréal" starts at 28.
    const QString written = QStringLiteral("Montre\u0301al");
    Part(2).SetText(QStringLiteral("Le maire de ") + written + QStringLiteral(" et de Montr\u00e9al"));
    frmSearch& s = Open(1);
    s.txtSearch->setText(QStringLiteral("montr\u00e9al"));
    EXPECT_EQ(FindNext(s), QStringLiteral("2:12"));
    // Find next selects all nine characters as written, the accent included.
    EXPECT_EQ(Part(2).SelText(), written);
    EXPECT_EQ(FindNext(s), QStringLiteral("2:28"));

    gTxtToolsWordStatisticsOccurrences = QStringLiteral("Occurrences");
    s.cmdSearchAll_Click();
    EXPECT_EQ(s.lblSearchAll->text(), QStringLiteral("Occurrences: 2"));
    // The highlight covers the accent and the letters after it, and stops at the word's end.
    const auto highlighted = [this](int position) {
        QTextCursor cursor(Part(2).document());
        cursor.setPosition(position + 1);  // the format of the character before the cursor
        return cursor.charFormat().background().color() == QColor(0, 255, 0);
    };
    // Position 18 is the combining accent and 20 the final "l"; 21 is the space after the word.
    EXPECT_TRUE(highlighted(18));
    EXPECT_TRUE(highlighted(20));
    EXPECT_FALSE(highlighted(21));

    s.txtReplace->setText(QStringLiteral("Qu\u00e9bec"));
    prompts_.Answer(PromptAnswer::OK);
    s.cmdReplaceAll_Click();
    // Both forms are replaced, the decomposed one in all nine of its characters.
    EXPECT_EQ(Part(2).Text(), QStringLiteral("Le maire de Qu\u00e9bec et de Qu\u00e9bec"));
}

// However many marks a letter carries, the accent that composes with it is found: Find next
// selects the letter with all its marks and Search all counts it.
TEST_F(FindReplace, ALetterUnderManyMarksIsFoundWhole) {
    // "a" under 31 combining U+0316 marks and then a combining acute: 33 characters starting at 4,
    // after "Voil".
    const QString underMarks = QStringLiteral("a") + QString(31, QChar(0x0316)) + QStringLiteral("\u0301");
    Part(2).SetText(QStringLiteral("Voil") + underMarks + QStringLiteral(" et l\u00e0"));
    frmSearch& s = Open(1);
    s.txtSearch->setText(QStringLiteral("\u00e1"));
    EXPECT_EQ(FindNext(s), QStringLiteral("2:4"));
    EXPECT_EQ(Part(2).SelText(), underMarks);
    s.cmdSearchAll_Click();
    EXPECT_EQ(s.lblSearchAll->text(), QStringLiteral(": 1"));
}

TEST_F(FindReplace, SearchAllSkipsNoteRunsAndFindNextTakesTheHighlightOff) {
    // The appended note run also contains "budget", and Search all must not count it.
    const QString stamp = QStringLiteral("JD budget 09:07");
    Part(6).SetText(QStringLiteral("The budget. "));
    Part(6).SetSelStart(4);
    Part(6).SetSelLength(6);
    // Makes the word "budget" at 4..10 bold, to check later that the highlight keeps it.
    Part(6).SetSelBold(true);
    Part(6).SetSelStart(Part(6).TextLength());
    Part(6).SetSelRTF(NoteRunRtf(stamp));
    Part(1).SetText(QStringLiteral("budget"));
    gTxtToolsWordStatisticsOccurrences = QStringLiteral("Occurrences");
    gStoryModified = false;
    frmSearch& s = Open(0);
    s.txtSearch->setText(QStringLiteral("budget"));
    s.cmdSearchAll_Click();
    // Two occurrences: the plain one in part 6 and the one in part 1, the note's excluded.
    EXPECT_EQ(s.lblSearchAll->text(), QStringLiteral("Occurrences: 2"));
    EXPECT_TRUE(gTextBoxHighlighted[1]);
    EXPECT_TRUE(gTextBoxHighlighted[6]);
    // Putting the highlight does not mark the story modified.
    EXPECT_FALSE(gStoryModified);
    // The green of the highlight appears in the part's RTF colour table.
    EXPECT_TRUE(Part(6).TextRTF().contains("\\red0\\green255\\blue0"));
    // The highlighted word keeps its bold.
    Part(6).SetSelStart(4);
    Part(6).SetSelLength(6);
    EXPECT_EQ(Part(6).SelBold(), std::optional<bool>(true));

    // Find next goes to part 1 first, and the same click removes part 6's highlight and clears its
    // flag.
    EXPECT_EQ(FindNext(s), QStringLiteral("1:0"));
    EXPECT_FALSE(gTextBoxHighlighted[6]);
    EXPECT_FALSE(Part(6).TextRTF().contains("\\red0\\green255\\blue0"));
    EXPECT_TRUE(Part(6).TextRTF().contains("\\red255\\green255\\blue0"));  // the note run's colour stays
}

// The level-3 inter-title's green and other markup survive a Search all followed by the removal.
TEST_F(FindReplace, RemovingTheHighlightKeepsColoursAndFormatting) {
    // "green title" at 0..11 is given the same green as the highlight, and bold, so the removal
    // must tell the two apart.
    RichTextBox& part = Part(6);
    part.SetText(QStringLiteral("green title and word"));
    part.SetSelStart(0);
    part.SetSelLength(11);
    part.SetSelColor(QColor(0, 255, 0));
    part.SetSelBold(true);
    const QString before = part.TextRTF();
    frmSearch& s = Open(0);
    s.txtSearch->setText(QStringLiteral("title"));
    s.cmdSearchAll_Click();
    ASSERT_TRUE(gTextBoxHighlighted[6]);
    RemoveHighlight();
    // The test pins gSearchTextBox at 7 after the removal.
    EXPECT_EQ(gSearchTextBox, 7);
    // The rich text comes back identical to its state before the Search all.
    EXPECT_EQ(part.TextRTF(), before);
    part.SetSelStart(6);
    part.SetSelLength(5);
    EXPECT_EQ(part.SelQColor(), std::optional<QColor>(QColor(0, 255, 0)));
    EXPECT_EQ(part.SelBold(), std::optional<bool>(true));
}

struct SearchAllCase {
    const char* search;
    bool matchCase;
    bool wholeWord;
};

class SearchAllResult : public FindReplace, public ::testing::WithParamInterface<SearchAllCase> {};

// Search all highlights the part in place; the part ends as it did when each part went through
// the scratch box and back: the same rich text, the caret at the start.
TEST_P(SearchAllResult, ThePartEndsAsACopyThroughTheScratchBoxLeftIt) {
    const SearchAllCase& c = GetParam();
    RichTextBox& part = Part(6);
    // Part 6 gets a bold run, a coloured run, a raised run and an appended note holding "budget
    // aa", with the caret at 30.
    part.SetText(QStringLiteral("The budget, the Budget\r\nbudgets: aaa Aa a budget"));
    part.SetSelStart(4);
    part.SetSelLength(9);
    part.SetSelBold(true);
    part.SetSelStart(14);
    part.SetSelLength(8);
    part.SetSelColor(QColor(0, 0, 192));
    part.SetSelStart(24);
    part.SetSelLength(3);
    part.SetSelCharOffset(100);
    part.SetSelStart(part.TextLength());
    part.SetSelRTF(NoteRunRtf(QStringLiteral("JD budget aa")));
    part.SetSelStart(30);
    const int options = (c.matchCase ? RichTextBox::kFindMatchCase : 0) | (c.wholeWord ? RichTextBox::kFindWholeWord : 0);

    // Builds the expected result in the scratch box. It copies the part's RTF, highlights each
    // match found there that is not in a protected run, and counts those matches.
    RichTextBox& draft = *W().rtfDraft;
    draft.SetTextRTF(part.TextRTF());
    int expectedCount = 0;
    // Searching again from p + 1 lets overlapping matches count, such as "aa" found at 0 and at 1
    // in "aaa".
    for (int p = draft.Find(c.search, 0, -1, options); p >= 0; p = draft.Find(c.search, p + 1, -1, options)) {
        // Find leaves the match selected; a match wholly or partly inside the note is neither
        // highlighted nor counted.
        if (draft.SelProtected() == false) {
            PutSearchHighlight(draft);
            ++expectedCount;
        }
    }
    const QString copied = draft.TextRTF();

    frmSearch& s = Open(0);
    s.txtSearch->setText(QString::fromUtf8(c.search));
    s.chkMatchCase->setChecked(c.matchCase);
    s.chkWholeWord->setChecked(c.wholeWord);
    s.cmdSearchAll_Click();
    EXPECT_EQ(s.lblSearchAll->text(), QStringLiteral(": %1").arg(expectedCount));
    EXPECT_EQ(gTextBoxHighlighted[6], expectedCount > 0);
    // With a highlight the caret ends at 0; with none, as for "zz", it stays at 30.
    EXPECT_EQ(part.SelStart(), expectedCount > 0 ? 0 : 30);
    EXPECT_EQ(part.SelLength(), 0);
    const QString highlighted = part.TextRTF();
    // Loading the expected RTF into the same part lets both strings come from that box before they
    // are compared.
    part.SetTextRTF(copied);
    EXPECT_EQ(highlighted, part.TextRTF());
}

INSTANTIATE_TEST_SUITE_P(Searches, SearchAllResult,
                         ::testing::Values(SearchAllCase{"budget", false, false}, SearchAllCase{"Budget", true, false},
                                           SearchAllCase{"budget", false, true}, SearchAllCase{"aa", false, false},
                                           SearchAllCase{"aa", true, true}, SearchAllCase{"zz", false, false}));

TEST_F(FindReplace, AHighlightPutByAnotherWindowIsTakenOffToo) {
    Part(3).SetText(QStringLiteral("word"));
    // Puts a highlight on part 3 through the scratch box and sets its flag by hand, the state
    // another window leaves behind.
    RichTextBox& draft = *W().rtfDraft;
    draft.SetTextRTF(Part(3).TextRTF());
    draft.SetSelStart(0);
    draft.SetSelLength(4);
    PutSearchHighlight(draft);
    Part(3).SetTextRTF(draft.TextRTF());
    gTextBoxHighlighted[3] = true;
    Open(0);  // loading the window keeps the flags
    EXPECT_TRUE(gTextBoxHighlighted[3]);
    RemoveHighlight();
    // The removal strips every highlight control word from the part's RTF.
    EXPECT_FALSE(Part(3).TextRTF().contains("\\highlight"));
}

// The replacement "[a]" holds the searched "a", yet each inserted "a" is not searched again. That
// gives 2 replacements in part 0 and 3 in part 3, 5 in all.
TEST_F(FindReplace, ReplaceAllEndsWhenTheReplacementHoldsTheSearchedText) {
    Part(0).SetText(QStringLiteral("a b a"));
    Part(3).SetText(QStringLiteral("aaa"));
    Part(3).hide();  // hidden parts are replaced too
    frmSearch& s = Open(1);
    s.txtSearch->setText(QStringLiteral("a"));
    s.txtReplace->setText(QStringLiteral("[a]"));
    prompts_.Answer(PromptAnswer::OK);
    s.cmdReplaceAll_Click();
    EXPECT_EQ(Part(0).Text(), QStringLiteral("[a] b [a]"));
    EXPECT_EQ(Part(3).Text(), QStringLiteral("[a][a][a]"));
    ASSERT_EQ(prompts_.Messages().size(), 1);
    EXPECT_EQ(prompts_.Messages().at(0).text, QStringLiteral("Search completed\r\n5 Replacements done"));
    EXPECT_TRUE(gStoryModified);
    // After Replace all the search state is part 0 at position -1.
    EXPECT_EQ(gSearchTextBox, 0);
    EXPECT_EQ(gSearchPosition, -1);
}

struct ReplaceCase {
    const char* text;
    const char* search;
    const char* replacement;
    bool wholeWord;
    const char* result;
    int count;
};

class ReplaceAllCases : public FindReplace, public ::testing::WithParamInterface<ReplaceCase> {};

// One Replace all over part 6, checked on the resulting text and on the count at the end of the
// message.
TEST_P(ReplaceAllCases, EveryOccurrenceStandingBeforeIsReplacedOnce) {
    const ReplaceCase& c = GetParam();
    Part(6).SetText(QString::fromUtf8(c.text));
    frmSearch& s = Open(1);
    s.txtSearch->setText(QString::fromUtf8(c.search));
    s.txtReplace->setText(QString::fromUtf8(c.replacement));
    s.chkWholeWord->setChecked(c.wholeWord);
    prompts_.Answer(PromptAnswer::OK);
    s.cmdReplaceAll_Click();
    EXPECT_EQ(Part(6).Text(), QString::fromUtf8(c.result));
    EXPECT_TRUE(prompts_.Messages().at(0).text.endsWith(QStringLiteral("%1 Replacements done").arg(c.count)));
}

// Worked cases: removing "a" from "aa aa" leaves " " after 4 replacements. Whole word skips the
// "cat" inside "concat". "y" to "yy" in "xyz" happens once. "zz" finds nothing, so 0.
INSTANTIATE_TEST_SUITE_P(Cases, ReplaceAllCases,
                         ::testing::Values(ReplaceCase{"aa aa", "a", "", false, " ", 4},
                                           ReplaceCase{"cat Cat", "cat", "dog", false, "dog dog", 2},
                                           ReplaceCase{"cat concat", "cat", "cats", true, "cats concat", 1},
                                           ReplaceCase{"xyz", "y", "yy", false, "xyyz", 1},
                                           ReplaceCase{"nothing", "zz", "a", false, "nothing", 0}));

TEST_F(FindReplace, ReplaceAllLeavesNoteRunsAlone) {
    const QString stamp = QStringLiteral("JD 05/01 09:07");
    Part(6).SetText(QStringLiteral("JD said"));
    Part(6).SetSelStart(0);
    // Inserts the note at the very start, so the text reads stamp + "JD said", and the note holds
    // a "JD" of its own.
    Part(6).SetSelRTF(NoteRunRtf(stamp));
    frmSearch& s = Open(1);
    s.txtSearch->setText(QStringLiteral("JD"));
    s.txtReplace->setText(QStringLiteral("Jane"));
    s.chkMatchCase->setChecked(true);
    prompts_.Answer(PromptAnswer::OK);
    s.cmdReplaceAll_Click();
    // Only the "JD" outside the note becomes "Jane".
    EXPECT_EQ(Part(6).Text(), stamp + QStringLiteral("Jane said"));
}

TEST_F(FindReplace, ReplaceReplacesTheMatchThenFindsTheNext) {
    Part(6).SetText(QStringLiteral("red, red"));
    frmSearch& s = Open(1);
    s.txtSearch->setText(QStringLiteral("red"));
    s.txtReplace->setText(QStringLiteral("blue"));
    // Find next first selects "red" at 0 in part 6.
    EXPECT_EQ(FindNext(s), QStringLiteral("6:0"));
    // Replace swaps the selected match for "blue", then selects the next match: "red" at 6 in
    // "blue, red".
    s.cmdReplace_Click();
    EXPECT_EQ(Part(6).Text(), QStringLiteral("blue, red"));
    EXPECT_EQ(Part(6).SelStart(), 6);
    EXPECT_EQ(Part(6).SelText(), QStringLiteral("red"));
}

// No part holds any text, so Find next reports the empty story in the message panel and beeps
// once.
TEST_F(FindReplace, AnEmptyStoryIsReportedInTheStatusBar) {
    frmSearch& s = Open(0);
    s.txtSearch->setText(QStringLiteral("x"));
    s.cmdFollowing_Click();
    EXPECT_EQ(W().StatusBarQuillbox->PanelText(kPanelMessage), QStringLiteral("Empty story:"));
    EXPECT_EQ(prompts_.BeepCount(), 1);
}

TEST_F(FindReplace, TheTextsAndOptionsComeBackWithTheWindow) {
    frmSearch& s = Open(1);
    // Opened in mode 1, the window shows the Replace tab and its replace box, hides Search all,
    // and keeps Find next disabled while the search box is empty.
    EXPECT_EQ(s.TabStripSearchReplace->currentIndex(), 1);
    EXPECT_FALSE(s.txtReplace->isHidden());
    EXPECT_TRUE(s.cmdSearchAll->isHidden());
    EXPECT_FALSE(s.cmdFollowing->isEnabled());
    s.txtSearch->setText(QStringLiteral("find me"));
    s.txtReplace->setText(QStringLiteral("put me"));
    s.chkWholeWord->setChecked(true);
    EXPECT_TRUE(s.cmdFollowing->isEnabled());
    s.close();
    // close() only schedules the deletion; sending posted DeferredDelete events carries it out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(SearchWindow(), nullptr);  // deleted on close

    frmSearch& again = Open(0);
    // Reopened on the Search tab, the window brings back both texts and Whole word; Match case
    // stays off, and the replace box is hidden on this tab.
    EXPECT_EQ(again.txtSearch->text(), QStringLiteral("find me"));
    EXPECT_EQ(again.txtReplace->text(), QStringLiteral("put me"));
    EXPECT_TRUE(again.chkWholeWord->isChecked());
    EXPECT_FALSE(again.chkMatchCase->isChecked());
    EXPECT_EQ(again.TabStripSearchReplace->currentIndex(), 0);
    EXPECT_TRUE(again.txtReplace->isHidden());
}

}  // namespace
}  // namespace qb
