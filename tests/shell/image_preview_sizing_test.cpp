/*
 * Tests how preview pictures are fitted into their boxes. The first test uses the pure size
 * function in twips; the others use the main window, where ResizeImagePreview resizes image slot 0
 * and the metadata thumbnail. The window tests set geometry in twips and read it back through
 * pixels, so their checks allow 15 twips of rounding.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPixmap>

#include <memory>

#include "core/globals.h"
#include "platform/screen/twips.h"
#include "platform/screen/twips_geometry.h"
#include "shell/frm_quillbox.h"
#include "shell/image_preview_sizing.h"
#include "settings/preferences.h"

namespace qb {
namespace {

// A picture larger than its box is scaled by the smaller of its two ratios. For 4000x3000 in
// 3000x2000 the ratios are 0.75 and 0.667, which gives 2667x2000. A picture that fits, or has a
// zero side, is returned unchanged, as 5000x0 shows.
TEST(ImagePreviewSizing, PicturesFitTheirBoxKeepingTheirProportions) {
    const struct {
        PictureSize picture, box, shown;
    } cases[] = {
        {{1200, 900}, {3000, 2000}, {1200, 900}},    // fits: its own size
        {{3000, 2000}, {3000, 2000}, {3000, 2000}},  // exactly the box
        {{4000, 3000}, {3000, 2000}, {2667, 2000}},  // too high: brought to the box's height
        {{6000, 1000}, {3000, 2000}, {3000, 500}},   // too wide: never past the box's edge
        {{2250, 1500}, {2250, 1500}, {2250, 1500}},
        {{3000, 3000}, {2250, 1500}, {1500, 1500}},
        {{6000, 1000}, {2250, 1500}, {2250, 375}},   // not squeezed to the box's shape
        {{0, 0}, {2250, 1500}, {0, 0}},
        {{5000, 0}, {2250, 1500}, {5000, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.picture.Width << "x" << c.picture.Height);
        EXPECT_EQ(FitPictureInBox(c.picture, c.box), c.shown);
    }
}

class ImagePreviewWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        ResetPreferences();
        window_ = std::make_unique<frmQuillbox>();
    }
    void TearDown() override {
        window_.reset();
        ResetProgramState();
    }

    // Builds a filled pixmap whose pixel size matches the given twips on each axis, so its size
    // reads back near those twips.
    static QPixmap Picture(int widthTwips, int heightTwips) {
        QPixmap picture(TwipsToPixels(widthTwips, Qt::Horizontal), TwipsToPixels(heightTwips, Qt::Vertical));
        picture.fill(Qt::darkGreen);
        return picture;
    }

    std::unique_ptr<frmQuillbox> window_;
};

// The slot's designed 100x100 box is not the limit; the preference maxima of 3000x3000 are. A
// 6000x1500 picture therefore becomes about 3000x750 at the slot's own corner. The 4500x4500
// thumbnail comes out near 1500x1500, as a 2250x1500 box gives, and is shown although it started
// hidden.
TEST_F(ImagePreviewWindow, EverySlotAndTheMetadataPictureAreFittedAtTheirCorner) {
    QLabel& slot = *window_->Image1[0];
    SetTwipsGeometry(slot, {3000, 200, 100, 100});
    slot.setPixmap(Picture(6000, 1500));
    QLabel& metadata = *window_->ImageMetadata;
    SetTwipsGeometry(metadata, {12000, 700, 2250, 1500});
    metadata.setPixmap(Picture(4500, 4500));
    metadata.hide();
    gImagePreviewMaxWidth = 3000;
    gImagePreviewMaxHeight = 3000;

    ResizeImagePreview();

    const TwipsRect preview = TwipsGeometry(slot);
    EXPECT_EQ(preview.Left, 3000);
    EXPECT_EQ(preview.Top, 200);
    EXPECT_NEAR(preview.Width, 3000, 15);
    EXPECT_NEAR(preview.Height, 750, 15);
    EXPECT_TRUE(slot.hasScaledContents());
    const TwipsRect thumbnail = TwipsGeometry(metadata);
    EXPECT_EQ(thumbnail.Left, 12000);
    EXPECT_NEAR(thumbnail.Width, 1500, 15);
    EXPECT_NEAR(thumbnail.Height, 1500, 15);
    EXPECT_FALSE(metadata.isHidden());
}

// With no pixmap set, ResizeImageMetadata neither shows the label nor moves or resizes it.
TEST_F(ImagePreviewWindow, AnEmptyMetadataPictureIsLeftAlone) {
    QLabel& metadata = *window_->ImageMetadata;
    SetTwipsGeometry(metadata, {12000, 700, 2250, 1500});
    metadata.hide();
    ResizeImageMetadata();
    EXPECT_TRUE(metadata.isHidden());
    EXPECT_EQ(TwipsGeometry(metadata), (TwipsRect{12000, 700, 2250, 1500}));
}

}  // namespace
}  // namespace qb
