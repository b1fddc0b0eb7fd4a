/*
 * Tests the length check of a part in two layers. First, a table runs ComputeLengthStatus and
 * checks its state, limits text, count text with its percentage, and status text built from the
 * configured too-much and not-enough texts. Then UpdateLengthStatus runs on the window. It reads
 * gTextBoxLength for a part, shows or hides the limits label and the two warning pictures, colours
 * the part's label, and writes the length panel of the status bar. gTooMuchNotEnough decides
 * whether that panel is written at all.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include "editor/editor_fixture.h"
#include "editor/length_status.h"
#include "platform/colors/system_colors.h"
#include "platform/widgets/control_props.h"
#include "platform/widgets/status_bar.h"
#include "shell/display_controls.h"

namespace qb {
namespace {

// Each "###" in these texts is replaced by the number of characters over or under the limit.
const QString kTooMuch = QStringLiteral("too much chars: ###");
const QString kNotEnough = QStringLiteral("missing ### chars");

TEST(LengthStatusTexts, FollowTheLimitsThePhotosAndTheConfiguredTexts) {
    struct Case {
        const char* name;
        int part, minimum, count, maximum, photos;
        QString tooMuch;
        LengthState state;
        const char* limits;
        const char* count_text;
        const char* status;
    };
    // Worked rows: 75 against a maximum of 60 gives 125% and 15 too many. With 400 photos the main
    // part's limits drop by 400, to [600,2600], so 2700 gives 104% and 100 too many. Photos above
    // the maximum give [-90,-50] and -200%. 7 of 8 gives 87.5%, shown as 88%, and 1 of 3 gives
    // 33%.
    const Case cases[] = {
        {"too many", 0, 20, 75, 60, 0, kTooMuch, LengthState::TooMany, "[20,60]", "75  [125%]",
         "Title: too much chars: 15"},
        {"too few", 0, 20, 10, 60, 0, kTooMuch, LengthState::TooFew, "[20,60]", "10  [50%]",
         "Title: missing 10 chars"},
        {"minimum 0 is no limit", 3, 0, 900, 500, 0, kTooMuch, LengthState::NoLimit, "", "900", ""},
        {"count equal to the minimum", 1, 20, 20, 60, 0, kTooMuch, LengthState::Within, "[20,60]", "20", ""},
        {"count equal to the maximum", 1, 20, 60, 60, 0, kTooMuch, LengthState::Within, "[20,60]", "60", ""},
        {"empty part", 2, 5, 0, 9, 0, kTooMuch, LengthState::TooFew, "[5,9]", "0  [0%]", "Title: missing 5 chars"},
        {"main text without photos", 6, 1000, 2000, 3000, 0, kTooMuch, LengthState::Within, "[1000,3000]", "2000",
         ""},
        {"photos lower the main text's limits", 6, 1000, 2700, 3000, 400, kTooMuch, LengthState::TooMany,
         "[1000,3000] -> [600,2600]", "2700  [104%]", "Title: too much chars: 100"},
        {"photos do not touch another part", 5, 1000, 2700, 3000, 400, kTooMuch, LengthState::Within,
         "[1000,3000]", "2700", ""},
        {"photos above the maximum", 6, 10, 100, 50, 100, kTooMuch, LengthState::TooMany,
         "[10,50] -> [-90,-50]", "100  [-200%]", "Title: too much chars: 150"},
        {"photos above the minimum: never too short", 6, 10, 0, 500, 20, kTooMuch, LengthState::Within,
         "[10,500] -> [-10,480]", "0", ""},
        {"half rounds up", 0, 8, 7, 20, 0, kTooMuch, LengthState::TooFew, "[8,20]", "7  [88%]",
         "Title: missing 1 chars"},
        {"a third rounds down", 0, 3, 1, 20, 0, kTooMuch, LengthState::TooFew, "[3,20]", "1  [33%]",
         "Title: missing 2 chars"},
        {"maximum 0: no percentage", 0, 5, 9, 0, 0, kTooMuch, LengthState::TooMany, "[5,0]", "9",
         "Title: too much chars: 9"},
        {"text without ###", 0, 5, 9, 6, 0, QStringLiteral("trop long"), LengthState::TooMany, "[5,6]", "9  [150%]",
         "Title: trop long"},
        {"every ### replaced", 0, 5, 9, 6, 0, QStringLiteral("### / ###"), LengthState::TooMany, "[5,6]",
         "9  [150%]", "Title: 3 / 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Arguments: part, minimum, count, maximum, photos, the label text, then the too-much and
        // not-enough texts.
        const LengthStatus status = ComputeLengthStatus(c.part, c.minimum, c.count, c.maximum, c.photos,
                                                        QStringLiteral("Title"), c.tooMuch, kNotEnough);
        EXPECT_EQ(status.state, c.state);
        EXPECT_EQ(status.limitsText, QString::fromUtf8(c.limits));
        EXPECT_EQ(status.countText, QString::fromUtf8(c.count_text));
        EXPECT_EQ(status.statusText, QString::fromUtf8(c.status));
    }
}

class LengthStatusOnWindow : public test::EditorWindow {
protected:
    // Writes the limits and the current count into gTextBoxLength, then lets UpdateLengthStatus
    // read them back.
    void Show(int part, int minimum, int count, int maximum) {
        SetLimits(part, minimum, maximum);
        gTextBoxLength[part][kLengthCurrent] = count;
        UpdateLengthStatus(part);
    }
    StatusBar& Bar() { return *W().StatusBarQuillbox; }
    // A part's label counts as red only when its foreground is exactly (255, 0, 0).
    bool Red(int part) { return ForeColor(W().lblTextBox[part]) == QColor(255, 0, 0); }
};

TEST_F(LengthStatusOnWindow, ShowsLabelsPicturesColourAndPanelForEachState) {
    W().lblTextBox[0]->setText(QStringLiteral("Title"));
    struct Case {
        const char* name;
        int minimum, count, maximum;
        bool limitsShown, tooFewShown, tooManyShown, red;
        const char* countText;
        const char* panel;
    };
    const Case cases[] = {
        {"too many", 20, 75, 60, true, false, true, true, "75  [125%]", "Title: too much chars: 15"},
        {"too few", 20, 10, 60, true, true, false, true, "10  [50%]", "Title: missing 10 chars"},
        {"within", 20, 30, 60, true, false, false, false, "30", ""},
        {"no limit", 0, 900, 500, false, false, false, false, "900", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Show(0, c.minimum, c.count, c.maximum);
        EXPECT_EQ(!W().lblMinMaxTextBox[0]->isHidden(), c.limitsShown);
        EXPECT_EQ(!W().ImageWarningMore[0]->isHidden(), c.tooFewShown);
        EXPECT_EQ(!W().ImageWarningLess[0]->isHidden(), c.tooManyShown);
        EXPECT_EQ(Red(0), c.red);
        if (!c.red)
            EXPECT_EQ(ForeColor(W().lblTextBox[0]), SystemColor(18));
        EXPECT_EQ(W().lblNbTextBox[0]->text(), QString::fromUtf8(c.countText));
        EXPECT_EQ(Bar().PanelText(kPanelLength), QString::fromUtf8(c.panel));
        // The panel picture must be the same image as the warning shown beside the part;
        // ImageWarningLess goes with too many and ImageWarningMore with too few.
        const QLabel* warning = c.tooManyShown ? W().ImageWarningLess[0] : c.tooFewShown ? W().ImageWarningMore[0]
                                                                                          : nullptr;
        if (warning)
            EXPECT_EQ(Bar().PanelPicture(kPanelLength).toImage(), warning->pixmap().toImage());
        else
            EXPECT_TRUE(Bar().PanelPicture(kPanelLength).isNull());
    }
    // The last case hid the limits label without changing its text, which still reads "[20,60]"
    // from the earlier cases.
    EXPECT_EQ(W().lblMinMaxTextBox[0]->text(), QStringLiteral("[20,60]"));
}

TEST_F(LengthStatusOnWindow, ThePanelShowsTheLatestCallOnly) {
    Show(6, 100, 500, 200);
    EXPECT_FALSE(Bar().PanelText(kPanelLength).isEmpty());
    Show(2, 10, 15, 20);  // within its limits: the panel clears although the main text is still too long
    EXPECT_TRUE(Bar().PanelText(kPanelLength).isEmpty());
    EXPECT_TRUE(Bar().PanelPicture(kPanelLength).isNull());
    // Part 6's red label and warning picture stay as the first call left them; only the panel
    // follows the latest part.
    EXPECT_TRUE(Red(6));
    EXPECT_FALSE(W().ImageWarningLess[6]->isHidden());
}

TEST_F(LengthStatusOnWindow, WithoutThePreferenceThePanelKeepsWhatItShowed) {
    Bar().SetPanelText(kPanelLength, QStringLiteral("before"));
    // With the preference off, the panel is neither written nor cleared, while the label colour
    // and warning picture are still updated.
    gTooMuchNotEnough = false;
    Show(0, 20, 75, 60);
    EXPECT_EQ(Bar().PanelText(kPanelLength), QStringLiteral("before"));
    EXPECT_TRUE(Bar().PanelPicture(kPanelLength).isNull());
    EXPECT_TRUE(Red(0));
    EXPECT_FALSE(W().ImageWarningLess[0]->isHidden());
    // A part without limits also leaves the panel's earlier text in place.
    Show(0, 0, 75, 60);
    EXPECT_EQ(Bar().PanelText(kPanelLength), QStringLiteral("before"));
}

}  // namespace
}  // namespace qb
