#include "shell/story_frame_layout.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>

#include "editor/editor_services.h"
#include "platform/colors/system_colors.h"
#include "platform/richtext/rich_text_box.h"
#include "shell/frm_quillbox.h"
#include "shell/main_window_layout.h"
#include "shell/metadata_frame_layout.h"
#include "settings/preferences.h"
#include "texts/interface_texts.h"

namespace qb {

namespace {

constexpr int kGap = 50;
constexpr int kIndentUnderMetadata = 25;
constexpr int kCountBelowCaption = 250;
constexpr int kTotalBelowLastCount = 300;
constexpr int kSignatureBelowTotal = 150;
constexpr int kSignatureBelowButtons = 25;
constexpr int kSplitterAboveIPTC = 100;
constexpr int kLastPart = kStoryPartCount - 1;

int CentredIn(int outerStart, int outerSize, int innerSize) {
    return outerStart + WholeDiv(outerSize - innerSize, 2);
}

// Places the frame in the window and returns the height it is given.
int PlaceFrame(StoryFrameControls& c, int mode, const StoryFrameSettings& s) {
    LayoutControl& frame = c.FrameStory;
    if (mode == kStoryUnderMetadata) {
        const LayoutControl& metadata = c.FrameMetadata;
        const int height = std::max(s.availableHeight - metadata.Height, 0);
        frame.Top = metadata.Bottom();
        frame.Left = metadata.Left + kIndentUnderMetadata;
        // With images the story frame reaches under the image column.
        frame.Width = metadata.Width + (s.imagesVisible ? kImageColumnWidth : 0);
        frame.Height = height;
        c.cmdMetadataTooltip.Top =
            CentredIn(metadata.Top + c.cmdMetadata.Top, c.cmdMetadata.Height, c.cmdMetadataTooltip.Height);
        c.cmdMetadataTooltip.Left =
            CentredIn(metadata.Left + c.cmdMetadata.Left, c.cmdMetadata.Width, c.cmdMetadataTooltip.Width);
        return height;
    }
    const int leftMargin = s.tabStripShown ? s.tabStripWidth : kGap;
    const int height = std::max(s.availableHeight, 0);
    frame.Top = c.treePublications.Top;
    frame.Left = leftMargin;
    SetWhenPositive(frame.Width, s.clientWidth - leftMargin - kGap);
    frame.Height = height;
    c.cmdMetadataTooltip.Top = frame.Top + c.lblNbTotal.Top + kGap;
    c.cmdMetadataTooltip.Left = frame.Left + kGap;
    return height;
}

// The zoom view keeps the main text alone at the top of the frame.
void PlaceZoomedMainText(StoryFrameControls& c, const StoryFrameSettings& s) {
    for (int part = 0; part < kLastPart; ++part) {
        for (LayoutControl* control : {&c.TextBox[part], &c.lblTextBox[part], &c.lblNbTextBox[part],
                                       &c.lblMinMaxTextBox[part]})
            control->Visible = false;
    }
    c.TextBox[kLastPart].Top = 0;
    c.lblTextBox[kLastPart].Top = 0;
    c.lblMinMaxTextBox[kLastPart].Top = 0;
    c.lblNbTextBox[kLastPart].Top = kCountBelowCaption;
    c.ImageWarningMore[kLastPart].Top = c.lblNbTextBox[kLastPart].Top - kGap;
    c.ImageWarningLess[kLastPart].Top = c.ImageWarningMore[kLastPart].Top;
    SetWhenPositive(c.TextBox[kLastPart].Height, s.availableHeight);
    const bool limited = s.partMinimum[kLastPart] != 0;
    for (LayoutControl* control :
         {&c.lblMinMaxTextBox[kLastPart], &c.ImageWarningMore[kLastPart], &c.ImageWarningLess[kLastPart]})
        control->Visible = limited;
}

// Parts in use are stacked one under the other from the first part's top; a part out of use
// leaves its place to the next one.
void StackParts(StoryFrameLayout& layout, const StoryFrameSettings& s) {
    StoryFrameControls& c = layout.controls;
    for (int part = 0; part < kStoryPartCount; ++part) {
        LayoutControl& box = c.TextBox[part];
        SetWhenPositive(box.Width, c.FrameStory.Width - box.Left);
        if (part == kLastPart && s.zoomPressed)
            PlaceZoomedMainText(c, s);
        if (part < kLastPart) {
            const bool inUse = s.partInUse[part];
            for (LayoutControl* control : {&c.lblTextBox[part], &c.lblNbTextBox[part], &box})
                control->Visible = inUse;
            if (inUse && s.partMinimum[part] == 0) {
                for (LayoutControl* control :
                     {&c.lblMinMaxTextBox[part], &c.ImageWarningMore[part], &c.ImageWarningLess[part]})
                    control->Visible = false;
            } else if (inUse) {
                // The length status shows the limits and the warnings that apply.
                c.lblMinMaxTextBox[part].Visible = true;
                layout.lengthStatusParts.push_back(part);
            }
            c.TextBox[part + 1].Top = inUse ? box.Bottom() : box.Top;
        }
        c.lblMinMaxTextBox[part].Top = box.Top;
        c.lblTextBox[part].Top = box.Top;
        c.lblNbTextBox[part].Top = box.Top + kCountBelowCaption;
        c.ImageWarningMore[part].Top = c.lblNbTextBox[part].Top - kGap;
        c.ImageWarningLess[part].Top = c.ImageWarningMore[part].Top;
        if (part < kAllCapsPartCount) {
            LayoutControl& caps = c.ImageAllCaps[part];
            caps.Top = c.lblTextBox[part].Top;
            caps.Left = c.lblTextBox[part].Left - caps.Width - kGap;
            caps.Visible = s.allCaps[part];
        }
    }
}

void PlaceSignatureAndTrees(StoryFrameControls& c, const StoryFrameSettings& s) {
    c.txtSignature.Left = 0;
    c.cmdSignature[0].Top = c.lblNbTotal.Bottom() + kSignatureBelowTotal;
    c.cmdSignature[1].Top = c.cmdSignature[0].Top;
    c.txtSignature.Top = c.cmdSignature[0].Bottom() + kSignatureBelowButtons;

    const int frameHeight = c.FrameStory.Height;
    c.treeNotes.Top = c.txtSignature.Bottom();
    const int room = frameHeight - c.treeNotes.Top - kGap;
    if (room > 0) {
        if (s.multipleClipboardShown) {
            c.treeNotes.Height = WholeDiv(room, 2);
            c.SizeBar3H.Top = c.treeNotes.Bottom();
        } else {
            c.treeNotes.Height = room;
        }
        c.SizeBar3H.Visible = s.multipleClipboardShown;
        c.treeClipboard.Visible = s.multipleClipboardShown;
    }
    // The clipboard reaches the frame's bottom; the 50 twips are only the least room it needs.
    c.treeClipboard.Top = c.SizeBar3H.Bottom();
    if (frameHeight - c.treeClipboard.Top - kGap > 0)
        c.treeClipboard.Height = frameHeight - c.treeClipboard.Top;
}

}  // namespace

StoryFrameLayout LayOutStoryFrame(StoryFrameControls controls, int mode, const StoryFrameSettings& settings) {
    StoryFrameLayout layout{controls, {}};
    StoryFrameControls& c = layout.controls;
    const int storyHeight = PlaceFrame(c, mode, settings);
    StackParts(layout, settings);

    c.lblNbTotal.Top = c.lblNbTextBox[kLastPart].Top + kTotalBelowLastCount;
    if (mode != kStoryUnderMetadata)
        c.cmdMetadataTooltip.Top = c.FrameStory.Top + c.lblNbTotal.Top + kGap;
    SetWhenPositive(c.TextBox[kLastPart].Height, c.FrameStory.Height - c.TextBox[kLastPart].Top);

    c.SizeBarVText.Top = 0;
    c.SizeBarVText.Height = storyHeight;
    c = LayOutTextSplit(c);

    c.SizeBarVImage.Top = c.treeImages.Top;
    SetWhenPositive(c.SizeBarVImage.Height, c.cmdIPTCImage.Top - c.treeImages.Top - kSplitterAboveIPTC);

    c.rtfDraft.Top = c.TextBox[kLastPart].Top;
    c.rtfDraft.Width = c.TextBox[kLastPart].Width;
    c.rtfDraft.Left = c.TextBox[kLastPart].Left;
    c.rtfDraft.Height = c.TextBox[kLastPart].Height;

    PlaceSignatureAndTrees(c, settings);
    return layout;
}

StoryFrameControls LayOutTextSplit(StoryFrameControls c) {
    const LayoutControl& bar = c.SizeBarVText;
    // The captions and counts stand right-aligned 50 left of the splitter, the parts right of it.
    for (int part = 0; part < kStoryPartCount; ++part) {
        LayoutControl& box = c.TextBox[part];
        box.Left = bar.Right();
        SetWhenPositive(box.Width, c.FrameStory.Width - box.Left);
        SetWhenPositive(c.lblTextBox[part].Left, bar.Left - c.lblTextBox[part].Width - kGap);
        SetWhenPositive(c.lblNbTextBox[part].Left, bar.Left - c.lblNbTextBox[part].Width - kGap);
        SetWhenPositive(c.lblNbTotal.Left, bar.Left - c.lblNbTotal.Width - kGap);
        if (part < kAllCapsPartCount)
            c.ImageAllCaps[part].Left = c.lblTextBox[part].Left - c.ImageAllCaps[part].Width - kGap;
    }
    SetWhenPositive(c.txtSignature.Width, bar.Left - c.txtSignature.Left - kGap);
    c.treeNotes.Left = 0;
    c.treeClipboard.Left = 0;
    c.SizeBar3H.Left = 0;
    if (bar.Left > 0) {
        c.treeNotes.Width = bar.Left;
        c.treeClipboard.Width = bar.Left;
        c.SizeBar3H.Width = bar.Left;
    }
    return c;
}

namespace {

LayoutBindings Bind(frmQuillbox& w, StoryFrameControls& c) {
    LayoutBindings bindings = {
        {&c.FrameMetadata, w.FrameMetadata},
        {&c.cmdMetadata, w.cmdMetadata},
        {&c.treePublications, w.treePublications},
        {&c.FrameStory, w.FrameStory},
        {&c.cmdMetadataTooltip, w.cmdMetadataTooltip},
        {&c.lblNbTotal, w.lblNbTotal},
        {&c.SizeBarVText, w.SizeBarVText},
        {&c.rtfDraft, w.rtfDraft},
        {&c.txtSignature, w.txtSignature},
        {&c.cmdSignature[0], w.cmdSignature[0]},
        {&c.cmdSignature[1], w.cmdSignature[1]},
        {&c.treeNotes, w.treeNotes},
        {&c.SizeBar3H, w.SizeBar3H},
        {&c.treeClipboard, w.treeClipboard},
        {&c.treeImages, w.treeImages},
        {&c.cmdIPTCImage, w.cmdIPTCImage},
        {&c.SizeBarVImage, w.SizeBarVImage},
    };
    for (int part = 0; part < kStoryPartCount; ++part) {
        bindings.insert(bindings.end(), {{&c.TextBox[part], w.TextBox[part]},
                                         {&c.lblTextBox[part], w.lblTextBox[part]},
                                         {&c.lblNbTextBox[part], w.lblNbTextBox[part]},
                                         {&c.lblMinMaxTextBox[part], w.lblMinMaxTextBox[part]},
                                         {&c.ImageWarningMore[part], w.ImageWarningMore[part]},
                                         {&c.ImageWarningLess[part], w.ImageWarningLess[part]}});
        if (part < kAllCapsPartCount)
            bindings.push_back({&c.ImageAllCaps[part], w.ImageAllCaps[part]});
    }
    return bindings;
}

// A part is in use when the story type left it enabled and in the user's background colour.
bool PartInUse(const RichTextBox& part) {
    return part.Enabled() && part.palette().color(QPalette::Base) == ColorFromValue(gBackgroundColor);
}

bool ZoomPressed(const frmQuillbox& w) {
    const QAction* zoom = w.ToolbarTools ? w.ToolbarTools->Button(QStringLiteral("Zoom")) : nullptr;
    return zoom && zoom->isChecked();
}

// The captions and counts size themselves to their text, as auto-sized labels do, so that the
// right alignment against the splitter never cuts a configured caption or a long count.
void FitLabelWidths(frmQuillbox& w) {
    std::vector<QLabel*> labels{w.lblNbTotal};
    for (int part = 0; part < kStoryPartCount; ++part)
        labels.insert(labels.end(), {w.lblTextBox[part], w.lblNbTextBox[part]});
    for (QLabel* label : labels) {
        const int width = label->sizeHint().width();
        if (label->width() != width)
            label->resize(width, label->height());
    }
}

}  // namespace

void ResizeStoryFrame(int mode) {
    frmQuillbox& w = MainWindow();
    FitLabelWidths(w);
    StoryFrameControls controls;
    const LayoutBindings bindings = Bind(w, controls);
    ReadLayoutControls(bindings);

    const WorkArea area = MainWindowWorkArea();
    StoryFrameSettings settings;
    settings.clientWidth = area.clientWidth;
    settings.availableHeight = area.availableHeight;
    settings.tabStripWidth = ReadLayoutControl(*w.SSTabDisplay).Width;
    settings.tabStripShown = gPreferencesDisplayTabBarVisible && gTabDisplayVisible;
    settings.imagesVisible = gImagesVisible;
    settings.zoomPressed = ZoomPressed(w);
    for (int part = 0; part < kStoryPartCount; ++part) {
        settings.partInUse[part] = PartInUse(*w.TextBox[part]);
        settings.partMinimum[part] = gTextBoxLength[part][kLengthMinimum];
    }
    settings.allCaps = gAllCaps;
    settings.multipleClipboardShown = gEditionMultipleClipboardVisible && gMultipleClipboardVisible;

    const StoryFrameLayout layout = LayOutStoryFrame(controls, mode, settings);
    controls = layout.controls;
    WriteLayoutControls(bindings);
    for (int part : layout.lengthStatusParts)
        UpdateLengthStatus(part);
    // The zoom view hides the limits of the other parts even where the length status showed them.
    for (int part = 0; part < kStoryPartCount; ++part)
        w.lblMinMaxTextBox[part]->setVisible(controls.lblMinMaxTextBox[part].Visible);
}

void ResizeTextSplit() {
    frmQuillbox& w = MainWindow();
    StoryFrameControls controls;
    const LayoutBindings bindings = Bind(w, controls);
    ReadLayoutControls(bindings);
    controls = LayOutTextSplit(controls);
    WriteLayoutControls(bindings);
}

}  // namespace qb
