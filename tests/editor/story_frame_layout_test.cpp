/*
 * Checks the story frame's layout functions. LayOutStoryFrame takes the designed controls, a mode
 * and the window settings and returns every control's place and visibility, together with the
 * parts that report length status. LayOutTextSplit places the parts and captions around the
 * vertical text splitter. Designed gives fixed control rectangles and Settings a 15000 by 12000
 * window, so each expectation can be worked out from those numbers.
 */
#include <gtest/gtest.h>

#include "editor/story_frame_layout.h"

namespace qb {
namespace {

// Width of the vertical splitters and height of the horizontal one.
constexpr int kBar = 60;

StoryFrameControls Designed() {
    StoryFrameControls c;
    // Each value lists left, top, width, height and visibility; the frame under the metadata
    // starting at 600 + 3255 shows that order.
    c.FrameMetadata = {3660, 600, 9000, 3255, true};
    c.cmdMetadata = {100, 120, 1100, 420, true};
    c.treePublications = {400, 600, 3200, 3000, true};
    c.FrameStory = {0, 0, 5000, 5000, true};
    c.cmdMetadataTooltip = {0, 0, 240, 240, true};
    for (int part = 0; part < kStoryPartCount; ++part) {
        // Each part's height differs, 600 plus 10 per part, so the running top in the stacking
        // test checks every height.
        c.TextBox[part] = {2460, 50 + part * 600, 6000, 600 + part * 10, true};
        c.lblTextBox[part] = {0, 0, 600, 210, true};
        c.lblNbTextBox[part] = {0, 0, 900, 210, true};
        // The limits and warnings start hidden, and the tests turn them on where they matter.
        c.lblMinMaxTextBox[part] = {50, 0, 900, 210, false};
        c.ImageWarningMore[part] = {50, 0, 240, 240, false};
        c.ImageWarningLess[part] = {50, 0, 240, 240, false};
    }
    for (LayoutControl& caps : c.ImageAllCaps)
        caps = {0, 0, 240, 240, false};
    c.lblNbTotal = {0, 0, 900, 210, true};
    c.SizeBarVText = {2400, 0, kBar, 4000, true};
    c.txtSignature = {0, 0, 2000, 330, true};
    c.cmdSignature = {LayoutControl{50, 0, 1000, 330, true}, LayoutControl{1100, 0, 1000, 330, true}};
    c.treeNotes = {0, 0, 2400, 1500, true};
    c.SizeBar3H = {0, 0, 2400, kBar, true};
    c.treeClipboard = {0, 0, 2400, 1500, true};
    c.treeImages = {50, 200, 3600, 2000, true};
    c.cmdIPTCImage = {100, 4250, 900, 360, true};
    c.SizeBarVImage = {3600, 0, kBar, 100, true};
    return c;
}

// By default all seven parts are in use, with a 15000-wide client area, 12000 of height and a
// 400-wide tab strip.
StoryFrameSettings Settings(std::array<bool, kStoryPartCount> inUse = {true, true, true, true, true, true, true}) {
    StoryFrameSettings s;
    s.clientWidth = 15000;
    s.availableHeight = 12000;
    s.tabStripWidth = 400;
    s.partInUse = inUse;
    return s;
}

TEST(StoryFrameLayout, PartsInUseAreStackedInOrderWithoutGaps) {
    const std::array<bool, kStoryPartCount> inUse = {true, true, false, true, false, true, true};
    const StoryFrameLayout layout = LayOutStoryFrame(Designed(), kStoryAlone, Settings(inUse));
    const StoryFrameControls& out = layout.controls;
    int expectedTop = 50;  // the first part's top is its own
    for (int part = 0; part < kStoryPartCount; ++part) {
        SCOPED_TRACE(part);
        EXPECT_EQ(out.TextBox[part].Visible, inUse[part]);
        EXPECT_EQ(out.lblTextBox[part].Visible, inUse[part]);
        EXPECT_EQ(out.lblNbTextBox[part].Visible, inUse[part]);
        if (!inUse[part])
            continue;
        EXPECT_EQ(out.TextBox[part].Top, expectedTop);
        EXPECT_EQ(out.lblTextBox[part].Top, expectedTop);
        EXPECT_EQ(out.lblMinMaxTextBox[part].Top, expectedTop);
        EXPECT_EQ(out.lblNbTextBox[part].Top, expectedTop + 250);
        // 50 above the count, but never on the limits (210 high) in the caption's row.
        EXPECT_EQ(out.ImageWarningMore[part].Top, expectedTop + 210);
        EXPECT_EQ(out.ImageWarningLess[part].Top, expectedTop + 210);
        // The next part starts where this one ends, at the height the layout gave it, so hidden
        // parts 2 and 4 leave no gap.
        expectedTop += out.TextBox[part].Height;
    }
    // The main text fills the frame down to its bottom.
    EXPECT_EQ(out.TextBox[6].Bottom(), out.FrameStory.Height);
    // The total count sits 300 below the main text's count, and the draft box covers the main text
    // exactly.
    EXPECT_EQ(out.lblNbTotal.Top, out.lblNbTextBox[6].Top + 300);
    EXPECT_EQ(out.rtfDraft.Top, out.TextBox[6].Top);
    EXPECT_EQ(out.rtfDraft.Height, out.TextBox[6].Height);
    EXPECT_EQ(out.rtfDraft.Width, out.TextBox[6].Width);
}

TEST(StoryFrameLayout, LimitsShowOnlyForPartsWithAMinimum) {
    StoryFrameSettings s = Settings();
    // Parts 1 and 5 have a minimum but part 5 is not in use, so only part 1 reports length status.
    // Part 0 has no minimum and hides its limits and warnings although they were turned on.
    s.partMinimum = {0, 100, 0, 0, 0, 50, 0};
    s.partInUse[5] = false;
    StoryFrameControls shown = Designed();
    for (int part = 0; part < kStoryPartCount; ++part)
        shown.lblMinMaxTextBox[part].Visible = shown.ImageWarningMore[part].Visible = true;
    const StoryFrameLayout layout = LayOutStoryFrame(shown, kStoryAlone, s);
    EXPECT_EQ(layout.lengthStatusParts, std::vector<int>{1});
    EXPECT_FALSE(layout.controls.lblMinMaxTextBox[0].Visible);
    EXPECT_FALSE(layout.controls.ImageWarningMore[0].Visible);
    EXPECT_FALSE(layout.controls.ImageWarningLess[0].Visible);
    EXPECT_TRUE(layout.controls.lblMinMaxTextBox[1].Visible);
}

TEST(StoryFrameLayout, ZoomKeepsTheMainTextAloneAndTurningItOffRestoresTheSameGeometry) {
    StoryFrameSettings s = Settings();
    s.partMinimum[6] = 200;
    s.allCaps = {true, false, false, false, false, false};
    StoryFrameControls start = Designed();
    // The main text's limits as its length status shows them.
    for (LayoutControl* limit : {&start.lblMinMaxTextBox[6], &start.ImageWarningMore[6], &start.ImageWarningLess[6]})
        limit->Visible = true;
    // The normal layout is fed back in with zoom on, and turning zoom off must return controls
    // equal to normal.
    const StoryFrameControls normal = LayOutStoryFrame(start, kStoryAlone, s).controls;

    s.zoomPressed = true;
    const StoryFrameControls zoomed = LayOutStoryFrame(normal, kStoryAlone, s).controls;
    // Parts 0 to 5 and their labels hide. The main text moves to the top and fills the frame, and
    // its limits stay shown because its minimum is 200.
    for (int part = 0; part < 6; ++part) {
        EXPECT_FALSE(zoomed.TextBox[part].Visible);
        EXPECT_FALSE(zoomed.lblTextBox[part].Visible);
        EXPECT_FALSE(zoomed.lblNbTextBox[part].Visible);
        EXPECT_FALSE(zoomed.lblMinMaxTextBox[part].Visible);
    }
    EXPECT_TRUE(zoomed.ImageAllCaps[0].Visible);  // the capitals indicators are not the zoom's
    EXPECT_EQ(zoomed.TextBox[6].Top, 0);
    EXPECT_EQ(zoomed.lblTextBox[6].Top, 0);
    EXPECT_EQ(zoomed.lblNbTextBox[6].Top, 250);
    EXPECT_EQ(zoomed.TextBox[6].Height, zoomed.FrameStory.Height);
    EXPECT_TRUE(zoomed.lblMinMaxTextBox[6].Visible);
    EXPECT_TRUE(zoomed.ImageWarningMore[6].Visible);

    s.zoomPressed = false;
    EXPECT_EQ(LayOutStoryFrame(zoomed, kStoryAlone, s).controls, normal);
}

TEST(StoryFrameLayout, FramePlaceDependsOnTheMode) {
    StoryFrameSettings s = Settings();
    s.imagesVisible = false;
    // Under the metadata the frame takes top 600 + 3255 = 3855, left 3660 + 25 = 3685 and height
    // 12000 - 3255 = 8745, and the text splitter matches that height.
    const StoryFrameControls under = LayOutStoryFrame(Designed(), kStoryUnderMetadata, s).controls;
    EXPECT_EQ(under.FrameStory.Top, 600 + 3255);
    EXPECT_EQ(under.FrameStory.Left, 3660 + 25);
    EXPECT_EQ(under.FrameStory.Width, 9000);
    EXPECT_EQ(under.FrameStory.Height, 12000 - 3255);
    EXPECT_EQ(under.SizeBarVText.Height, 12000 - 3255);
    // The summary button stands on the metadata button's left end, as far in as from its top.
    EXPECT_EQ(under.cmdMetadataTooltip.Top, 600 + 120 + (420 - 240) / 2);
    EXPECT_EQ(under.cmdMetadataTooltip.Left, 3660 + 100 + (420 - 240) / 2);

    s.imagesVisible = true;
    // Shown images widen the frame by 2250, to 11250.
    EXPECT_EQ(LayOutStoryFrame(Designed(), kStoryUnderMetadata, s).controls.FrameStory.Width, 9000 + 2250);

    const StoryFrameControls alone = LayOutStoryFrame(Designed(), kStoryAlone, s).controls;
    // Alone, the frame starts at the metadata's top and right of the 400 tab strip, keeping 50 on
    // the right: 15000 - 400 - 50 = 14550.
    EXPECT_EQ(alone.FrameStory.Top, 600);
    EXPECT_EQ(alone.FrameStory.Left, 400);
    EXPECT_EQ(alone.FrameStory.Width, 15000 - 400 - 50);
    EXPECT_EQ(alone.FrameStory.Height, 12000);
    EXPECT_EQ(alone.cmdMetadataTooltip.Top, 600 + alone.lblNbTotal.Top + 50);
    EXPECT_EQ(alone.cmdMetadataTooltip.Left, 400 + 50);

    s.tabStripShown = false;
    // Without the tab strip only the 50 margin is left.
    EXPECT_EQ(LayOutStoryFrame(Designed(), kStoryAlone, s).controls.FrameStory.Left, 50);
    // A metadata frame higher than the work area leaves the story frame no height.
    s.availableHeight = 3000;
    // 3000 - 3255 would be negative; the height comes out as 0.
    EXPECT_EQ(LayOutStoryFrame(Designed(), kStoryUnderMetadata, s).controls.FrameStory.Height, 0);
}

TEST(StoryFrameLayout, NotesShareTheRestWithTheMultipleClipboardOnlyWhenItIsShown) {
    StoryFrameSettings s = Settings();
    const StoryFrameControls shared = LayOutStoryFrame(Designed(), kStoryAlone, s).controls;
    const int notesTop = shared.txtSignature.Bottom();
    // The notes start at the signature's bottom. room is the frame height below that less 50, and
    // the notes get half of it by integer division.
    const int room = shared.FrameStory.Height - notesTop - 50;
    EXPECT_EQ(shared.cmdSignature[0].Top, shared.lblNbTotal.Bottom() + 150);
    EXPECT_EQ(shared.txtSignature.Top, shared.cmdSignature[0].Bottom() + 25);
    EXPECT_EQ(shared.treeNotes.Top, notesTop);
    EXPECT_EQ(shared.treeNotes.Height, room / 2);
    EXPECT_EQ(shared.SizeBar3H.Top, shared.treeNotes.Bottom());
    EXPECT_EQ(shared.treeClipboard.Top, shared.SizeBar3H.Bottom());
    EXPECT_EQ(shared.treeClipboard.Bottom(), shared.FrameStory.Height);
    EXPECT_TRUE(shared.treeClipboard.Visible);

    s.multipleClipboardShown = false;
    const StoryFrameControls alone = LayOutStoryFrame(Designed(), kStoryAlone, s).controls;
    // With the clipboard hidden the notes take the whole room, and the horizontal splitter hides
    // too.
    EXPECT_EQ(alone.treeNotes.Height, room);
    EXPECT_FALSE(alone.treeClipboard.Visible);
    EXPECT_FALSE(alone.SizeBar3H.Visible);
}

TEST(StoryFrameLayout, TextSplitPutsThePartsRightOfTheSplitterAndTheCaptionsLeftOfIt) {
    StoryFrameControls c = Designed();
    c.FrameStory.Width = 9000;
    c.SizeBarVText.Left = 2000;
    // With the splitter at 2000 and 60 wide, parts start at 2060 and are 6940 wide. Captions end
    // 50 left of the splitter, at 1350, counts at 1050, and the capitals indicator sits 50 left of
    // the caption, at 1060.
    const StoryFrameControls out = LayOutTextSplit(c);
    for (int part = 0; part < kStoryPartCount; ++part) {
        EXPECT_EQ(out.TextBox[part].Left, 2000 + kBar);
        EXPECT_EQ(out.TextBox[part].Width, 9000 - 2000 - kBar);
        EXPECT_EQ(out.lblTextBox[part].Left, 2000 - 600 - 50);
        EXPECT_EQ(out.lblNbTextBox[part].Left, 2000 - 900 - 50);
    }
    EXPECT_EQ(out.ImageAllCaps[0].Left, 2000 - 600 - 50 - 240 - 50);
    // The signature box stops 50 short of the splitter, while the trees reach it.
    EXPECT_EQ(out.txtSignature.Width, 2000 - 50);
    EXPECT_EQ(out.treeNotes.Width, 2000);
    EXPECT_EQ(out.treeClipboard.Width, 2000);
    EXPECT_EQ(out.SizeBar3H.Width, 2000);

    // A splitter too far left for a caption: the caption keeps its place, the parts still follow.
    c.SizeBarVText.Left = 500;
    c.lblTextBox[0].Left = 77;
    const StoryFrameControls tight = LayOutTextSplit(c);
    // 500 - 600 - 50 would be -150, so the caption stays at 77.
    EXPECT_EQ(tight.lblTextBox[0].Left, 77);
    EXPECT_EQ(tight.TextBox[0].Left, 500 + kBar);
}

TEST(StoryFrameLayout, ImagesSplitterEndsAboveTheIPTCButton) {
    const StoryFrameControls out = LayOutStoryFrame(Designed(), kStoryAlone, Settings()).controls;
    // The images splitter starts at the images tree's top, 200, and ends 100 above the IPTC button
    // at 4250, which makes it 3950 high.
    EXPECT_EQ(out.SizeBarVImage.Top, 200);
    EXPECT_EQ(out.SizeBarVImage.Height, 4250 - 200 - 100);
}

}  // namespace
}  // namespace qb
