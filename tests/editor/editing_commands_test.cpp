/*
 * Tests the editing commands on a window whose program-wide values start at their defaults. Each
 * test calls Current, which places marked-up text in a part with PlaceText, makes that part
 * current and clears the modified flag. It then calls a command as a free function and checks the
 * box's text and formatting, the clipboard, the toolbar buttons, gStoryModified and the undo
 * stack. A parameterised suite runs every command against the cases where it must do nothing at
 * all.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLocale>
#include <QMimeData>
#include <QRegularExpression>

#include <functional>
#include <optional>

#include "editor/editor_services.h"
#include "editor/editor_state.h"
#include "editor_fixture.h"
#include "platform/dates/date_formats.h"
#include "support/test_support.h"

namespace qb {
namespace {

// Index of the part these tests use as the main text; InterTitles uses the same index for its main
// part.
constexpr int kMain = 6;

class EditingCommands : public test::EditorWindow {
protected:
    // Clearing gStoryModified after the text is placed means a later true flag comes from the
    // command under test, not from setting up the text.
    RichTextBox& Current(int part, const QString& marked) {
        RichTextBox& box = Part(part);
        test::PlaceText(box, marked);
        gCurrentTextBox = part;
        gStoryModified = false;
        return box;
    }
    // Looks a toolbar action up by its key so a test can read its checked state after a toggle.
    QAction* Button(const char* key) { return W().ToolbarEdition->Button(QString::fromLatin1(key)); }
    QClipboard& Clipboard() { return *QGuiApplication::clipboard(); }
};

// One command under a name; the name becomes the suffix of the generated test.
struct Refusal {
    const char* name;
    std::function<void()> command;
};

class RefusedCommands : public EditingCommands, public ::testing::WithParamInterface<Refusal> {};

// A caret in a note, a selection reaching into one, or no current part: nothing at all happens.
TEST_P(RefusedCommands, DoNothing) {
    // Two refusals in part 3: a caret inside the note, and a selection starting in plain text and
    // ending inside the note.
    for (const char16_t* marked : {u"ab <no|te> cd", u"a[b <no]te> cd"}) {
        RichTextBox& box = Current(3, QString::fromUtf16(marked));
        // A known clipboard text shows copy or cut that wrote to it, and paste that inserted it.
        Clipboard().setText(u"presse"_qs);
        const QString rtf = box.TextRTF();
        const int undo = gUndoPosition;
        // A refusal must be silent: the same rich text, clipboard, flag and undo position, and no
        // beep.
        GetParam().command();
        EXPECT_EQ(box.TextRTF(), rtf);
        EXPECT_EQ(Clipboard().text(), u"presse"_qs);
        EXPECT_FALSE(gStoryModified);
        EXPECT_EQ(gUndoPosition, undo);
        EXPECT_EQ(prompts_.BeepCount(), 0);
    }
    RichTextBox& box = Current(3, u"[abc]"_qs);
    // With no current part the box still holds a selection over "abc", so a command acting on it
    // anyway would show in its text.
    gCurrentTextBox = -1;
    GetParam().command();
    EXPECT_EQ(box.Text(), u"abc"_qs);
    EXPECT_FALSE(gStoryModified);
}

// The last argument names each instantiation after Refusal::name, such as
// Table/RefusedCommands.DoNothing/bold.
INSTANTIATE_TEST_SUITE_P(
    Table, RefusedCommands,
    ::testing::Values(Refusal{"bold", ToggleBold}, Refusal{"italic", ToggleItalic},
                      Refusal{"underline", ToggleUnderline}, Refusal{"superscript", ToggleSuperscript},
                      Refusal{"copy", EditCopy}, Refusal{"cut", EditCut}, Refusal{"paste", EditPaste},
                      Refusal{"date", InsertCurrentDate}, Refusal{"time", InsertCurrentTime},
                      Refusal{"marker", InsertNonBreakingSpaceMarker}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Formatting ---------------------------------------------------------------------------------

TEST_F(EditingCommands, BoldAtTheCaretFormatsTheTextTypedNext) {
    // The caret ends "ab", so bold toggled there has no selection to act on and applies to what is
    // typed next.
    RichTextBox& box = Current(2, u"ab|"_qs);
    ToggleBold();
    EXPECT_TRUE(Button("Bold")->isChecked());
    // "cd" is inserted at 2..4 and comes out bold, while "ab" at 0..2 stays plain.
    box.SetSelText(u"cd"_qs);
    box.SetSelStart(2);
    box.SetSelLength(2);
    EXPECT_EQ(box.SelBold(), true);
    box.SetSelStart(0);
    box.SetSelLength(2);
    EXPECT_EQ(box.SelBold(), false);
    EXPECT_TRUE(gStoryModified);
    // The undo entry just pushed records part 2 as the box to restore.
    EXPECT_EQ(gUndoTextBox[gUndoPosition], 2);

    // With the bold "cd" selected, a second toggle removes bold and unchecks the button.
    box.SetSelStart(2);
    box.SetSelLength(2);
    ToggleBold();
    EXPECT_FALSE(Button("Bold")->isChecked());
    EXPECT_EQ(box.SelBold(), false);
}

TEST_F(EditingCommands, AMixedSelectionTakesTheStateOfItsFirstCharacter) {
    // Only "a" is made italic before the selection widens to "ab", which gives a mixed selection.
    RichTextBox& box = Current(2, u"[a]b"_qs);
    box.SetSelItalic(true);
    box.SetSelLength(2);
    ToggleItalic();  // the first is italic: both lose it
    EXPECT_EQ(box.SelItalic(), false);
    // The toggle keeps the selection where it was, 0..2.
    EXPECT_EQ(box.SelStart(), 0);
    EXPECT_EQ(box.SelLength(), 2);
    // Only "b" is underlined, so the first character of "ab" is the one that lacks underline.
    box.SetSelStart(1);
    box.SetSelLength(1);
    box.SetSelUnderline(true);
    box.SetSelStart(0);
    box.SetSelLength(2);
    ToggleUnderline();  // the first is not underlined: both take it
    EXPECT_EQ(box.SelUnderline(), true);
    EXPECT_TRUE(Button("Underline")->isChecked());
}

TEST_F(EditingCommands, SuperscriptTwiceGivesBackOffsetAndSize) {
    // Selects the "2" after "x" in the main part at size 12.
    RichTextBox& box = Current(kMain, u"x[2]"_qs);
    box.SetSelFontSize(12);
    ToggleSuperscript();
    // Superscript raises the offset to 100 and, in this case, shrinks the size from 12 to 9.
    EXPECT_EQ(box.SelCharOffset(), 100);
    EXPECT_EQ(box.SelFontSize(), 9);
    EXPECT_TRUE(Button("Superscript")->isChecked());
    // The second toggle restores offset 0 and the size 12 it had before.
    ToggleSuperscript();
    EXPECT_EQ(box.SelCharOffset(), 0);
    EXPECT_EQ(box.SelFontSize(), 12);
    EXPECT_FALSE(Button("Superscript")->isChecked());
}

// ---- Clipboard ------------------------------------------------------------------------------------

TEST_F(EditingCommands, CopyPutsPlainCharactersOnlyAndModifiesNothing) {
    // The selection spans a bold "gras", a CR LF break and "suite".
    RichTextBox& box = Current(1, u"[gras\r\nsuite] fin"_qs);
    box.SetSelBold(true);
    gStoryModified = false;
    EditCopy();
    // The clipboard gets plain characters only, with the CR LF pair written as a single LF and no
    // HTML alongside.
    EXPECT_EQ(Clipboard().text(), u"gras\nsuite"_qs);
    EXPECT_FALSE(Clipboard().mimeData()->hasHtml());
    EXPECT_FALSE(gStoryModified);

    // A caret with no selection copies nothing, so the text set just before stays on the
    // clipboard.
    Clipboard().setText(u"inchangé"_qs);
    Current(1, u"ab|"_qs);
    EditCopy();
    EXPECT_EQ(Clipboard().text(), u"inchangé"_qs);
}

TEST_F(EditingCommands, PasteOfABoldCopyIsPlainTextInTheFormatOfTheInsertionPoint) {
    RichTextBox& source = Current(1, u"[gras]"_qs);
    source.SetSelBold(true);
    gStoryModified = false;
    EditCopy();
    // The copied "gras" was bold; it is pasted at the end of the plain "ab" in part 4.
    RichTextBox& target = Current(4, u"ab|"_qs);
    EditPaste();
    EXPECT_EQ(target.Text(), u"abgras"_qs);
    // The pasted run at 2..6 takes the insertion point's plain format.
    target.SetSelStart(2);
    target.SetSelLength(4);
    EXPECT_EQ(target.SelBold(), false);
    EXPECT_TRUE(gStoryModified);
    // The undo entry names the target part 4, not the source part 1.
    EXPECT_EQ(gUndoTextBox[gUndoPosition], 4);
}

TEST_F(EditingCommands, CutTakesTheSelectionAndPasteRefusesAClipboardWithoutText) {
    // Cutting "bc" at 1..3 leaves "ad" and puts "bc" on the clipboard.
    RichTextBox& box = Current(2, u"a[bc]d"_qs);
    EditCut();
    EXPECT_EQ(box.Text(), u"ad"_qs);
    EXPECT_EQ(Clipboard().text(), u"bc"_qs);
    EXPECT_TRUE(gStoryModified);

    // An image with no text on the clipboard: paste inserts nothing, and the flag that Current
    // cleared stays false.
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(Qt::red);
    Clipboard().setImage(picture);
    Current(2, u"a|d"_qs);
    EditPaste();
    EXPECT_EQ(box.Text(), u"ad"_qs);
    EXPECT_FALSE(gStoryModified);
}

// ---- Insertions -------------------------------------------------------------------------------------

TEST_F(EditingCommands, DateTimeAndMarkerReplaceTheSelection) {
    // Held in an optional so the French locale scope can end right after the expected date is
    // formatted, before the assertions run.
    std::optional<test::DefaultLocaleScope> french(std::in_place, QLocale(QLocale::French, QLocale::France));
    RichTextBox& box = Current(kMain, u"le [x]"_qs);
    InsertCurrentDate();
    const QString date = FormatLongDate(QDate::currentDate());
    french.reset();
    EXPECT_EQ(box.Text(), u"le "_qs + date);
    // The month name in the inserted date must be the French one.
    EXPECT_TRUE(date.contains(QLocale(QLocale::French).monthName(QDate::currentDate().month())));
    EXPECT_TRUE(gStoryModified);

    Current(kMain, u"[x]"_qs);
    InsertCurrentTime();
    // The whole box was "x", so after the insertion it must hold exactly hh:mm:ss and nothing
    // more.
    EXPECT_TRUE(QRegularExpression(u"^\\d\\d:\\d\\d:\\d\\d$"_qs).match(box.Text()).hasMatch()) << box.Text().toStdString();

    // The selected space between "a" and "b" is replaced by the marker character "·", coloured
    // gColorMarkers.
    Current(kMain, u"a[ ]b"_qs);
    InsertNonBreakingSpaceMarker();
    EXPECT_EQ(box.Text(), u"a·b"_qs);
    box.SetSelStart(1);
    box.SetSelLength(1);
    EXPECT_EQ(box.SelColor(), gColorMarkers);
}

}  // namespace
}  // namespace qb
