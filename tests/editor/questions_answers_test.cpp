/*
 * Checks the question-and-answer layout of the main text. Switching it on through a confirmation
 * dialog inserts the question prefix, each Enter then adds the next prefix in turn, and switching
 * off leaves the text and later Enters alone. The fixture sets two prefixes, both bold, with
 * italic following only the question, and resets the layout settings around each test.
 */
#include <gtest/gtest.h>

#include <QAction>

#include "editor/editor_services.h"
#include "editor/editor_state.h"
#include "editor/questions_answers.h"
#include "editor_fixture.h"
#include "key_script.h"
#include "settings/qa_layout.h"
#include "story/new_story.h"

namespace qb {
namespace {

// Index of the main text among the story parts.
constexpr int kMain = 6;

class QuestionsAnswers : public test::EditorWindow {
protected:
    void SetUp() override {
        EditorWindow::SetUp();
        ResetQALayout();
        gQAText = {u"Q. "_qs, u"R. "_qs};
        gQABold = {true, true};
        gQAFollowingItalic = {true, false};
    }
    void TearDown() override {
        ResetQALayout();
        EditorWindow::TearDown();
    }

    // The dialog answers OK (the layout goes on) or Cancel.
    void Switch(bool confirm) {
        int shown = 0;
        // The scoped dialog runs this lambda where the dialog would show, counting the showings
        // and taking the given answer as gQAActive.
        ScopedQuestionsAnswersDialog dialog([&shown, confirm] {
            ++shown;
            gQAActive = confirm;
        });
        ApplyQuestionsAnswersLayout();
        dialogShown = shown;
    }

    // The toolbar button and the menu entry must agree, so one stale check fails either helper.
    bool ShownOn() {
        return W().ToolbarEdition->Button(u"QA"_qs)->isChecked() && W().mnuFormatQA->isChecked();
    }
    bool ShownOff() {
        return !W().ToolbarEdition->Button(u"QA"_qs)->isChecked() && !W().mnuFormatQA->isChecked();
    }

    struct Look {
        std::optional<bool> bold;
        std::optional<bool> italic;
        std::optional<qint32> colour;
    };
    // LookAt leaves its range selected, so SelUnderline can be read right after it.
    Look LookAt(int from, int length) {
        RichTextBox& box = Part(kMain);
        box.SetSelStart(from);
        box.SetSelLength(length);
        return {box.SelBold(), box.SelItalic(), box.SelColor()};
    }

    int dialogShown = 0;
};

TEST_F(QuestionsAnswers, OnInAnEmptyMainTextTheFirstQuestionStartsAndTheFirstEnterAnswers) {
    Switch(true);
    EXPECT_TRUE(gQAActive);
    EXPECT_TRUE(ShownOn());
    RichTextBox& box = Part(kMain);
    EXPECT_EQ(box.Text(), u"Q. "_qs);
    EXPECT_EQ(gQANextEntry, 1);
    test::TypeScript(box, u"Qui ?{Enter}Moi."_qs);
    EXPECT_EQ(box.Text(), u"Q. Qui·?\r\nR. Moi."_qs);
    // gQANextEntry 1 means the answer's prefix comes next. "Q. " spans 0 to 3 and "Qui" 3 to 6;
    // after the CR LF at 8 and 9, "R. " spans 10 to 13 and "Moi." 13 to 17.
    EXPECT_EQ(LookAt(0, 3).bold, true);
    EXPECT_EQ(LookAt(0, 3).italic, false);
    EXPECT_EQ(LookAt(3, 3).bold, false);
    EXPECT_EQ(LookAt(3, 3).italic, true);  // the question's text style
    EXPECT_EQ(LookAt(10, 3).bold, true);
    EXPECT_EQ(LookAt(13, 4).italic, false);
}

TEST_F(QuestionsAnswers, OnOverTextInsertsNothingAndTheFirstEnterAsks) {
    RichTextBox& box = Part(kMain);
    box.SetText(u"Chapeau"_qs);
    box.SetSelStart(7);
    // Switching on over existing text resets the next entry to the question and inserts nothing.
    gQANextEntry = 1;
    Switch(true);
    EXPECT_EQ(box.Text(), u"Chapeau"_qs);
    EXPECT_EQ(gQANextEntry, 0);
    test::TypeScript(box, u"{Enter}"_qs);
    EXPECT_EQ(box.Text(), u"Chapeau\r\nQ. "_qs);
}

TEST_F(QuestionsAnswers, ANewlineQuestionBreaksAfterItsPrefix) {
    gQANewline = {true, false};
    Switch(true);
    EXPECT_EQ(Part(kMain).Text(), u"Q. \r\n"_qs);
    // Caret 5 is past "Q. " and its CR LF, so the question starts on its own line.
    EXPECT_EQ(Part(kMain).SelStart(), 5);
}

TEST_F(QuestionsAnswers, ALevelTwoPrefixIsBoldNotItalicNotUnderlinedInItsColour) {
    gQABold = {false, false};
    gQAItalic = {true, true};
    gQAUnderline = {true, true};
    gQAInter2 = {true, false};
    // At level two the prefix ignores the bold, italic and underline settings. It reads bold, not
    // italic and not underlined, in gInterColor[1].
    Switch(true);
    const Look prefix = LookAt(0, 3);
    EXPECT_EQ(prefix.bold, true);
    EXPECT_EQ(prefix.italic, false);
    EXPECT_EQ(Part(kMain).SelUnderline(), false);
    EXPECT_EQ(prefix.colour, gInterColor[1]);
}

TEST_F(QuestionsAnswers, OffKeepsThePrefixesAndLaterEntersAreOrdinary) {
    Switch(true);
    RichTextBox& box = Part(kMain);
    test::TypeScript(box, u"a{Enter}b"_qs);
    Switch(true);
    EXPECT_EQ(dialogShown, 0);  // switching off asks nothing
    EXPECT_FALSE(gQAActive);
    EXPECT_TRUE(ShownOff());
    // Once off, Enter only breaks the line and adds no prefix.
    test::TypeScript(box, u"{Enter}c"_qs);
    EXPECT_EQ(box.Text(), u"Q. a\r\nR. b\r\nc"_qs);
}

TEST_F(QuestionsAnswers, ACancelledDialogLeavesTheLayoutOff) {
    W().ToolbarEdition->Button(u"QA"_qs)->setChecked(true);  // the button pressed itself when clicked
    // Cancel must uncheck the button again and insert no prefix.
    Switch(false);
    EXPECT_EQ(dialogShown, 1);
    EXPECT_FALSE(gQAActive);
    EXPECT_TRUE(ShownOff());
    EXPECT_EQ(Part(kMain).Text(), QString());
}

TEST_F(QuestionsAnswers, ANewStorySwitchesTheLayoutOff) {
    Switch(true);
    // A new story turns the layout off and unchecks both controls.
    InitializeStory();
    EXPECT_FALSE(gQAActive);
    EXPECT_TRUE(ShownOff());
}

}  // namespace
}  // namespace qb
