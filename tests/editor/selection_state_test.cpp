/*
 * Tests how a selection change or a click in a story part updates the status bar, the toolbar and
 * the menus. The checks cover selection statistics, the length-limit picture, the editing commands
 * around protected note runs, formatting states, the colour-break flag and the note tooltip.
 * SelectedCharacterCount and SelectedWordCount are first checked on their own. Select then places
 * marked text in a part and calls TextBox_SelChange as a real selection would.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QTreeWidget>

#include "core/shared_helpers.h"
#include "attachments/attachments_services.h"
#include "editor/editor_state.h"
#include "editor/notes.h"
#include "editor/selection_state.h"
#include "editor/story_parts.h"
#include "editor_fixture.h"
#include "platform/widgets/status_bar.h"
#include "platform/widgets/tree_nodes.h"
#include "shell/display_controls.h"

namespace qb {
namespace {

constexpr int kMain = 6;

TEST(SelectionStatistics, CharactersAndWords) {
    // Each case pairs a text with its expected counts. Text of only punctuation and spaces still
    // counts as one word, and leading or trailing spaces make no word: "  deux   mots  " gives 15
    // and 2.
    const struct {
        const char16_t* text;
        int characters;
        int words;
    } cases[] = {
        {u"one, two;three", 14, 3},
        {u"a\r\nb", 2, 1},  // a paragraph break neither counts nor separates
        {u" ,;: .?! ", 9, 1},
        {u"  deux   mots  ", 15, 2},
        {u"x", 1, 1},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(SelectedCharacterCount(text), c.characters) << text.toStdString();
        EXPECT_EQ(SelectedWordCount(text), c.words) << text.toStdString();
    }
    // The cascade of runs leaves one blank of up to 208 and more of a longer run.
    EXPECT_EQ(SelectedWordCount(u"a"_qs + QString(208, u' ') + u"b"_qs), 2);
    EXPECT_EQ(SelectedWordCount(u"a"_qs + QString(209, u' ') + u"b"_qs), 3);
}

class SelectionState : public test::EditorWindow {
protected:
    // The tests mark a selection with brackets, the caret with a bar and a note's run with angle
    // brackets.
    RichTextBox& Select(int part, const QString& marked) {
        RichTextBox& box = Part(part);
        test::PlaceText(box, marked);
        TextBox_SelChange(part);
        return box;
    }

    QAction* Button(const char* key) { return W().ToolbarEdition->Button(QString::fromLatin1(key)); }
    QString Panel(int panel) { return W().StatusBarQuillbox->PanelText(panel); }
    // True when the panel shows any picture, which the limit tests read as within the limits.
    bool PanelPicture(int panel) { return !W().StatusBarQuillbox->PanelPicture(panel).isNull(); }
};

TEST_F(SelectionState, ASelectionShowsItsStatisticsAndTheCaseCommands) {
    // The panels count the selection, and the case commands are enabled only while there is one.
    Select(2, u"x[one, two;three]"_qs);
    EXPECT_EQ(Panel(kPanelSelection), u"Selected chars=14"_qs);
    EXPECT_EQ(Panel(kPanelSelectionWords), u"Selected words=3"_qs);
    EXPECT_TRUE(W().mnuFormatToUpperCase->isEnabled());
    EXPECT_TRUE(W().mnuFormatToLowerCase->isEnabled());
    Select(2, u"x|one"_qs);
    EXPECT_EQ(Panel(kPanelSelection), QString());
    EXPECT_EQ(Panel(kPanelSelectionWords), QString());
    EXPECT_FALSE(W().mnuFormatToUpperCase->isEnabled());
    EXPECT_FALSE(W().mnuFormatToLowerCase->isEnabled());
}

TEST_F(SelectionState, TheLimitPictureShowsWhatIsLeftAgainstTheLimits) {
    ASSERT_FALSE(W().ImageList1_16x16.Pixmap(kPictureWithinLimits).isNull());
    // The main text gets limits 5 to 10. With 12 characters, what is left is 12 minus the
    // selection's length.
    SetLimits(kMain, 5, 10);
    RichTextBox& box = Part(kMain);
    test::PlaceText(box, u"abcdefghijkl"_qs);  // 12 characters
    const auto select = [&box](int length) {
        box.SetSelStart(0);
        box.SetSelLength(length);
        TextBox_SelChange(kMain);
    };
    select(2);  // 10 left: within
    EXPECT_TRUE(PanelPicture(kPanelSelection));
    select(1);  // 11 left: beyond
    EXPECT_FALSE(PanelPicture(kPanelSelection));
    gImagesCopyfitSize = 1;  // the photos take their share of the main text's limits
    select(3);               // 9 left, against 4 to 9
    EXPECT_TRUE(PanelPicture(kPanelSelection));

    // A part without a length rule never touches the picture.
    Select(1, u"[abc]"_qs);
    // The picture still shows the last main-text selection, made with 3 selected.
    EXPECT_TRUE(PanelPicture(kPanelSelection));
}

TEST_F(SelectionState, AProtectedOrMixedSelectionDisablesTheEditingCommands) {
    // A selection running into a run disables every editing button and the Insert, Format, cut,
    // copy, paste and next-occurrence entries. The panel then reports bookmarks instead of counts.
    Select(kMain, u"a[b <no]te>"_qs);
    EXPECT_EQ(Panel(kPanelSelection), u"Bookmarks selected"_qs);
    EXPECT_EQ(Panel(kPanelSelectionWords), QString());
    for (const char* key : {"Cut", "Copy", "Paste", "Bold", "Italic", "Underline", "Superscript", "Inter"})
        EXPECT_FALSE(Button(key)->isEnabled()) << key;
    for (QAction* item : {W().mnuInsert->menuAction(), W().mnuFormat->menuAction(), W().mnuCut, W().mnuCopy,
                          W().mnuPaste, W().mnuSearchNextOccurrence})
        EXPECT_FALSE(item->isEnabled());

    // A selection ending before the run enables them again.
    Select(kMain, u"[ab] <note>"_qs);
    for (const char* key : {"Cut", "Copy", "Paste", "Bold", "Italic", "Underline", "Superscript", "Inter"})
        EXPECT_TRUE(Button(key)->isEnabled()) << key;
    EXPECT_TRUE(W().mnuFormat->menuAction()->isEnabled());
    EXPECT_TRUE(W().mnuSearchNextOccurrence->isEnabled());
}

TEST_F(SelectionState, FormattingButtonsFollowTheSelection) {
    RichTextBox& box = Part(3);
    test::PlaceText(box, u"[gras] normal"_qs);
    box.SetSelBold(true);
    // A positive character offset checks Superscript alongside Bold.
    box.SetSelCharOffset(100);
    TextBox_SelChange(3);
    EXPECT_TRUE(Button("Bold")->isChecked());
    EXPECT_TRUE(Button("Superscript")->isChecked());
    EXPECT_FALSE(Button("Italic")->isChecked());
    EXPECT_FALSE(Button("Inter")->isEnabled());  // outside the main text
    Select(3, u"gr[as no]rmal"_qs);            // mixed
    EXPECT_FALSE(Button("Bold")->isChecked());
    EXPECT_FALSE(Button("Superscript")->isChecked());
}

TEST_F(SelectionState, ASelectionEndingInABreakOverSeveralColoursIsFlaggedInTheMainText) {
    RichTextBox& box = Part(kMain);
    test::PlaceText(box, u"[titre]\r\ntexte"_qs);
    // Only "titre" takes the inter-title colour. From 0 for 7 the selection covers it and the CR
    // LF at 5 and 6, while 5 for 2 holds the break alone.
    box.SetSelColor(gInterColor[0]);
    const auto select = [&box](int start, int length) {
        box.SetSelStart(start);
        box.SetSelLength(length);
        TextBox_SelChange(kMain);
    };
    select(0, 5);  // no break
    select(5, 2);  // a break in one colour
    EXPECT_FALSE(gColorBreakSelected);
    select(0, 7);
    EXPECT_TRUE(gColorBreakSelected);
}

TEST_F(SelectionState, ALockedMainTextLeavesEverythingButTheCaseCommands) {
    // A caret inside a run already disables Cut. With all parts locked, a plain selection keeps
    // Cut off and reports bookmarks, but the case commands stay on.
    Select(2, u"a <no|te>"_qs);
    ASSERT_FALSE(Button("Cut")->isEnabled());
    for (RichTextBox* part : W().TextBox)
        part->SetLocked(true);
    Select(2, u"[ab]"_qs);
    EXPECT_FALSE(Button("Cut")->isEnabled());
    EXPECT_TRUE(W().mnuFormatToUpperCase->isEnabled());
    EXPECT_EQ(Panel(kPanelSelection), u"Bookmarks selected"_qs);
}

TEST_F(SelectionState, StatisticsSwitchedOff) {
    // gStatusSelected off empties both panels; gSelectedWordsVisible off empties only the word
    // panel.
    gStatusSelected = false;
    Select(2, u"[abc]"_qs);
    EXPECT_EQ(Panel(kPanelSelection), QString());
    gStatusSelected = true;
    gSelectedWordsVisible = false;
    Select(2, u"[abc]"_qs);
    EXPECT_EQ(Panel(kPanelSelection), u"Selected chars=3"_qs);
    EXPECT_EQ(Panel(kPanelSelectionWords), QString());
}

// ---- Clicks ---------------------------------------------------------------------------------------

TEST_F(SelectionState, AClickSetsTheInterTitleCommandsClearsTheMessageAndTheKeyMemory) {
    W().StatusBarQuillbox->SetPanelText(kPanelMessage, u"ancien"_qs);
    gLastKeyCode = 32;
    Part(1).SetToolTipText(u"note"_qs);
    // A click clears the message panel, gLastKeyCode and the tooltip left on another part, and
    // raises gNoteEditing. The inter-title commands are off outside the main text and on in it.
    TextBox_Click(3);
    for (QAction* item : W().mnuFormatInter)
        EXPECT_FALSE(item->isEnabled());
    EXPECT_FALSE(Button("Inter")->isEnabled());
    EXPECT_EQ(Panel(kPanelMessage), QString());
    EXPECT_EQ(gLastKeyCode, 0);
    EXPECT_TRUE(gNoteEditing);
    EXPECT_EQ(Part(1).ToolTipText(), QString());
    TextBox_Click(kMain);
    for (QAction* item : W().mnuFormatInter)
        EXPECT_TRUE(item->isEnabled());
    EXPECT_TRUE(Button("Inter")->isEnabled());
}

TEST_F(SelectionState, AClickInANoteFindsItsNodeByTheRunText) {
    QTreeWidget& notes = *W().treeNotes;
    // The node is found by its shown text matching the run's text, so "(JD 12/03)" is the one
    // found.
    QTreeWidgetItem* root = AddNode(&notes, nullptr, u"N1"_qs, u"Notes [2]"_qs);
    SetNodeTag(AddNode(&notes, root, QString(), u"(autre)"_qs), u"autre contenu"_qs);
    QTreeWidgetItem* node = AddNode(&notes, root, QString(), u"(JD 12/03)"_qs);
    const QString content = QString(30, u'x') + u" "_qs + QString(300, u'y');
    SetNodeTag(node, content);
    RichTextBox& box = Part(kMain);
    test::PlaceText(box, u"avant <(JD |12/03)> après"_qs);
    EXPECT_EQ(NoteNodeAtCaret(kMain), node);
    TextBox_Click(kMain);
    // The tooltip is the node's content passed through ShortenForDisplay at 120.
    EXPECT_EQ(box.ToolTipText(), ShortenForDisplay(content, 120));

    // A run whose text matches no node, or a caret outside any run, finds nothing, and a click
    // then clears the tooltip.
    test::PlaceText(box, u"avant <(XX |00)> après"_qs);  // no node of that text
    EXPECT_EQ(NoteNodeAtCaret(kMain), nullptr);
    test::PlaceText(box, u"av|ant <(JD 12/03)>"_qs);
    EXPECT_EQ(NoteNodeAtCaret(kMain), nullptr);
    TextBox_Click(kMain);
    EXPECT_EQ(box.ToolTipText(), QString());
}

}  // namespace
}  // namespace qb
