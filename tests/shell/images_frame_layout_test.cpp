/*
 * Tests LayOutImagesFrame, which takes the designed rectangles of the Images frame's controls in
 * twips plus a few window settings. It returns their laid-out positions and visibility, and the
 * largest preview size. The left column stacks the image and other-file trees above the IPTC
 * button, and the vertical size bar separates it from the right side. The right side holds the
 * preview with the credit, caption and information fields under it. The controls are plain
 * rectangles, so no widgets are needed.
 */
#include <gtest/gtest.h>

#include "shell/images_frame_layout.h"

namespace qb {
namespace {

// Thickness of both size bars.
constexpr int kBar = 60;

// A frame 4660 high: the IPTC button (360 high) lands at 4250.
ImagesFrameControls Designed() {
    ImagesFrameControls c;
    // Each rectangle is {left, top, width, height, visible}. The frame's height alone places the
    // IPTC button at 4660 - 360 - 50 = 4250.
    c.FrameImages = {400, 600, 14550, 4660, true};
    c.treeImages = {0, 0, 3000, 1000, true};
    c.SizeBarHImage = {0, 0, 3000, kBar, false};
    c.treeOtherFiles = {0, 0, 3000, 1000, false};
    c.cmdIPTCImage = {0, 0, 900, 360, true};
    c.lblIPTCImage = {0, 0, 2000, 210, true};
    // The vertical bar at 3600 bounds the trees' column. The right side then starts at 3600 + 60 +
    // 50 = 3710.
    c.SizeBarVImage = {3600, 200, kBar, 3000, true};
    c.Image1_0 = {0, 0, 6000, 4000, true};
    c.lblImageCredit = {0, 0, 1500, 210, true};
    c.txtImageCredit0 = {0, 0, 3000, 330, true};
    c.lblImageCaption = {0, 0, 1500, 210, true};
    c.txtImageCaption0 = {0, 0, 3000, 330, true};
    c.lblImageInfos = {0, 0, 3000, 210, true};
    c.lblOtherFileDescription = {0, 0, 2000, 210, false};
    c.txtOtherFileDescription0 = {0, 0, 6000, 330, false};
    return c;
}

// Only the client width and tab strip width are set. The tests that turn them off show that the
// other-files tree and the tab strip count as shown by default.
ImagesFrameSettings Settings() {
    ImagesFrameSettings s;
    s.clientWidth = 15000;
    s.tabStripWidth = 400;
    return s;
}

// The space above the button, 4250 - 250 = 4000, is halved. The images tree gets 2000 from top
// 200, the horizontal bar sits at 2200, and the other-files tree takes the rest of its half less
// the bar and 50, ending 100 above the button. The label beside the button is centred on it and
// stops 50 short of the splitter.
TEST(ImagesFrameLayout, TreesShareTheColumnAboveTheIPTCButton) {
    const ImagesFrameControls out = LayOutImagesFrame(Designed(), Settings()).controls;
    EXPECT_EQ(out.cmdIPTCImage.Top, 4250);
    EXPECT_EQ(out.cmdIPTCImage.Left, 100);
    EXPECT_EQ(out.lblIPTCImage.Top, 4250 + (360 - 210) / 2);
    EXPECT_EQ(out.lblIPTCImage.Left, 100 + 900 + 50);
    EXPECT_EQ(out.lblIPTCImage.Right(), 3600 - 50);  // the file name keeps to the trees' column
    EXPECT_EQ(out.treeImages.Top, 200);
    EXPECT_EQ(out.treeImages.Left, 50);
    EXPECT_EQ(out.treeImages.Width, 3600 - 50);  // it ends at the splitter, never under it
    EXPECT_EQ(out.treeImages.Height, 2000);
    EXPECT_EQ(out.SizeBarHImage.Top, 2200);
    EXPECT_EQ(out.treeOtherFiles.Top, 2200 + kBar);
    EXPECT_EQ(out.treeOtherFiles.Height, 2000 - kBar - 50);
    EXPECT_EQ(out.treeOtherFiles.Bottom(), 4250 - 100);
    EXPECT_TRUE(out.treeOtherFiles.Visible);
    EXPECT_TRUE(out.SizeBarHImage.Visible);

    // Without other files, that tree and its bar are hidden even if they were shown, and the
    // images tree takes the whole 4000.
    ImagesFrameSettings noOtherFiles = Settings();
    noOtherFiles.otherFilesVisible = false;
    ImagesFrameControls shown = Designed();
    shown.treeOtherFiles.Visible = shown.SizeBarHImage.Visible = true;
    const ImagesFrameControls alone = LayOutImagesFrame(shown, noOtherFiles).controls;
    EXPECT_EQ(alone.treeImages.Bottom(), 4250 - 250 + 200);
    EXPECT_FALSE(alone.treeOtherFiles.Visible);
    EXPECT_FALSE(alone.SizeBarHImage.Visible);
}

// At frame height 600 the button lands at 190, so the trees keep their designed 1000 height and
// the other-files tree keeps its designed hidden state.
TEST(ImagesFrameLayout, AFrameTooLowLeavesTheTreesAsTheyWere) {
    ImagesFrameControls low = Designed();
    low.FrameImages.Height = 600;  // IPTC button at 190
    const ImagesFrameControls out = LayOutImagesFrame(low, Settings()).controls;
    EXPECT_EQ(out.cmdIPTCImage.Top, 190);
    EXPECT_EQ(out.treeImages.Height, 1000);
    EXPECT_FALSE(out.treeOtherFiles.Visible);
}

// The credit field sits 50 above the frame's bottom, at 4660 - 330 - 50 = 4280. Its label is
// directly above at 4070, where the preview ends, so the preview is 3870 high from top 200. The
// caption column starts 50 past the 3000-wide credit column, at 6760. The information label's
// right edge is 50 inside the caption field's end, and the preview maxima equal the preview's own
// size.
TEST(ImagesFrameLayout, PreviewAndFieldsFillTheRightSide) {
    const ImagesFrameLayout layout = LayOutImagesFrame(Designed(), Settings());
    const ImagesFrameControls& out = layout.controls;
    EXPECT_EQ(out.Image1_0.Top, 200);
    EXPECT_EQ(out.Image1_0.Left, 3600 + kBar + 50);
    EXPECT_EQ(out.Image1_0.Width, 15000 - 3710 - 50);
    EXPECT_EQ(out.txtImageCredit0.Top, 4660 - 330 - 50);
    EXPECT_EQ(out.lblImageCredit.Top, 4280 - 210);
    EXPECT_EQ(out.Image1_0.Height, 4070 - 200);
    EXPECT_EQ(layout.previewMaxWidth, out.Image1_0.Width);
    EXPECT_EQ(layout.previewMaxHeight, out.Image1_0.Height);
    EXPECT_EQ(out.txtImageCredit0.Left, 3710);
    EXPECT_EQ(out.lblOtherFileDescription.Left, 3710);
    EXPECT_EQ(out.lblImageCaption.Left, 3710 + 3000 + 50);
    EXPECT_EQ(out.txtImageCaption0.Left, 6760);
    EXPECT_EQ(out.txtImageCaption0.Width, 15000 - 400 - 6760 - 100);
    EXPECT_EQ(out.lblImageInfos.Left, 6760 + out.txtImageCaption0.Width - 3000 - 50);
    EXPECT_EQ(out.txtOtherFileDescription0.Width, 15000 - 550 - 3710);
    EXPECT_EQ(out.txtOtherFileDescription0.Top, out.txtImageCredit0.Top);

    // The tab strip's width is the margin whenever the user shows it.
    ImagesFrameSettings noTabs = Settings();
    noTabs.tabDisplayVisible = false;
    // Without the tab strip, the margin falls from 400 to 50, so the caption field widens by 350.
    EXPECT_EQ(LayOutImagesFrame(Designed(), noTabs).controls.txtImageCaption0.Width, 15000 - 50 - 6760 - 100);
}

// The information line is hidden only when an image is current and the caption label reaches past
// the line's left, 6760 + 3740 - 3000 - 50 = 7450. A 1000-wide label ends at 7760, past it; a
// 600-wide label ends at 7360, short of it.
TEST(ImagesFrameLayout, InformationLineGivesWayToALongCaptionLabelWhileAnImageIsShown) {
    ImagesFrameSettings s = Settings();
    s.clientWidth = 11000;  // the caption field is 11000 - 400 - 6760 - 100 = 3740 wide
    ImagesFrameControls longCaption = Designed();
    longCaption.lblImageCaption.Width = 1000;  // reaches 7760, the line starts at 7450
    s.imageCurrent = true;
    EXPECT_FALSE(LayOutImagesFrame(longCaption, s).controls.lblImageInfos.Visible);
    s.imageCurrent = false;
    EXPECT_TRUE(LayOutImagesFrame(longCaption, s).controls.lblImageInfos.Visible);
    s.imageCurrent = true;
    longCaption.lblImageCaption.Width = 600;
    EXPECT_TRUE(LayOutImagesFrame(longCaption, s).controls.lblImageInfos.Visible);
}

}  // namespace
}  // namespace qb
