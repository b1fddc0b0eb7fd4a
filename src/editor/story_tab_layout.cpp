#include "editor/story_tab_layout.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QTabBar>
#include <QToolBar>
#include <QTreeWidget>

#include <functional>

#include "core/globals.h"
#include "core/window_controls.h"
#include "editor/editor_hooks.h"
#include "editor/length_status.h"
#include "editor/story_controls.h"
#include "editor/story_frame_geometry.h"
#include "editor/story_frame_layout.h"
#include "platform/colors/system_colors.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/screen/twips.h"
#include "platform/screen/twips_geometry.h"
#include "platform/widgets/status_bar.h"
#include "platform/widgets/text_fit.h"
#include "settings/preferences.h"
#include "texts/interface_texts.h"

namespace qb {

namespace {

constexpr int kMainText = kStoryPartCount - 1;
constexpr int kZoomFont = 7;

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

bool ZoomMode() {
    const QAction* zoom = ToolbarsUi().ToolbarTools->Button(QStringLiteral("Zoom"));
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

// Runs placements of the story frame's layout on the widgets as they stand: read, placed,
// written back.
void Place(const std::function<void(StoryFrameControls&)>& place) {
    StoryFrameControls controls;
    const LayoutBindings bindings = BindStoryFrame(controls, StoryColumn());
    ReadLayoutControls(bindings);
    place(controls);
    WriteLayoutControls(bindings);
}

// The caption, the count under it and the warning pictures beside the count.
void PlacePartLabels(int part, int captionTop) {
    Place([&](StoryFrameControls& c) {
        PlacePartCaption(c, part, captionTop);
        c.ImageWarningMore[part].Left = kWarningLeft;
        c.ImageWarningLess[part].Left = kWarningLeft;
    });
}

// Below the main text's counters: the total, the summary button, the signature and the notes,
// which share the frame's height down to its margin with the multiple clipboard.
void PlaceColumn() {
    Place([](StoryFrameControls& c) {
        PlaceStoryColumn(c);
        PlaceSummaryButtonUnderTotal(c);
        PlaceNotesAndClipboard(c, gEditionMultipleClipboardVisible && gMultipleClipboardVisible);
    });
}

// Gives the whole main text one font through the scratch box. The rewrite is no edit: the
// modified flag is kept (disabling the part instead would also take the focus from it).
void ExchangeMainTextFont(int fontSlot) {
    RichTextBox& draft = *StoryUi().rtfDraft;
    RichTextBox& main = *StoryUi().TextBox[kMainText];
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

void ArrangeZoom() {
    MenusUi().mnuDisplayMetadata->setChecked(false);
    MenusUi().mnuDisplayStory->setChecked(false);
    MenusUi().mnuDisplayImages->setChecked(false);
    MenusUi().mnuDisplayTextZoom->setChecked(true);
    DisplayUi().SSTabDisplay->setCurrentIndex(kTabZoom);
    StoryControls& story = StoryUi();
    for (int i = 0; i < kMainText; ++i) {
        for (QWidget* control : {static_cast<QWidget*>(story.TextBox[i]), static_cast<QWidget*>(story.lblTextBox[i]),
                                 static_cast<QWidget*>(story.lblNbTextBox[i]),
                                 static_cast<QWidget*>(story.lblMinMaxTextBox[i]),
                                 static_cast<QWidget*>(story.ImageWarningMore[i]),
                                 static_cast<QWidget*>(story.ImageWarningLess[i]),
                                 static_cast<QWidget*>(story.ImageAllCaps[i])})
            control->hide();
    }
    RichTextBox& main = *story.TextBox[kMainText];
    SetTop(main, 0);
    SetTop(*story.lblMinMaxTextBox[kMainText], 0);
    // The window's inner height leaves out its menu bar, as the bars below leave out theirs.
    const QWidget& window = *StoryWindow();
    const auto* mainWindow = qobject_cast<const QMainWindow*>(&window);
    const int height = PixelsToTwips(window.height(), Qt::Vertical) -
                       BarHeight(mainWindow ? mainWindow->menuWidget() : nullptr) -
                       BarHeight(ToolbarsUi().CoolBarQuillbox) - BarHeight(DisplayUi().StatusBarQuillbox);
    if (height > 0)
        SetHeight(main, height);
    ExchangeMainTextFont(kZoomFont);
    ShowLimitsOrHide(kMainText);
    PlacePartLabels(kMainText, 0);
    PlaceColumn();
}

void ArrangePart(int i) {
    StoryControls& story = StoryUi();
    RichTextBox& part = *story.TextBox[i];
    const int frameWidth = Width(*story.FrameStory);
    if (frameWidth - Left(part) > 0)
        SetWidth(part, frameWidth - Left(part));
    if (i > 0) {
        const RichTextBox& previous = *story.TextBox[i - 1];
        const int previousTop = Top(previous);
        const int previousHeight = Height(previous);
        SetTop(part, previousHeight > kNoRoomHeight ? previousTop + previousHeight : previousTop);
    }
    if (InUse(part)) {
        ShowLimitsOrHide(i);
    } else {
        story.lblTextBox[i]->hide();
        story.lblNbTextBox[i]->hide();
        part.hide();
    }
    PlacePartLabels(i, Top(part));
    if (i < kAllCapsPartCount)
        Place([i](StoryFrameControls& c) { PlaceAllCapsPicture(c, i, gAllCaps[i]); });
}

void ArrangeNormal() {
    MenusUi().mnuDisplayStory->setChecked(true);
    MenusUi().mnuDisplayMetadata->setChecked(false);
    MenusUi().mnuDisplayImages->setChecked(false);
    MenusUi().mnuDisplayTextZoom->setChecked(false);
    for (int i = 0; i < kStoryPartCount; ++i)
        ArrangePart(i);
    PlaceColumn();
    RichTextBox& main = *StoryUi().TextBox[kMainText];
    const int mainHeight = Height(*StoryUi().FrameStory) - Top(main);
    if (mainHeight > 0)
        SetHeight(main, mainHeight);
    ExchangeMainTextFont(kMainText);
    SetTwipsGeometry(*StoryUi().rtfDraft, TwipsGeometry(main));
}

}  // namespace

void ArrangeTextBoxes() {
    if (ZoomMode())
        ArrangeZoom();
    else
        ArrangeNormal();
}

void SetCaptionBold(int part, bool bold) {
    QLabel& caption = *StoryUi().lblTextBox[part];
    QFont font = caption.font();
    font.setBold(bold);
    caption.setFont(font);
    FitLabelToText(caption);
    if (part < kAllCapsPartCount)
        Place([part](StoryFrameControls& c) { PlaceAllCapsBesideCaption(c, part); });
}

}  // namespace qb
