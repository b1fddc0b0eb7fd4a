#include "editor/story_parts.h"

#include <QAction>
#include <QLabel>
#include <QTabBar>

#include <numeric>

#include "core/globals.h"
#include "editor/character_counts.h"
#include "editor/editor_state.h"
#include "editor/length_status.h"
#include "editor/undo_ring.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/screen/twips.h"
#include "platform/widgets/status_bar.h"
#include "shell/display_controls.h"
#include "shell/frm_quillbox.h"
#include "settings/preferences.h"
#include "shell/view_switching.h"
#include "shell/window_chrome.h"
#include "texts/interface_texts.h"

namespace qb {

namespace {

constexpr int kMainText = kStoryPartCount - 1;

bool AllPartsEmpty(const frmQuillbox& window) {
    for (const RichTextBox* part : window.TextBox)
        if (part->TextLength() != 0)
            return false;
    return true;
}

// The commands that need some text to work on.
void EnableTextCommands(frmQuillbox& window, bool enabled) {
    for (QAction* item : {window.mnuAutoTypography, window.mnuSearchText, window.mnuReplaceText,
                          window.mnuSearchNextOccurrence, window.mnuToolsSpellChecker, window.mnuToolsSynonyms,
                          window.mnuToolsWordStatistics})
        item->setEnabled(enabled);
}

// Gives the whole part the text colour, through the scratch box, unless it holds a note.
void RecolourPart(frmQuillbox& window, int index) {
    RichTextBox& part = *window.TextBox[index];
    RichTextBox& draft = *window.rtfDraft;
    const int start = part.SelStart();
    const int length = part.SelLength();
    draft.SetTextRTF(part.TextRTF());
    draft.SetSelStart(0);
    draft.SetSelLength(draft.TextLength());
    if (draft.SelProtected() == false)
        draft.SetSelColor(gColorText);
    part.SetTextRTF(draft.TextRTF());
    part.SetSelStart(start);
    part.SetSelLength(length);
}

bool SelectionColourDiffers(const RichTextBox& part) {
    const std::optional<qint32> colour = part.SelColor();
    return colour.has_value() && *colour != gColorText;
}

void SwitchViewFromMargin() {
    frmQuillbox& window = MainWindow();
    const int captionTop = PixelsToTwips(window.lblTextBox[kMainText]->y(), Qt::Vertical);
    SelectDisplayTab(MarginPressTab(window.SSTabDisplay->currentIndex(), mFramePressY <= captionTop));
}

}  // namespace

void TextBox_Change(int index) {
    frmQuillbox& window = MainWindow();
    EnableTextCommands(window, !AllPartsEmpty(window));
    RichTextBox& part = *window.TextBox[index];
    gTextBoxLength[index][kLengthCurrent] = CountPartCharacters(part, index);
    UpdateLengthStatus(index);
    gTotalCharCount = std::accumulate(gTextBoxLength.begin(), gTextBoxLength.end(), 0,
                                      [](int sum, const auto& row) { return sum + row[kLengthCurrent]; });
    window.lblNbTotal->setText(gTxtTotalChars + QLatin1Char('=') + QString::number(gTotalCharCount));
    if (part.Enabled())
        gStoryModified = true;
}

void TextBox_GotFocus(int index) {
    frmQuillbox& window = MainWindow();
    if (window.TextBox[kMainText]->Locked())
        return;
    if (index < kMainText && (SelectionColourDiffers(*window.TextBox[index]) || gColorBreakSelected))
        RecolourPart(window, index);
    else
        gColorBreakSelected = false;
    for (RichTextBox* part : window.TextBox) {
        if (part->OLEDropMode() != RichTextBox::kDropAutomatic) {
            part->SetOLEDropMode(RichTextBox::kDropAutomatic);
            SetFlatBorder(part, true);
        }
    }
    gLastKeyCode = 0;
    gCurrentTextBox = index;
    SaveUndoState(index);
    gUndoPendingTextBox = index;
}

void TextBox_LostFocus(int) {
    StatusBar& bar = *MainWindow().StatusBarQuillbox;
    bar.SetPanelText(kPanelSelection, QString());
    bar.SetPanelPicture(kPanelSelection, QPixmap());
    bar.SetPanelText(kPanelSelectionWords, QString());
}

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

void FrameStory_MouseDown(int, int, float, float y) {
    mFramePressY = y;
}

void FrameStory_Click() {
    if (gSimpleClickMargin)
        SwitchViewFromMargin();
}

void FrameStory_DblClick() {
    if (!gSimpleClickMargin)
        SwitchViewFromMargin();
}

void FrameStory_MouseMove(int, int, float, float) {
    frmQuillbox& window = MainWindow();
    for (int i = 0; i < kStoryPartCount; ++i) {
        for (QLabel* label : {window.lblNbTextBox[i], window.lblTextBox[i]})
            if (!label->toolTip().isEmpty())
                label->setToolTip(QString());
    }
    if (!window.lblNbTotal->toolTip().isEmpty())
        window.lblNbTotal->setToolTip(QString());
}

void lblTextBox_DblClick(int) {
    ShowView(QStringLiteral("Story"));
}

void lblTextBox_MouseMove(int index, int button, int shift, float x, float y) {
    lblNbTextBox_MouseMove(index, button, shift, x, y);
}

}  // namespace qb
