/*
 * Computes the story frame's layout on plain LayoutControl values rather than on widgets.
 * LayOutStoryFrame copies the controls and places the frame in the window by mode. It then stacks
 * the parts, hangs the total, signature and notes under the main text's count, and places
 * everything by the caption splitter. It returns the result with the parts whose limits are shown.
 * The order matters: PlaceStoryColumn needs the count's top that StackParts sets, and
 * PlaceNotesAndClipboard needs the notes' top that PlaceStoryColumn sets. BindStoryFrame pairs
 * each value with the widget it stands for.
 */
#include "editor/story_frame_layout.h"

#include <QFrame>
#include <QLabel>
#include <QTreeWidget>

#include <algorithm>

#include "editor/story_controls.h"
#include "editor/story_frame_geometry.h"
#include "platform/richtext/rich_text_box.h"

namespace qb {

namespace {
constexpr int kLastPart = kStoryPartCount - 1;
}  // namespace

// A caption at 1000 puts its count at 1250 and the warnings at max(1200, 1000 + limits height);
// with limits 300 high, the warnings go to 1300.
void PlacePartCaption(StoryFrameControls& c, int part, int top) {
    c.lblTextBox[part].Top = top;
    c.lblNbTextBox[part].Top = top + kCountBelowCaption;
    // The warnings stand under the limits, which share the caption's row, however high the font
    // makes that row.
    c.ImageWarningMore[part].Top =
        std::max(c.lblNbTextBox[part].Top - kWarningAboveCount, top + c.lblMinMaxTextBox[part].Height);
    c.ImageWarningLess[part].Top = c.ImageWarningMore[part].Top;
}

void PlaceAllCapsBesideCaption(StoryFrameControls& c, int part) {
    // The picture's right edge ends kAllCapsGap left of the caption: a caption at 2000 and a
    // picture 240 wide give a left of 1710.
    c.ImageAllCaps[part].Left = c.lblTextBox[part].Left - c.ImageAllCaps[part].Width - kAllCapsGap;
}

// The top follows the caption's, so this must run after PlacePartCaption for the part.
void PlaceAllCapsPicture(StoryFrameControls& c, int part, bool shown) {
    LayoutControl& caps = c.ImageAllCaps[part];
    caps.Top = c.lblTextBox[part].Top;
    PlaceAllCapsBesideCaption(c, part);
    caps.Visible = shown;
}

void PlaceStoryColumn(StoryFrameControls& c) {
    // Each control is placed from the bottom of the one above it, so the total comes before the
    // signatures, and the signature box comes before the notes.
    c.lblNbTotal.Top = c.lblNbTextBox[kLastPart].Top + kTotalBelowMainCount;
    c.cmdSignature[0].Top = c.lblNbTotal.Bottom() + kSignatureBelowTotal;
    c.cmdSignature[1].Top = c.cmdSignature[0].Top;
    c.txtSignature.Top = c.cmdSignature[0].Bottom() + kSignatureBoxBelowButtons;
    c.treeNotes.Top = c.txtSignature.Bottom();
}

void PlaceSummaryButtonUnderTotal(StoryFrameControls& c) {
    // The total's top is in frame coordinates; adding the frame's top turns it into window
    // coordinates.
    c.cmdMetadataTooltip.Top = c.FrameStory.Top + c.lblNbTotal.Top + kSummaryButtonBelowTotal;
}

namespace {

// The offset is half the room left by innerSize, as WholeDiv gives it; a larger inner size gives a
// negative offset.
int CentredIn(int outerStart, int outerSize, int innerSize) {
    return outerStart + WholeDiv(outerSize - innerSize, 2);
}

// Places the frame in the window and returns the height it is given.
int PlaceFrame(StoryFrameControls& c, int mode, const StoryFrameSettings& s) {
    LayoutControl& frame = c.FrameStory;
    if (mode == kStoryUnderMetadata) {
        const LayoutControl& metadata = c.FrameMetadata;
        // The frame takes the height the metadata frame leaves, never below zero.
        const int height = std::max(s.availableHeight - metadata.Height, 0);
        frame.Top = metadata.Bottom();
        frame.Left = metadata.Left + kIndentUnderMetadata;
        // With images the story frame reaches under the image column.
        frame.Width = metadata.Width + (s.imagesVisible ? kImageColumnWidth : 0);
        frame.Height = height;
        // The summary button is the metadata button's picture: it stands on that button, at its
        // left end as far in as from its top, clear of the caption in the middle.
        c.cmdMetadataTooltip.Top =
            CentredIn(metadata.Top + c.cmdMetadata.Top, c.cmdMetadata.Height, c.cmdMetadataTooltip.Height);
        c.cmdMetadataTooltip.Left = metadata.Left + c.cmdMetadata.Left + c.cmdMetadataTooltip.Top -
                                    (metadata.Top + c.cmdMetadata.Top);
        return height;
    }
    // When the tab strip is shown, its width is the left margin.
    const int leftMargin = s.tabStripShown ? s.tabStripWidth : kFrameMargin;
    const int height = std::max(s.availableHeight, 0);
    frame.Top = c.treePublications.Top;
    frame.Left = leftMargin;
    SetWhenPositive(frame.Width, s.clientWidth - leftMargin - kFrameMargin);
    frame.Height = height;
    // This reads the total's top from before this layout; LayOutStoryFrame places the button again
    // after PlaceStoryColumn.
    PlaceSummaryButtonUnderTotal(c);
    c.cmdMetadataTooltip.Left = frame.Left + kSummaryButtonLeft;
    return height;
}

// The zoom view keeps the main text alone at the top of the frame.
void PlaceZoomedMainText(StoryFrameControls& c, const StoryFrameSettings& s) {
    // Boxes, captions, counts and limits of every other part are hidden here. This runs last in
    // StackParts, so it overrides the visibility set for those parts earlier in the loop.
    for (int part = 0; part < kLastPart; ++part) {
        for (LayoutControl* control : {&c.TextBox[part], &c.lblTextBox[part], &c.lblNbTextBox[part],
                                       &c.lblMinMaxTextBox[part]})
            control->Visible = false;
    }
    c.TextBox[kLastPart].Top = 0;
    c.lblMinMaxTextBox[kLastPart].Top = 0;
    PlacePartCaption(c, kLastPart, 0);
    // The main text takes the whole available height here; LayOutStoryFrame later sets it to run
    // from its top to the frame's bottom.
    SetWhenPositive(c.TextBox[kLastPart].Height, s.availableHeight);
    // The main text's limits and warnings show only when it has a minimum.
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
            // A part with no minimum hides its limits and warnings. A part with one shows its
            // limits and is listed in lengthStatusParts; its warnings are not set here.
            if (inUse && s.partMinimum[part] == 0) {
                for (LayoutControl* control :
                     {&c.lblMinMaxTextBox[part], &c.ImageWarningMore[part], &c.ImageWarningLess[part]})
                    control->Visible = false;
            } else if (inUse) {
                // The length status shows the limits and the warnings that apply.
                c.lblMinMaxTextBox[part].Visible = true;
                layout.lengthStatusParts.push_back(part);
            }
            // Parts 0 (in use, top 0, height 500) and 1 (unused) put part 2 at 500: an unused part
            // passes its own top on and takes no room. The main text's entry in partInUse is never
            // read.
            c.TextBox[part + 1].Top = inUse ? box.Bottom() : box.Top;
        }
        c.lblMinMaxTextBox[part].Top = box.Top;
        PlacePartCaption(c, part, box.Top);
        // Only the first kAllCapsPartCount parts have a capitals picture.
        if (part < kAllCapsPartCount)
            PlaceAllCapsPicture(c, part, s.allCaps[part]);
    }
}

}  // namespace

void PlaceNotesAndClipboard(StoryFrameControls& c, bool multipleClipboardShown) {
    const int frameHeight = c.FrameStory.Height;
    // With frame height 8000 and notes top 5000, room is 2950; with the clipboard shown, the notes
    // get 1475 and the splitter stands at their bottom. With no room, heights and visibility are
    // left as they were.
    const int room = frameHeight - c.treeNotes.Top - kFrameBottomMargin;
    if (room > 0) {
        if (multipleClipboardShown) {
            c.treeNotes.Height = WholeDiv(room, 2);
            c.SizeBar3H.Top = c.treeNotes.Bottom();
        } else {
            c.treeNotes.Height = room;
        }
        c.SizeBar3H.Visible = multipleClipboardShown;
        c.treeClipboard.Visible = multipleClipboardShown;
    }
    // The clipboard reaches the frame's bottom; the 50 twips are only the least room it needs.
    c.treeClipboard.Top = c.SizeBar3H.Bottom();
    if (frameHeight - c.treeClipboard.Top - kFrameBottomMargin > 0)
        c.treeClipboard.Height = frameHeight - c.treeClipboard.Top;
}

StoryFrameLayout LayOutStoryFrame(StoryFrameControls controls, int mode, const StoryFrameSettings& settings) {
    // Everything below works on layout.controls, the copy that is returned.
    StoryFrameLayout layout{controls, {}};
    StoryFrameControls& c = layout.controls;
    const int storyHeight = PlaceFrame(c, mode, settings);
    StackParts(layout, settings);

    PlaceStoryColumn(c);
    // For the other modes the button is placed again with the total's new top.
    if (mode != kStoryUnderMetadata)
        PlaceSummaryButtonUnderTotal(c);
    // This overrides the height the zoom view set, so the main text always ends at the frame's
    // bottom.
    SetWhenPositive(c.TextBox[kLastPart].Height, c.FrameStory.Height - c.TextBox[kLastPart].Top);

    c.SizeBarVText.Top = 0;
    c.SizeBarVText.Height = storyHeight;
    // LayOutTextSplit takes and returns the controls by value; only this assignment brings its
    // placements back.
    c = LayOutTextSplit(c);

    // The images splitter runs from the images tree's top down to kSplitterAboveIPTC above the
    // IPTC button, in the images frame's coordinates.
    c.SizeBarVImage.Top = c.treeImages.Top;
    SetWhenPositive(c.SizeBarVImage.Height, c.cmdIPTCImage.Top - c.treeImages.Top - kSplitterAboveIPTC);

    // The hidden scratch box takes exactly the main text's rectangle.
    c.rtfDraft.Top = c.TextBox[kLastPart].Top;
    c.rtfDraft.Width = c.TextBox[kLastPart].Width;
    c.rtfDraft.Left = c.TextBox[kLastPart].Left;
    c.rtfDraft.Height = c.TextBox[kLastPart].Height;

    c.txtSignature.Left = 0;
    PlaceNotesAndClipboard(c, settings.multipleClipboardShown);
    return layout;
}

StoryFrameControls LayOutTextSplit(StoryFrameControls c) {
    const LayoutControl& bar = c.SizeBarVText;
    // The captions and counts stand right-aligned 50 left of the splitter, the parts right of it.
    for (int part = 0; part < kStoryPartCount; ++part) {
        LayoutControl& box = c.TextBox[part];
        // Every part starts at the splitter's right edge and its width is then cut to fit the
        // frame.
        box.Left = bar.Right();
        SetWhenPositive(box.Width, c.FrameStory.Width - box.Left);
        // Captions and counts end kCaptionGap left of the splitter: a splitter at 2000 and a
        // caption 900 wide give a left of 1050.
        SetWhenPositive(c.lblTextBox[part].Left, bar.Left - c.lblTextBox[part].Width - kCaptionGap);
        SetWhenPositive(c.lblNbTextBox[part].Left, bar.Left - c.lblNbTextBox[part].Width - kCaptionGap);
        SetWhenPositive(c.lblNbTotal.Left, bar.Left - c.lblNbTotal.Width - kCaptionGap);
        if (part < kAllCapsPartCount)
            PlaceAllCapsBesideCaption(c, part);
    }
    SetWhenPositive(c.txtSignature.Width, bar.Left - c.txtSignature.Left - kCaptionGap);
    c.treeNotes.Left = 0;
    c.treeClipboard.Left = 0;
    c.SizeBar3H.Left = 0;
    // The notes, clipboard and their splitter take the splitter's left as their width only when it
    // is positive.
    if (bar.Left > 0) {
        c.treeNotes.Width = bar.Left;
        c.treeClipboard.Width = bar.Left;
        c.SizeBar3H.Width = bar.Left;
    }
    return c;
}

LayoutBindings BindStoryFrame(StoryFrameControls& c, const StoryColumnWidgets& column) {
    const StoryControls& story = StoryUi();
    // Each binding holds an address into c, so c must outlive the bindings and stay where it is.
    LayoutBindings bindings = {
        {&c.FrameStory, story.FrameStory},
        {&c.cmdMetadataTooltip, column.cmdMetadataTooltip},
        {&c.lblNbTotal, story.lblNbTotal},
        {&c.SizeBarVText, story.SizeBarVText},
        {&c.rtfDraft, story.rtfDraft},
        {&c.txtSignature, column.txtSignature},
        {&c.cmdSignature[0], column.cmdSignature[0]},
        {&c.cmdSignature[1], column.cmdSignature[1]},
        {&c.treeNotes, story.treeNotes},
        {&c.SizeBar3H, story.SizeBar3H},
        {&c.treeClipboard, story.treeClipboard},
    };
    for (int part = 0; part < kStoryPartCount; ++part) {
        bindings.insert(bindings.end(), {{&c.TextBox[part], story.TextBox[part]},
                                         {&c.lblTextBox[part], story.lblTextBox[part]},
                                         {&c.lblNbTextBox[part], story.lblNbTextBox[part]},
                                         {&c.lblMinMaxTextBox[part], story.lblMinMaxTextBox[part]},
                                         {&c.ImageWarningMore[part], story.ImageWarningMore[part]},
                                         {&c.ImageWarningLess[part], story.ImageWarningLess[part]}});
        // Only the first kAllCapsPartCount parts have a capitals picture to bind.
        if (part < kAllCapsPartCount)
            bindings.push_back({&c.ImageAllCaps[part], story.ImageAllCaps[part]});
    }
    // Without a window around the story frame there is no column to place.
    std::erase_if(bindings, [](const auto& binding) { return binding.second == nullptr; });
    return bindings;
}

}  // namespace qb
