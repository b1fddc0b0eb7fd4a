/*
 * Tests the rules that place the window's splitter bars on release, then real mouse drags on a
 * shown window. The pure tests build each bar and its neighbouring panes as rectangles in twips
 * and drop the bar at some position. They then check where the Release functions clamp it and how
 * they move and size the panes. The expected positions show each clamp keeping a minimum pane
 * beside the bar.
 */
#include <gtest/gtest.h>

#include <QFrame>
#include <QTest>

#include <memory>

#include "core/config_keywords.h"
#include "core/configuration.h"
#include "core/config_metadata_fields.h"
#include "core/config_statuses.h"
#include "core/globals.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/screen/twips.h"
#include "platform/screen/twips_geometry.h"
#include "shell/frm_quillbox.h"
#include "settings/preferences.h"
#include "shell/splitters.h"

namespace qb {
namespace {

// Thickness given to every bar in these layouts; the pane after a bar starts kBar past the bar's
// top or left.
constexpr int kBar = 60;
constexpr int kMin = kSplitterMinPane;

TEST(Splitters, SizeBarVStaysBetweenTheTabStripAndTheImageColumn) {
    SizeBarVControls c;
    c.SizeBarV = {0, 600, kBar, 3000, true};
    c.treePublications = {400, 600, 3000, 1000, true};
    c.FrameMetadata = {3460, 600, 8000, 3000, true};
    // The image column is pinned to the right: 15000 inner width minus its 2250 width minus a 50
    // margin puts its left at 12700.
    c.ImageMetadata = {9000, 775, 2250, 1500, true};
    SizeBarVSettings s;
    s.innerWidth = 15000;
    s.tabStripWidth = 400;
    // The lower limit of 400 + kMin keeps room for the trees beside the tab strip; the upper limit
    // of 12700 - 50 - kBar - kMin leaves the metadata frame kMin before the image column's margin.
    const struct {
        int dropped, kept;
    } cases[] = {
        {5000, 5000},
        {400, 400 + kMin},                      // at the tab strip: the trees keep some room
        {-2000, 400 + kMin},
        {14000, 12700 - 50 - kBar - kMin},      // past the image column
        {30000, 12700 - 50 - kBar - kMin},
    };
    for (const auto& [dropped, kept] : cases) {
        SCOPED_TRACE(dropped);
        c.SizeBarV.Left = dropped;
        const SizeBarVControls out = ReleaseSizeBarV(c, s);
        EXPECT_EQ(out.SizeBarV.Left, kept);
        // The parts of the tree column take the room between the tab strip and the bar.
        EXPECT_EQ(out.treePublications.Width, kept - 400);
        EXPECT_EQ(out.treeKeywords.Width, kept - 400);
        EXPECT_EQ(out.SizeBar2H.Width, kept - 400);
        EXPECT_EQ(out.FrameMetadata.Left, kept + kBar);
        EXPECT_EQ(out.cmdMetadataTooltip.Left, kept + kBar);
        EXPECT_EQ(out.ImageMetadata.Left, 12700);
        // The frame fills the space from the bar to 50 twips short of the image column.
        EXPECT_EQ(out.FrameMetadata.Width, 12700 - (kept + kBar) - 50);
        EXPECT_GE(out.FrameMetadata.Width, kMin);
    }
    // Without images or the tab display, the frame runs to the inner edge less the 50 margin, and
    // the lower limit falls to that margin plus kMin.
    s.imagesVisible = false;
    s.tabDisplayVisible = false;
    c.SizeBarV.Left = 20000;
    const SizeBarVControls noImages = ReleaseSizeBarV(c, s);
    EXPECT_EQ(noImages.FrameMetadata.Right(), 15000 - 50);
    c.SizeBarV.Left = 10;
    EXPECT_EQ(ReleaseSizeBarV(c, s).SizeBarV.Left, 50 + kMin);
}

// Each part starts where the one above ends: 600 + 2000 = 2600 for SizeBarH, + 60 = 2660, + 2000 =
// 4660 for SizeBar2H, + 60 = 4720.
TreeColumnControls Column() {
    TreeColumnControls c;
    c.treePublications = {400, 600, 3000, 2000, true};
    c.SizeBarH = {400, 2600, 3000, kBar, true};
    c.treeTaxonomy = {400, 2660, 3000, 2000, true};
    c.SizeBar2H = {400, 4660, 3000, kBar, true};
    c.treeKeywords = {400, 4720, 3000, 2000, true};
    return c;
}

TreeColumnSettings ColumnWindow() {
    TreeColumnSettings s;
    s.innerHeight = 7010;
    s.coolBarHeight = 600;
    s.statusBarHeight = 290;
    // The status bar top, 7010 - 290 = 6720, is the floor of the lowest visible tree.
    s.statusBarTop = 6720;
    s.taxonomyVisible = true;
    s.keywordsVisible = true;
    return s;
}

TEST(Splitters, TreeColumnBarsKeepBothTreesInTheColumn) {
    // SizeBarH is kept between 600 + kMin and SizeBar2H's top less kBar and kMin, while the
    // taxonomy's bottom stays at 4660.
    const struct {
        int dropped, kept;
    } barH[] = {{1500, 1500}, {0, 600 + kMin}, {6000, 4660 - kBar - kMin}, {9000, 4660 - kBar - kMin}};
    for (const auto& [dropped, kept] : barH) {
        SCOPED_TRACE(dropped);
        TreeColumnControls c = Column();
        c.SizeBarH.Top = dropped;
        const TreeColumnControls out = ReleaseSizeBarH(c, ColumnWindow());
        EXPECT_EQ(out.SizeBarH.Top, kept);
        EXPECT_EQ(out.treePublications.Height, kept - 600);
        EXPECT_EQ(out.treeTaxonomy.Top, kept + kBar);
        EXPECT_EQ(out.treeTaxonomy.Bottom(), 4660);
    }
    // Without keywords the taxonomy reaches the status bar.
    TreeColumnSettings noKeywords = ColumnWindow();
    noKeywords.keywordsVisible = false;
    TreeColumnControls c = Column();
    c.SizeBarH.Top = 9000;
    const TreeColumnControls out = ReleaseSizeBarH(c, noKeywords);
    EXPECT_EQ(out.SizeBarH.Top, 6720 - kBar - kMin);
    EXPECT_EQ(out.treeTaxonomy.Bottom(), 6720);

    // SizeBar2H is kept between the taxonomy top plus kMin and the status bar top less kBar and
    // kMin; in each case the keywords tree ends at 6720.
    const struct {
        int dropped, kept;
    } bar2H[] = {{5000, 5000}, {1000, 2660 + kMin}, {7000, 6720 - kBar - kMin}};
    for (const auto& [dropped, kept] : bar2H) {
        SCOPED_TRACE(dropped);
        TreeColumnControls column = Column();
        column.SizeBar2H.Top = dropped;
        const TreeColumnControls released = ReleaseSizeBar2H(column, ColumnWindow());
        EXPECT_EQ(released.SizeBar2H.Top, kept);
        EXPECT_EQ(released.treeTaxonomy.Bottom(), kept);
        EXPECT_EQ(released.treeKeywords.Top, kept + kBar);
        EXPECT_EQ(released.treeKeywords.Bottom(), 6720);
    }
    // Without taxonomy the bar sizes the publications tree.
    TreeColumnSettings noTaxonomy = ColumnWindow();
    noTaxonomy.taxonomyVisible = false;
    c = Column();
    c.SizeBar2H.Top = 2000;
    // The publications tree then ends at the bar: 2000 - 600 = 1400.
    EXPECT_EQ(ReleaseSizeBar2H(c, noTaxonomy).treePublications.Height, 1400);
}

TEST(Splitters, StoryAndImagesFrameBarsStayInsideTheirFrames) {
    NotesControls notes;
    notes.FrameStory = {0, 0, 9000, 8000, true};
    notes.treeNotes = {0, 5000, 2400, 1000, true};
    notes.SizeBar3H = {0, 0, 2400, kBar, true};
    notes.treeClipboard = {0, 6060, 2400, 1940, true};
    // The notes bar stays between the notes tree's top, 5000, plus kMin and the story frame's
    // bottom less kBar and kMin; the clipboard tree fills down to 8000.
    for (const auto& [dropped, kept] : {std::pair{6500, 6500}, std::pair{4000, 5000 + kMin},
                                        std::pair{7990, 8000 - kBar - kMin}}) {
        notes.SizeBar3H.Top = dropped;
        const NotesControls out = ReleaseSizeBar3H(notes);
        EXPECT_EQ(out.SizeBar3H.Top, kept);
        EXPECT_EQ(out.treeNotes.Bottom(), kept);
        EXPECT_EQ(out.treeClipboard.Top, kept + kBar);
        EXPECT_EQ(out.treeClipboard.Bottom(), 8000);
    }

    const LayoutControl story = {0, 0, 9000, 8000, true};
    // The text bar keeps a left of at least 250 and at most the frame width less kBar and kMin;
    // drops of 200, -50 and 220 all come back as 250.
    for (const auto& [dropped, kept] : {std::pair{2000, 2000}, std::pair{200, 250}, std::pair{-50, 250},
                                        std::pair{220, 250}, std::pair{8900, 9000 - kBar - kMin},
                                        std::pair{40000, 9000 - kBar - kMin}})
        EXPECT_EQ(ReleasedSizeBarVTextLeft({dropped, 0, kBar, 8000, true}, story), kept) << dropped;

    AttachmentTreesControls trees;
    trees.treeImages = {50, 200, 3600, 2000, true};
    trees.SizeBarHImage = {50, 0, 3600, kBar, true};
    trees.treeOtherFiles = {50, 2260, 3600, 1890, true};
    trees.cmdIPTCImage = {100, 4250, 900, 360, true};
    // The bar's upper limit and the other-files tree's bottom sit 50 above cmdIPTCImage's top of
    // 4250.
    for (const auto& [dropped, kept] : {std::pair{3000, 3000}, std::pair{0, 200 + kMin},
                                        std::pair{4250, 4250 - 50 - kBar - kMin}}) {
        trees.SizeBarHImage.Top = dropped;
        const AttachmentTreesControls out = ReleaseSizeBarHImage(trees);
        EXPECT_EQ(out.SizeBarHImage.Top, kept);
        EXPECT_EQ(out.treeImages.Bottom(), kept);
        EXPECT_EQ(out.treeOtherFiles.Top, kept + kBar);
        EXPECT_EQ(out.treeOtherFiles.Bottom(), 4250 - 50);
    }

    const LayoutControl images = {400, 600, 14550, 4660, true};
    // Measured inside the images frame, the bar goes no lower than kMin and no further than 14550
    // - kBar - 100 - kMin.
    for (const auto& [dropped, kept] : {std::pair{3600, 3600}, std::pair{0, kMin}, std::pair{-900, kMin},
                                        std::pair{20000, 14550 - kBar - 100 - kMin}})
        EXPECT_EQ(ReleasedSizeBarVImageLeft({dropped, 200, kBar, 3000, true}, images), kept) << dropped;
}

class SplitterDrag : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        ResetPreferences();
        ResetConfiguration();
        window_ = std::make_unique<frmQuillbox>();
        gShowTipsAtStartup = false;  // the tip of the day would wait for a click at the first activation
        window_->resize(1200, 800);
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    }
    void TearDown() override {
        window_.reset();
        ResetProgramState();
    }

    std::unique_ptr<frmQuillbox> window_;
};

TEST_F(SplitterDrag, TheLeftButtonAloneDragsAndTheReleaseLaysThePanesOut) {
    QFrame& bar = *window_->SizeBarVText;
    const int before = TwipsGeometry(bar).Left;
    const QPoint middle(bar.width() / 2, bar.height() / 2);

    // A drag with the right button must leave the bar where it is.
    QTest::mousePress(&bar, Qt::RightButton, {}, middle);
    QMouseEvent rightMove(QEvent::MouseMove, QPointF(middle + QPoint(40, 0)), bar.mapToGlobal(QPointF(middle)),
                          Qt::NoButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(&bar, &rightMove);
    EXPECT_EQ(TwipsGeometry(bar).Left, before);
    QTest::mouseRelease(&bar, Qt::RightButton, {}, middle);

    QMouseEvent leftMove(QEvent::MouseMove, QPointF(middle.x() + 40, middle.y()), bar.mapToGlobal(QPointF(middle)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&bar, &leftMove);
    // The bar is painted gray while dragged, and the release restores the window's colour.
    EXPECT_EQ(bar.palette().color(QPalette::Window), QColor(128, 128, 128));
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(0, middle.y()));
    const int after = TwipsGeometry(bar).Left;
    // The expected shift is 40 + middle.x pixels converted to twips, with 15 twips of tolerance
    // for rounding.
    EXPECT_NEAR(after - before, PixelsToTwips(40 + middle.x(), Qt::Horizontal), 15);
    EXPECT_EQ(bar.palette().color(QPalette::Window), window_->palette().color(QPalette::Window));
    // The parts follow the splitter.
    EXPECT_EQ(TwipsGeometry(*window_->TextBox[0]).Left, after + TwipsGeometry(bar).Width);
}

// Releasing SizeBarH turns off only its own automatic sharing; SizeBar2H keeps its sharing until
// it is released itself.
TEST_F(SplitterDrag, ReleasingATreeSplitterEndsTheAutomaticSharing) {
    gTaxonomyVisible = true;
    window_->SizeBarH->show();
    QTest::mouseRelease(window_->SizeBarH, Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_FALSE(gAutoSizeBarH);
    EXPECT_TRUE(gAutoSizeBar2H);
    QTest::mouseRelease(window_->SizeBar2H, Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_FALSE(gAutoSizeBar2H);
}

}  // namespace
}  // namespace qb
