/*
 * Handles edits, focus and mouse events of the story parts, their labels and the story frame's
 * margin. An edit recounts the part, refreshes the total label and the text commands, and can set
 * the modified flag. Focus recolours parts before the main text through the scratch box rtfDraft,
 * puts every part in automatic drop mode and takes an undo snapshot. A press in the margin stores
 * its height, and the later click or double click, as gSimpleClickMargin chooses, switches the
 * display tab through MarginPressTab. The handlers share state through globals such as
 * gTextBoxLength, gCurrentTextBox and mFramePressY.
 */
#include "editor/story_parts.h"

#include <QAction>
#include <QLabel>
#include <QTabBar>

#include <numeric>

#include "core/globals.h"
#include "core/window_display.h"
#include "core/window_menus.h"
#include "editor/character_counts.h"
#include "editor/editor_hooks.h"
#include "editor/editor_state.h"
#include "editor/length_status.h"
#include "editor/story_controls.h"
#include "editor/story_tab_layout.h"
#include "editor/undo_ring.h"
#include "platform/colors/system_colors.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/screen/twips.h"
#include "platform/widgets/control_props.h"
#include "platform/widgets/status_bar.h"
#include "platform/widgets/text_fit.h"
#include "settings/preferences.h"
#include "platform/widgets/window_chrome.h"
#include "texts/interface_texts.h"

namespace qb {

namespace {

// The main text is the last part. Only the parts before it are recoloured on focus.
constexpr int kMainText = kStoryPartCount - 1;

// Returns at the first part holding any text. With every part empty, the text commands are
// disabled.
bool AllPartsEmpty() {
    for (const RichTextBox* part : StoryUi().TextBox)
        if (part->TextLength() != 0)
            return false;
    return true;
}

// The commands that need some text to work on.
void EnableTextCommands(bool enabled) {
    for (QAction* item : {MenusUi().mnuAutoTypography, MenusUi().mnuSearchText, MenusUi().mnuReplaceText,
                          MenusUi().mnuSearchNextOccurrence, MenusUi().mnuToolsSpellChecker, MenusUi().mnuToolsSynonyms,
                          MenusUi().mnuToolsWordStatistics})
        item->setEnabled(enabled);
}

// Gives the whole part the text colour, through the scratch box, unless it holds a note.
void RecolourPart(int index) {
    RichTextBox& part = *StoryUi().TextBox[index];
    RichTextBox& draft = *StoryUi().rtfDraft;
    // The selection is saved so it can be put back once the part's text has been replaced.
    const int start = part.SelStart();
    const int length = part.SelLength();
    draft.SetTextRTF(part.TextRTF());
    draft.SetSelStart(0);
    draft.SetSelLength(draft.TextLength());
    // The colour is set only when nothing in the full selection is protected. A part holding a
    // note keeps its colours.
    if (draft.SelProtected() == false)
        draft.SetSelColor(gColorText);
    part.SetTextRTF(draft.TextRTF());
    part.SetSelStart(start);
    part.SetSelLength(length);
}

// A selection whose colour has no single value does not count. Only a definite colour other than
// gColorText does.
bool SelectionColourDiffers(const RichTextBox& part) {
    const std::optional<qint32> colour = part.SelColor();
    return colour.has_value() && *colour != gColorText;
}

void SwitchViewFromMargin() {
    // A press level with the caption's top counts as above it, because the comparison is <=.
    const int captionTop = PixelsToTwips(StoryUi().lblTextBox[kMainText]->y(), Qt::Vertical);
    DisplayUi().SSTabDisplay->setCurrentIndex(MarginPressTab(DisplayUi().SSTabDisplay->currentIndex(), mFramePressY <= captionTop));
}

}  // namespace

// The part is recounted before the total, because the total sums the kLengthCurrent column of
// every row. For example, current counts of 10, 0, 0, 0, 0, 0 and 250 give 260, shown as
// gTxtTotalChars followed by "=260". A change in a disabled part leaves gStoryModified untouched.
void TextBox_Change(int index) {
    EnableTextCommands(!AllPartsEmpty());
    RichTextBox& part = *StoryUi().TextBox[index];
    gTextBoxLength[index][kLengthCurrent] = CountPartCharacters(part, index);
    UpdateLengthStatus(index);
    gTotalCharCount = std::accumulate(gTextBoxLength.begin(), gTextBoxLength.end(), 0,
                                      [](int sum, const auto& row) { return sum + row[kLengthCurrent]; });
    StoryUi().lblNbTotal->setText(gTxtTotalChars + QLatin1Char('=') + QString::number(gTotalCharCount));
    FitLabelToText(*StoryUi().lblNbTotal);
    if (part.Enabled())
        gStoryModified = true;
}

// While the main text is locked, focusing any part changes nothing: there is no recolouring, no
// drop mode change, no new current part and no undo snapshot.
void TextBox_GotFocus(int index) {
    if (StoryUi().TextBox[kMainText]->Locked())
        return;
    // Parts before the main text are recoloured when their selection has another definite colour
    // or gColorBreakSelected is set. Otherwise the flag is cleared.
    if (index < kMainText && (SelectionColourDiffers(*StoryUi().TextBox[index]) || gColorBreakSelected))
        RecolourPart(index);
    else
        gColorBreakSelected = false;
    for (RichTextBox* part : StoryUi().TextBox) {
        // Only parts not yet in automatic mode are changed, so each gets its flat border once.
        if (part->OLEDropMode() != RichTextBox::kDropAutomatic) {
            part->SetOLEDropMode(RichTextBox::kDropAutomatic);
            SetFlatBorder(part, true);
        }
    }
    gLastKeyCode = 0;
    // The current part is set before the snapshot, and gUndoPendingTextBox records which part the
    // snapshot belongs to.
    gCurrentTextBox = index;
    SaveUndoState(index);
    gUndoPendingTextBox = index;
}

void TextBox_LostFocus(int) {
    StatusBar& bar = *DisplayUi().StatusBarQuillbox;
    bar.SetPanelText(kPanelSelection, QString());
    bar.SetPanelPicture(kPanelSelection, QPixmap());
    bar.SetPanelText(kPanelSelectionWords, QString());
}

// On the Story tab, a press above the caption leads to Informations, and one below it to Zoom. On
// Informations, above leads to Story and below to Zoom. From any other tab, Zoom included, the
// result is Story.
int MarginPressTab(int currentTab, bool aboveMainCaption) {
    switch (currentTab) {
    case kTabStory:
        return aboveMainCaption ? kTabInformations : kTabZoom;
    case kTabInformations:
        return aboveMainCaption ? kTabStory : kTabZoom;
    default:
        return kTabStory;
    }
}

// Only y is kept, for the click or double click that follows.
void FrameStory_MouseDown(int, int, float, float y) {
    mFramePressY = y;
}

// With gSimpleClickMargin set, a single click switches the view. Otherwise only a double click
// does (see FrameStory_DblClick).
void FrameStory_Click() {
    if (gSimpleClickMargin)
        SwitchViewFromMargin();
}

void FrameStory_DblClick() {
    if (!gSimpleClickMargin)
        SwitchViewFromMargin();
}

// Any move over the frame's margin clears the tooltips of the captions, the counts and the total.
// Only non-empty tooltips are reset.
void FrameStory_MouseMove(int, int, float, float) {
    for (int i = 0; i < kStoryPartCount; ++i) {
        for (QLabel* label : {StoryUi().lblNbTextBox[i], StoryUi().lblTextBox[i]})
            if (!label->toolTip().isEmpty())
                label->setToolTip(QString());
    }
    if (!StoryUi().lblNbTotal->toolTip().isEmpty())
        StoryUi().lblNbTotal->setToolTip(QString());
}

// The index is not used: a double click on any caption shows the Story view.
void lblTextBox_DblClick(int) {
    ShowDisplayView(QStringLiteral("Story"));
}

// Moves over a caption are handled as moves over that part's count label.
void lblTextBox_MouseMove(int index, int button, int shift, float x, float y) {
    lblNbTextBox_MouseMove(index, button, shift, x, y);
}

// The mark uses the system tooltip background. Unmarking restores gBackgroundColor, and
// SetCaptionBold resizes the caption to match.
void MarkPartAtWork(int index, bool marked) {
    RichTextBox& part = *StoryUi().TextBox[index];
    SetBackColor(&part, marked ? SystemColor(kSystemTooltipBackground) : ColorFromValue(gBackgroundColor));
    SetCaptionBold(index, marked);
}

}  // namespace qb
