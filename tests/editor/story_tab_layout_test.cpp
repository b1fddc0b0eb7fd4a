/*
 * Tests ArrangeTextBoxes, which stacks the seven story parts inside the story frame and places
 * their labels and the column beneath them. Positions are read and set in twips through
 * TwipsGeometry and SetTwipsGeometry, wrapped by the helpers below. SetUp gives the frame, every
 * part and every caption a fixed geometry. It also sets a background colour on each part: part 1
 * gets system colour 15, which marks it as not in use. Each test may change a geometry or a
 * global, then calls ArrangeTextBoxes and checks the result in twips.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>

#include "editor/editor_fixture.h"
#include "editor/story_tab_layout.h"
#include "platform/colors/system_colors.h"
#include "platform/screen/twips_geometry.h"
#include "shell/display_controls.h"

namespace qb {
namespace {

int LeftTwips(const QWidget& control) {
    return TwipsGeometry(control).Left;
}
int TopTwips(const QWidget& control) {
    return TwipsGeometry(control).Top;
}
int WidthTwips(const QWidget& control) {
    return TwipsGeometry(control).Width;
}
int HeightTwips(const QWidget& control) {
    return TwipsGeometry(control).Height;
}
// Only the height changes; left, top and width are written back as read.
void SetHeightTwips(QWidget& control, int height) {
    TwipsRect rect = TwipsGeometry(control);
    rect.Height = height;
    SetTwipsGeometry(control, rect);
}

class StoryTabLayout : public test::EditorWindow {
protected:
    void SetUp() override {
        EditorWindow::SetUp();
        // Frame: left 3000, top 1200, width 9000, height 8000.
        SetTwipsGeometry(*W().FrameStory, {3000, 1200, 9000, 8000});
        const int heights[kStoryPartCount] = {600, 20, 500, 400, 300, 600, 900};
        for (int i = 0; i < kStoryPartCount; ++i) {
            Part(i).setMinimumSize(0, 0);  // the heights are the configuration's, whatever the window's design
            Part(i).setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            // Every part except part 0 starts at top 5000, so the checks prove that the tops are
            // recomputed. Part 0 keeps its 100.
            SetTwipsGeometry(Part(i), {1500, i == 0 ? 100 : 5000, 4000, heights[i]});
            SetTwipsGeometry(*W().lblTextBox[i], {700, 0, 700, 250});
            QPalette palette = Part(i).palette();  // the story type's colour: in use or not
            palette.setColor(QPalette::Base, ColorFromValue(i == 1 ? SystemColorValue(15) : gBackgroundColor));
            Part(i).setPalette(palette);
        }
        // These 300-high controls set the spacing of the column below the main text.
        for (QWidget* control : {static_cast<QWidget*>(W().lblNbTotal), static_cast<QWidget*>(W().cmdSignature[0]),
                                 static_cast<QWidget*>(W().txtSignature)})
            SetHeightTwips(*control, 300);
    }
    // The toolbar's "Zoom" button; checking it puts ArrangeTextBoxes in zoom mode.
    QAction& Zoom() { return *W().ToolbarTools->Button(QStringLiteral("Zoom")); }
};

TEST_F(StoryTabLayout, StacksThePartsAndPlacesTheirLabelsAndTheColumn) {
    // Its left of 9500 lies past the frame's width of 9000, so its width of 1234 is kept.
    SetTwipsGeometry(Part(4), {9500, 0, 1234, 300});  // lies beyond the frame's width
    SetLimits(3, 10, 20);
    W().lblMinMaxTextBox[5]->show();
    gAllCaps[2] = true;
    ArrangeTextBoxes();

    // Each part starts at the previous top plus its height: 100 + 600 = 700. Part 1 is hidden and
    // adds nothing, so part 2 is also at 700. Then 700 + 500 = 1200, 1200 + 400 = 1600, 1600 + 300
    // = 1900 and 1900 + 600 = 2500. The main text starts at 2500.
    const int expectedTops[kStoryPartCount] = {100, 700, 700, 1200, 1600, 1900, 2500};
    for (int i = 0; i < kStoryPartCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(TopTwips(Part(i)), expectedTops[i]);
        // 7500 is the frame's 9000 less the parts' left of 1500.
        EXPECT_EQ(WidthTwips(Part(i)), i == 4 ? 1234 : 7500);
        EXPECT_EQ(TopTwips(*W().lblTextBox[i]), expectedTops[i]);
        EXPECT_EQ(TopTwips(*W().lblNbTextBox[i]), expectedTops[i] + 250);
        for (QLabel* warning : {W().ImageWarningMore[i], W().ImageWarningLess[i]}) {
            // 50 above the count, but never on the limits (210 high) in the caption's row.
            EXPECT_EQ(TopTwips(*warning), expectedTops[i] + 210);
            EXPECT_EQ(LeftTwips(*warning), 50);
        }
        if (i < kAllCapsPartCount) {
            QLabel& allCaps = *W().ImageAllCaps[i];
            EXPECT_EQ(TopTwips(allCaps), expectedTops[i]);
            // The all-caps sign sits left of the caption (left 700) with a gap of 50.
            EXPECT_EQ(LeftTwips(allCaps), 700 - WidthTwips(allCaps) - 50);
            EXPECT_EQ(!allCaps.isHidden(), i == 2);
        }
    }
    // A part not in use loses its caption, count and box; its limits label is left alone.
    EXPECT_TRUE(Part(1).isHidden());
    EXPECT_TRUE(W().lblTextBox[1]->isHidden());
    EXPECT_TRUE(W().lblNbTextBox[1]->isHidden());
    EXPECT_FALSE(Part(2).isHidden());
    // A limited part shows its status, one without limits loses its limits label.
    EXPECT_EQ(W().lblMinMaxTextBox[3]->text(), QStringLiteral("[10,20]"));
    EXPECT_FALSE(W().lblMinMaxTextBox[3]->isHidden());
    EXPECT_TRUE(W().lblMinMaxTextBox[5]->isHidden());

    // The total comes 250 + 300 below the main text's top: 3050.
    const int totalTop = 2500 + 250 + 300;
    EXPECT_EQ(TopTwips(*W().lblNbTotal), totalTop);
    // This button's top adds the frame's top of 1200, which puts it in the frame's parent
    // coordinates.
    EXPECT_EQ(TopTwips(*W().cmdMetadataTooltip), 1200 + totalTop + 50);
    EXPECT_EQ(TopTwips(*W().cmdSignature[0]), totalTop + 300 + 150);
    EXPECT_EQ(TopTwips(*W().cmdSignature[1]), totalTop + 300 + 150);
    EXPECT_EQ(TopTwips(*W().txtSignature), totalTop + 300 + 150 + 300 + 25);
    const int notesTop = totalTop + 300 + 150 + 300 + 25 + 300;
    EXPECT_EQ(TopTwips(*W().treeNotes), notesTop);
    // The notes share the room down to the margin with the multiple clipboard under them.
    EXPECT_EQ(HeightTwips(*W().treeNotes), (8000 - notesTop - 50) / 2);
    EXPECT_GE(TopTwips(*W().treeClipboard), notesTop + (8000 - notesTop - 50) / 2);
    // The main text stretches to the frame's bottom, 8000 - 2500 = 5500, and rtfDraft takes the
    // same top and height.
    EXPECT_EQ(HeightTwips(Part(6)), 8000 - 2500);
    EXPECT_EQ(TwipsGeometry(*W().rtfDraft).Top, 2500);
    EXPECT_EQ(TwipsGeometry(*W().rtfDraft).Height, 5500);

    EXPECT_TRUE(W().mnuDisplayStory->isChecked());
    EXPECT_FALSE(W().mnuDisplayTextZoom->isChecked());
}

TEST_F(StoryTabLayout, AFrameTooShortKeepsTheHeights) {
    // The frame is only 1000 high, above the main text's top of 2500, so no height is recomputed.
    SetTwipsGeometry(*W().FrameStory, {0, 0, 9000, 1000});
    const int notesHeight = HeightTwips(*W().treeNotes);
    ArrangeTextBoxes();
    EXPECT_EQ(HeightTwips(Part(6)), 900);
    EXPECT_EQ(HeightTwips(*W().treeNotes), notesHeight);
}

TEST_F(StoryTabLayout, ZoomShowsTheMainTextAloneInTheZoomFont) {
    // Index 7 holds the zoom font; index 6 holds the main text's own font.
    gFontName[7] = QStringLiteral("Courier New");
    gFontSize[7] = 20;
    Part(6).SetText(QStringLiteral("main x2"));
    Part(6).SetSelStart(6);
    Part(6).SetSelLength(1);
    // One raised character ("2"), whose offset must survive the font change.
    Part(6).SetSelCharOffset(60);
    // Cleared so the check below shows that zooming does not mark the story modified.
    gStoryModified = false;
    Zoom().setChecked(true);
    ArrangeTextBoxes();

    for (int i = 0; i < kStoryPartCount - 1; ++i) {
        EXPECT_TRUE(Part(i).isHidden());
        EXPECT_TRUE(W().lblTextBox[i]->isHidden());
        EXPECT_TRUE(W().ImageAllCaps[i]->isHidden());
    }
    // In zoom, the main text moves to the frame's top, with its count 250 below it.
    EXPECT_EQ(TopTwips(Part(6)), 0);
    EXPECT_EQ(TopTwips(*W().lblNbTextBox[6]), 250);
    EXPECT_EQ(W().SSTabDisplay->currentIndex(), kTabZoom);
    EXPECT_TRUE(W().mnuDisplayTextZoom->isChecked());
    EXPECT_FALSE(W().mnuDisplayStory->isChecked());

    Part(6).SetSelStart(0);
    Part(6).SetSelLength(Part(6).TextLength());
    EXPECT_EQ(Part(6).SelFontName(), std::optional<QString>(QStringLiteral("Courier New")));
    EXPECT_EQ(Part(6).SelFontSize(), std::optional<double>(20));
    Part(6).SetSelStart(6);
    Part(6).SetSelLength(1);
    EXPECT_EQ(Part(6).SelCharOffset(), std::optional<int>(60));  // the superscript keeps its offset
    EXPECT_FALSE(gStoryModified);

    Zoom().setChecked(false);
    gStoryModified = true;
    ArrangeTextBoxes();  // back to the main text's own font; the other parts stay hidden
    Part(6).SetSelStart(0);
    Part(6).SetSelLength(Part(6).TextLength());
    EXPECT_EQ(Part(6).SelFontName(), std::optional<QString>(gFontName[6]));
    EXPECT_TRUE(Part(0).isHidden());
    EXPECT_TRUE(gStoryModified);
}

}  // namespace
}  // namespace qb
