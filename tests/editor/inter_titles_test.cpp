/*
 * Tests ToggleInterTitle on the main part: a level's colour and bold put on a paragraph or a
 * selection, taken off by the same level again, and replaced by another level. Refusals are
 * covered too, with their status-bar messages and beeps, and notes must keep their look. Main
 * places marked text in part 6, makes that part current and clears the modified flag. LookAt
 * selects a range and reads back its bold, italic and colour, and Message reads the message panel.
 * gSelectInter decides whether a caret alone takes its whole paragraph.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include "editor/editor_services.h"
#include "editor/editor_state.h"
#include "editor_fixture.h"
#include "platform/widgets/status_bar.h"
#include "shell/display_controls.h"

namespace qb {
namespace {

constexpr int kMain = 6;

class InterTitles : public test::EditorWindow {
protected:
    RichTextBox& Main(const QString& marked) {
        RichTextBox& box = Part(kMain);
        test::PlaceText(box, marked);
        gCurrentTextBox = kMain;
        gStoryModified = false;
        return box;
    }

    void Toggle(int level) { ToggleInterTitle(level); }

    struct Look {
        std::optional<bool> bold;
        std::optional<bool> italic;
        std::optional<qint32> colour;
    };
    Look LookAt(int from, int length) {
        RichTextBox& box = Part(kMain);
        box.SetSelStart(from);
        box.SetSelLength(length);
        return {box.SelBold(), box.SelItalic(), box.SelColor()};
    }
    QString Message() { return W().StatusBarQuillbox->PanelText(kPanelMessage); }
};

TEST_F(InterTitles, TheCaretAloneMakesItsParagraphAnInterTitleWithoutTheBreak) {
    // "avant\r\n" is 7 characters, so the paragraph "Titre" spans 7..12 and the selection stops
    // before the "\r\n" at 12.
    RichTextBox& box = Main(u"avant\r\nTit|re\r\naprès"_qs);
    Toggle(0);
    EXPECT_EQ(box.SelStart(), 7);
    EXPECT_EQ(box.SelLength(), 5);
    const Look title = LookAt(7, 5);
    EXPECT_EQ(title.bold, true);
    EXPECT_EQ(title.colour, gInterColor[0]);
    // The line break keeps the text colour and stays plain.
    EXPECT_EQ(LookAt(12, 2).colour, gColorText);
    EXPECT_EQ(LookAt(12, 2).bold, false);
    EXPECT_EQ(LookAt(0, 5).bold, false);
    EXPECT_TRUE(gStoryModified);
    EXPECT_EQ(gUndoTextBox[gUndoPosition], kMain);
}

TEST_F(InterTitles, SameLevelTwiceGivesBackPlainTextOtherLevelRecolours) {
    RichTextBox& box = Main(u"[Titre]"_qs);
    box.SetSelItalic(true);
    Toggle(0);
    // Another level on a title changes its colour and keeps it bold.
    Toggle(1);
    Look look = LookAt(0, 5);
    EXPECT_EQ(look.bold, true);
    EXPECT_EQ(look.colour, gInterColor[1]);
    // A caret inside the title with the same level again takes the inter-title off.
    box.SetSelStart(2);
    Toggle(1);
    look = LookAt(0, 5);
    EXPECT_EQ(look.bold, false);
    EXPECT_EQ(look.italic, false);  // taken away by the first application, not given back
    EXPECT_EQ(look.colour, gColorText);
}

TEST_F(InterTitles, AHalfTitleHalfTextSelectionBecomesWhollyATitle) {
    // With gSelectInter off, the selection is not widened: level 2 goes on "Ti" alone at first.
    gSelectInter = false;
    RichTextBox& box = Main(u"[Ti]tre"_qs);
    Toggle(2);
    box.SetSelLength(5);
    // The whole word 0..5 is half title and half plain text; the same level becomes a title over
    // all of it rather than being taken off.
    Toggle(2);
    EXPECT_EQ(LookAt(0, 5).colour, gInterColor[2]);
    EXPECT_EQ(LookAt(0, 5).bold, true);
}

TEST_F(InterTitles, RefusalsBeepWithTheirMessages) {
    // The main part's label gives its name to the refusal message shown when another part is
    // current.
    W().lblTextBox[kMain]->setText(u"Texte"_qs);
    Part(2).SetText(u"chapeau"_qs);
    gCurrentTextBox = 2;
    Toggle(0);
    EXPECT_EQ(Message(), u"Allowed only in main text box: Texte"_qs);
    EXPECT_EQ(prompts_.BeepCount(), 1);
    // With no current part the command still beeps.
    gCurrentTextBox = -1;
    Toggle(0);
    EXPECT_EQ(prompts_.BeepCount(), 2);

    gSelectInter = false;
    Main(u"mo|t"_qs);
    Toggle(0);
    EXPECT_EQ(Message(), u"Select text, please"_qs);
    EXPECT_FALSE(W().StatusBarQuillbox->PanelPicture(kPanelMessage).isNull());
    EXPECT_EQ(prompts_.BeepCount(), 3);
    EXPECT_FALSE(gStoryModified);
}

TEST_F(InterTitles, ANoteKeepsItsLook) {
    gSelectInter = false;
    // The caret sits inside the note, which covers the whole text.
    RichTextBox& box = Main(u"<no|te>"_qs);
    const QString rtf = box.TextRTF();
    Toggle(0);  // wholly inside the note
    EXPECT_EQ(Message(), u"Select text, please"_qs);
    EXPECT_EQ(box.TextRTF(), rtf);

    // A selection that reaches into a note goes on, around the note.
    gSelectInter = true;
    // "Titre " spans 0..6, the note "note" 6..10 and " fin" 10..14; the caret widens to all 14
    // characters.
    Main(u"Ti|tre <note> fin"_qs);
    Toggle(1);
    EXPECT_EQ(box.SelStart(), 0);
    EXPECT_EQ(box.SelLength(), 14);
    EXPECT_EQ(LookAt(0, 6).colour, gInterColor[1]);
    EXPECT_EQ(LookAt(6, 4).colour, gColorText);
    EXPECT_EQ(LookAt(6, 4).bold, false);
    EXPECT_EQ(LookAt(10, 4).colour, gInterColor[1]);
    EXPECT_TRUE(gStoryModified);
}

}  // namespace
}  // namespace qb
