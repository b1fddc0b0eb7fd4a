#include "editor/story_tab_layout.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QTreeWidget>

#include "core/globals.h"
#include "editor/length_status.h"
#include "platform/colors/system_colors.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/screen/twips.h"
#include "platform/screen/twips_geometry.h"
#include "platform/widgets/status_bar.h"
#include "shell/display_controls.h"
#include "shell/frm_quillbox.h"
#include "settings/preferences.h"

namespace qb {

namespace {

constexpr int kMainText = kStoryPartCount - 1;
constexpr int kZoomFont = 7;

// Distances of the story frame, in twips.
constexpr int kCaptionToCount = 250;
constexpr int kCountToWarning = 50;
constexpr int kWarningLeft = 50;
constexpr int kAllCapsGap = 50;
constexpr int kCountToTotal = 300;
constexpr int kTotalToSummaryButton = 50;
constexpr int kTotalToSignature = 150;
constexpr int kSignatureButtonsToBox = 25;
constexpr int kBelowNotes = 50;
constexpr int kNoRoomHeight = 30;  // a part this high or lower takes no room in the stack

// One side of a control's place in twips at a time, the others kept.
int Left(const QWidget& control) {
    return TwipsGeometry(control).Left;
}
int Top(const QWidget& control) {
    return TwipsGeometry(control).Top;
}
int Width(const QWidget& control) {
    return TwipsGeometry(control).Width;
}
int Height(const QWidget& control) {
    return TwipsGeometry(control).Height;
}
void SetLeft(QWidget& control, int left) {
    TwipsRect rect = TwipsGeometry(control);
    rect.Left = left;
    SetTwipsGeometry(control, rect);
}
void SetTop(QWidget& control, int top) {
    TwipsRect rect = TwipsGeometry(control);
    rect.Top = top;
    SetTwipsGeometry(control, rect);
}
void SetWidth(QWidget& control, int width) {
    TwipsRect rect = TwipsGeometry(control);
    rect.Width = width;
    SetTwipsGeometry(control, rect);
}
void SetHeight(QWidget& control, int height) {
    TwipsRect rect = TwipsGeometry(control);
    rect.Height = height;
    SetTwipsGeometry(control, rect);
}

bool ZoomMode(const frmQuillbox& window) {
    const QAction* zoom = window.ToolbarTools->Button(QStringLiteral("Zoom"));
    return zoom && zoom->isChecked();
}

// A part is in use when the story type gave it the editor's background.
bool InUse(const RichTextBox& part) {
    return part.palette().color(QPalette::Base) == ColorFromValue(gBackgroundColor);
}

void ShowLimitsOrHide(int part) {
    if (gTextBoxLength[part][kLengthMinimum] == 0)
        HideLengthStatus(part);
    else
        UpdateLengthStatus(part);
}

// The caption, the count under it and the warning pictures beside the count.
void PlacePartLabels(frmQuillbox& window, int part, int captionTop) {
    SetTop(*window.lblTextBox[part], captionTop);
    SetTop(*window.lblNbTextBox[part], captionTop + kCaptionToCount);
    const int warningTop = captionTop + kCaptionToCount - kCountToWarning;
    for (QLabel* warning : {window.ImageWarningMore[part], window.ImageWarningLess[part]}) {
        SetTop(*warning, warningTop);
        SetLeft(*warning, kWarningLeft);
    }
}

// Below the main text's counters: the total, the summary button, the signature and the notes.
void PlaceColumn(frmQuillbox& window) {
    QLabel& total = *window.lblNbTotal;
    SetTop(total, Top(*window.lblNbTextBox[kMainText]) + kCountToTotal);
    SetTop(*window.cmdMetadataTooltip, Top(*window.FrameStory) + Top(total) + kTotalToSummaryButton);
    const int signatureTop = Top(total) + Height(total) + kTotalToSignature;
    SetTop(*window.cmdSignature[0], signatureTop);
    SetTop(*window.cmdSignature[1], signatureTop);
    SetTop(*window.txtSignature, signatureTop + Height(*window.cmdSignature[0]) + kSignatureButtonsToBox);
    QTreeWidget& notes = *window.treeNotes;
    SetTop(notes, Top(*window.txtSignature) + Height(*window.txtSignature));
    const int notesHeight = Height(*window.FrameStory) - Top(notes) - kBelowNotes;
    if (notesHeight > 0)
        SetHeight(notes, notesHeight);
}

// Gives the whole main text one font through the scratch box. The rewrite is no edit: the
// modified flag is kept (disabling the part instead would also take the focus from it).
void ExchangeMainTextFont(frmQuillbox& window, int fontSlot) {
    RichTextBox& draft = *window.rtfDraft;
    RichTextBox& main = *window.TextBox[kMainText];
    draft.SetTextRTF(main.TextRTF());
    draft.SetSelStart(0);
    draft.SetSelLength(draft.TextLength());
    draft.SetSelFontName(gFontName[fontSlot]);
    draft.SetSelFontSize(gFontSize[fontSlot]);
    const bool modified = gStoryModified;
    main.SetTextRTF(draft.TextRTF());
    gStoryModified = modified;
}

int BarHeight(const QWidget* bar) {
    return bar && bar->isVisible() ? PixelsToTwips(bar->height(), Qt::Vertical) : 0;
}

void ArrangeZoom(frmQuillbox& window) {
    window.mnuDisplayMetadata->setChecked(false);
    window.mnuDisplayStory->setChecked(false);
    window.mnuDisplayImages->setChecked(false);
    window.mnuDisplayTextZoom->setChecked(true);
    SelectDisplayTab(kTabZoom);
    for (int i = 0; i < kMainText; ++i) {
        for (QWidget* control : {static_cast<QWidget*>(window.TextBox[i]), static_cast<QWidget*>(window.lblTextBox[i]),
                                 static_cast<QWidget*>(window.lblNbTextBox[i]),
                                 static_cast<QWidget*>(window.lblMinMaxTextBox[i]),
                                 static_cast<QWidget*>(window.ImageWarningMore[i]),
                                 static_cast<QWidget*>(window.ImageWarningLess[i]),
                                 static_cast<QWidget*>(window.ImageAllCaps[i])})
            control->hide();
    }
    RichTextBox& main = *window.TextBox[kMainText];
    SetTop(main, 0);
    SetTop(*window.lblMinMaxTextBox[kMainText], 0);
    // The window's inner height leaves out its menu bar, as the bars below leave out theirs.
    const int height = PixelsToTwips(window.height(), Qt::Vertical) - BarHeight(window.menuWidget()) -
                       BarHeight(window.CoolBarQuillbox) - BarHeight(window.StatusBarQuillbox);
    if (height > 0)
        SetHeight(main, height);
    ExchangeMainTextFont(window, kZoomFont);
    ShowLimitsOrHide(kMainText);
    PlacePartLabels(window, kMainText, 0);
    PlaceColumn(window);
}

void ArrangePart(frmQuillbox& window, int i) {
    RichTextBox& part = *window.TextBox[i];
    const int frameWidth = Width(*window.FrameStory);
    if (frameWidth - Left(part) > 0)
        SetWidth(part, frameWidth - Left(part));
    if (i > 0) {
        const RichTextBox& previous = *window.TextBox[i - 1];
        const int previousTop = Top(previous);
        const int previousHeight = Height(previous);
        SetTop(part, previousHeight > kNoRoomHeight ? previousTop + previousHeight : previousTop);
    }
    if (InUse(part)) {
        ShowLimitsOrHide(i);
    } else {
        window.lblTextBox[i]->hide();
        window.lblNbTextBox[i]->hide();
        part.hide();
    }
    PlacePartLabels(window, i, Top(part));
    if (i < kAllCapsPartCount) {
        QLabel& allCaps = *window.ImageAllCaps[i];
        const QLabel& caption = *window.lblTextBox[i];
        SetTop(allCaps, Top(caption));
        SetLeft(allCaps, Left(caption) - Width(allCaps) - kAllCapsGap);
        allCaps.setVisible(gAllCaps[i]);
    }
}

void ArrangeNormal(frmQuillbox& window) {
    window.mnuDisplayStory->setChecked(true);
    window.mnuDisplayMetadata->setChecked(false);
    window.mnuDisplayImages->setChecked(false);
    window.mnuDisplayTextZoom->setChecked(false);
    for (int i = 0; i < kStoryPartCount; ++i)
        ArrangePart(window, i);
    PlaceColumn(window);
    RichTextBox& main = *window.TextBox[kMainText];
    const int mainHeight = Height(*window.FrameStory) - Top(main);
    if (mainHeight > 0)
        SetHeight(main, mainHeight);
    ExchangeMainTextFont(window, kMainText);
    SetTwipsGeometry(*window.rtfDraft, TwipsGeometry(main));
}

}  // namespace

void ArrangeTextBoxes() {
    frmQuillbox& window = MainWindow();
    if (ZoomMode(window))
        ArrangeZoom(window);
    else
        ArrangeNormal(window);
}

}  // namespace qb
