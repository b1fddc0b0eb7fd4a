// Keeps the commands of the main window in step with the selection of the story parts, and
// shows the selection statistics and the content of a clicked note.
#include "editor/selection_state.h"

#include <QAction>
#include <QMenu>
#include <QTreeWidget>

#include "core/globals.h"
#include "core/window_display.h"
#include "core/window_menus.h"
#include "core/window_toolbars.h"
#include "editor/character_counts.h"
#include "editor/editor_services.h"
#include "editor/editor_state.h"
#include "editor/notes.h"
#include "editor/paragraph_marks.h"
#include "editor/story_controls.h"
#include "editor/story_parts.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/widgets/status_bar.h"
#include "platform/widgets/tree_nodes.h"
#include "settings/preferences.h"
#include "core/status_messages.h"
#include "texts/interface_texts.h"
#include "core/shared_helpers.h"

namespace qb {

namespace {

// The main text is the last story part; only it gets the Inter button and has gImagesCopyfitSize
// taken off its limits.
constexpr int kMainText = kStoryPartCount - 1;
constexpr int kNoteTooltipLength = 120;

// Looks up a button of the edition toolbar by its key; every caller tests the result for null.
QAction* Button(const char* key) {
    return ToolbarsUi().ToolbarEdition->Button(QString::fromLatin1(key));
}

// A button's pressed state is written only when it changes: the caret moves at every key.
void ShowPressed(QAction* button, bool pressed) {
    if (button && button->isChecked() != pressed)
        button->setChecked(pressed);
}

// The seven formatting and clipboard buttons, the Insert and Format menus and the Cut, Copy, Paste
// items always change together. Inter changes only with withInter, because when enabling, the
// caller sets it by part.
void EnableEditingCommands(bool enabled, bool withInter) {
    for (const char* key : {"Cut", "Copy", "Paste", "Bold", "Italic", "Underline", "Superscript"})
        if (QAction* button = Button(key))
            button->setEnabled(enabled);
    if (withInter)
        if (QAction* inter = Button("Inter"))
            inter->setEnabled(enabled);
    for (QAction* item : {MenusUi().mnuInsert->menuAction(), MenusUi().mnuFormat->menuAction(), MenusUi().mnuCut,
                          MenusUi().mnuCopy, MenusUi().mnuPaste})
        item->setEnabled(enabled);
}

// The "Cut" button stands for the whole group: when it already shows the wanted state, nothing
// is written.
void ShowEditingState(RichTextBox& part, int index, const QString& selected,
                      bool unprotected) {
    const QAction* cut = Button("Cut");
    // A protected selection turns Next occurrence off, and turns the whole group off, Inter
    // included, only while Cut is still enabled.
    if (!unprotected) {
        MenusUi().mnuSearchNextOccurrence->setEnabled(false);
        if (cut && cut->isEnabled())
            EnableEditingCommands(false, true);
        return;
    }
    MenusUi().mnuSearchNextOccurrence->setEnabled(true);
    // Each property is compared with true, so any other value, such as a mixed selection, shows
    // the button released.
    ShowPressed(Button("Bold"), part.SelBold() == true);
    ShowPressed(Button("Italic"), part.SelItalic() == true);
    ShowPressed(Button("Underline"), part.SelUnderline() == true);
    // Superscript shows pressed only for a positive offset; a missing or negative offset shows it
    // released.
    ShowPressed(Button("Superscript"), part.SelCharOffset().value_or(0) > 0);
    // Enabling leaves Inter out; it is set just below according to the part.
    if (cut && !cut->isEnabled())
        EnableEditingCommands(true, false);
    QAction* inter = Button("Inter");
    if (index != kMainText) {
        if (inter)
            inter->setEnabled(false);
        return;
    }
    if (inter)
        inter->setEnabled(true);
    // Only in the main text: a selection ending in a line feed for which SelColor gives nothing
    // sets gColorBreakSelected, which is never cleared here.
    if (selected.endsWith(QLatin1Char('\n')) && !part.SelColor())
        gColorBreakSelected = true;
}

// Both limits of the main text are lowered by gImagesCopyfitSize. For example, limits [100,200],
// copyfit 20, count 250 and a selection of 60 give remaining 190, which is outside [80,180], so
// the result is false.
bool WithinLimits(int index, int remaining) {
    int minimum = gTextBoxLength[index][kLengthMinimum];
    int maximum = gTextBoxLength[index][kLengthMaximum];
    if (index == kMainText) {
        minimum -= gImagesCopyfitSize;
        maximum -= gImagesCopyfitSize;
    }
    return minimum <= remaining && remaining <= maximum;
}

void ShowCharactersStatistic(int index, const QString& selected) {
    StatusBar& bar = *DisplayUi().StatusBarQuillbox;
    // Both the text and the picture are cleared when the statistic is hidden or nothing is
    // selected.
    if (!gSelectedCharsVisible || selected.isEmpty()) {
        bar.SetPanelText(kPanelSelection, QString());
        bar.SetPanelPicture(kPanelSelection, QPixmap());
        return;
    }
    const int characters = SelectedCharacterCount(selected);
    bar.SetPanelText(kPanelSelection, gTxtSelectedChars + QString::number(characters));
    // For a part with no minimum, the picture is not written at all.
    if (gTextBoxLength[index][kLengthMinimum] == 0)
        return;
    // Tells whether the part would still be within its limits once the selected characters were
    // gone.
    const bool within = WithinLimits(index, gTextBoxLength[index][kLengthCurrent] - characters);
    bar.SetPanelPicture(kPanelSelection, within ? ToolbarsUi().ImageList1_16x16.Pixmap(kPictureWithinLimits) : QPixmap());
}

void ShowWordsStatistic(const QString& selected) {
    StatusBar& bar = *DisplayUi().StatusBarQuillbox;
    if (!gSelectedWordsVisible || selected.isEmpty())
        bar.SetPanelText(kPanelSelectionWords, QString());
    else
        bar.SetPanelText(kPanelSelectionWords, gTxtSelectedWords + QString::number(SelectedWordCount(selected)));
}

// A protected selection shows the bookmarks text in the character panel and leaves the words panel
// empty.
void ShowStatistics(int index, const QString& selected, bool unprotected) {
    if (!unprotected) {
        DisplayUi().StatusBarQuillbox->SetPanelText(kPanelSelection, gTxtSelectedBookmarks);
        DisplayUi().StatusBarQuillbox->SetPanelText(kPanelSelectionWords, QString());
        return;
    }
    ShowCharactersStatistic(index, selected);
    ShowWordsStatistic(selected);
}

// The selection as its statistics count it: without paragraph marks, shown or not, a mark at its
// end included when the break it stands before follows the selection.
QString CountedSelection(const RichTextBox& part, const QString& selected) {
    // The one character right after the selection, read from the box's whole text, is compared
    // with a carriage return.
    const bool breakFollows = selected.endsWith(kParagraphMark) &&
                              part.Text().mid(part.SelStart() + part.SelLength(), 1) == QLatin1String("\r");
    return WithoutParagraphMarks(selected, breakFollows);
}

// Acts only when a note node lies at the caret; the tooltip is rewritten only when its text
// differs, and focus goes back to the part.
void ShowNoteContent(RichTextBox& part, int index) {
    const QTreeWidgetItem* node = NoteNodeAtCaret(index);
    if (!node)
        return;
    const QString tooltip = ShortenForDisplay(NodeTag(node), kNoteTooltipLength);
    if (part.ToolTipText() != tooltip)
        part.SetToolTipText(tooltip);
    part.setFocus();
}

}  // namespace

// Each break found by CountLineBreaks takes off two characters (CR LF); "ab\r\ncd" is 6 long with
// one break, so it counts 4.
int SelectedCharacterCount(const QString& selectedText) {
    return static_cast<int>(selectedText.size()) - 2 * CountLineBreaks(selectedText);
}

// Words are counted as the blanks between them plus one, after punctuation has become blanks and
// runs of blanks have been shortened.
int SelectedWordCount(const QString& selectedText) {
    QString words = selectedText;
    for (const char* sign : {",", ";", ":", ".", "?", "!"})
        words.replace(QLatin1String(sign), QStringLiteral(" "));
    // A fixed cascade, not a loop until one blank is left: a run of more than 208 blanks stays
    // longer than one.
    for (int run = 6; run >= 2; --run)
        words.replace(QString(run, QLatin1Char(' ')), QStringLiteral(" "));
    // Leading and trailing blanks are skipped by index, not removed, so only inner blanks are
    // counted.
    qsizetype first = 0;
    qsizetype last = words.size();
    while (first < last && words.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && words.at(last - 1) == QLatin1Char(' '))
        --last;
    // "Yes, we can." becomes "Yes  we can ", the cascade turns it into "Yes we can ", and the trim
    // leaves two blanks, giving 3. Empty or blank-only text still gives 1; ShowWordsStatistic
    // tests for empty first.
    return static_cast<int>(QStringView(words).mid(first, last - first).count(QLatin1Char(' '))) + 1;
}

// Runs at each selection change in part index. The case commands follow whether anything is
// selected. Then, unless the main text is locked, the editing commands and the statistics are
// updated.
void TextBox_SelChange(int index) {
    RichTextBox& part = *StoryUi().TextBox[index];
    const QString selected = part.SelText();
    MenusUi().mnuFormatToUpperCase->setEnabled(!selected.isEmpty());
    MenusUi().mnuFormatToLowerCase->setEnabled(!selected.isEmpty());
    // While the main text is locked, the editing state and statistics stay as they were, whichever
    // part changed.
    if (StoryUi().TextBox[kMainText]->Locked())
        return;
    // A note anywhere in the selection counts as protected.
    const bool unprotected = part.SelProtected() == false;
    ShowEditingState(part, index, selected, unprotected);
    // Statistics are shown only with gStatusSelected, and are counted on the selection with its
    // paragraph marks dropped.
    if (gStatusSelected)
        ShowStatistics(index, CountedSelection(part, selected), unprotected);
}

// A click first takes every search highlight off. It then clears every part's tooltip and the
// status message, and enables the Inter commands only for the main text.
void TextBox_Click(int index) {
    RemoveHighlight();
    gNoteEditing = true;
    for (RichTextBox* part : StoryUi().TextBox)
        if (!part->ToolTipText().isEmpty())
            part->SetToolTipText(QString());
    const bool mainText = index == kMainText;
    for (QAction* item : MenusUi().mnuFormatInter)
        item->setEnabled(mainText);
    if (QAction* inter = Button("Inter"))
        inter->setEnabled(mainText);
    if (!DisplayUi().StatusBarQuillbox->PanelText(kPanelMessage).isEmpty())
        ClearStatusMessage();
    gLastKeyCode = 0;
    RichTextBox& part = *StoryUi().TextBox[index];
    // A click inside a protected run shows the note at the caret as the part's tooltip.
    if (part.SelProtected() == true)
        ShowNoteContent(part, index);
}

}  // namespace qb
