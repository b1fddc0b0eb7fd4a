/*
 * Checks LayOutMetadataFrame, which takes a designed set of metadata-frame controls and visibility
 * settings and returns the controls with their positions, widths and visibility recomputed.
 * Designed supplies the frame and every control, and AllShown turns on each optional switch. Each
 * test lays out a copy and compares exact positions in the frame's own units. The tests cover the
 * identity row sharing its width, the date row packing left to right, the lists and keep-metadata
 * box, the right-hand dates hiding as the frame narrows, and the image column placed outside the
 * frame.
 */
#include <gtest/gtest.h>

#include "shell/metadata_frame_layout.h"

namespace qb {
namespace {

// Builds one control rectangle from left, top, width, height and visible, in that order; a control
// is shown unless told otherwise.
LayoutControl At(int left, int top, int width, int height, bool visible = true) {
    return {left, top, width, height, visible};
}

// A frame at (3000, 500), 12000 wide, with its rows as designed.
MetadataFrameControls Designed(int frameWidth = 12000) {
    MetadataFrameControls c;
    c.FrameMetadata = At(3000, 500, frameWidth, 3300);
    c.cmdMetadata = At(100, 120, 1000, 420);
    c.lblAuthor = At(1234, 60, 2000, 210);
    c.lblTxtAuthor = At(1234, 270, 2000, 300);
    c.lblEmail = At(3300, 60, 2000, 210);
    c.lblTxtEmail = At(3300, 270, 2000, 300);
    c.lblGroup = At(5350, 60, 2000, 210);
    c.lblTxtGroup = At(5350, 270, 2000, 300);
    c.lblInitials = At(7400, 60, 500, 210);
    c.lblTxtInitials = At(7400, 270, 500, 300);
    c.lblPublicationDate = At(100, 660, 1500, 210);
    c.txtPublicationDate = At(100, 870, 1400, 330);
    // Controls given a left of 0 from here down are placed by the layout, and the widths and
    // heights given to them are what the traced positions below add up.
    c.udDate = At(0, 880, 255, 330);
    c.cmdDate = At(0, 870, 450, 330);
    c.lblPublicationNumber = At(0, 0, 900, 210);
    c.txtPublicationNumber = At(0, 0, 800, 330);
    c.udNumber = At(0, 0, 255, 330);
    c.chkColdStory = At(0, 0, 1300, 270);
    c.lblEventDate = At(0, 660, 1400, 210);
    c.txtEventDate = At(0, 870, 1400, 330);
    c.udEventDate = At(0, 870, 255, 330);
    c.cmdEventDate = At(0, 870, 450, 330);
    c.lblCreationDate = At(8000, 0, 1900, 210);
    c.lblTxtCreationDate0 = At(8000, 0, 1900, 330);
    c.lblLastSaveDate = At(10000, 0, 1900, 210);
    c.lblTxtLastSaveDate0 = At(10000, 0, 1900, 330);
    c.lblStoryTypes = At(100, 2550, 2600, 210);
    c.lstStoryTypes = At(100, 2760, 2600, 345);
    c.lblStatus = At(0, 0, 2200, 210);
    c.lstStatus = At(0, 0, 2200, 345);
    c.lblGenre = At(0, 0, 2200, 210);
    c.lstGenre = At(0, 0, 2200, 345);
    c.chkKeepMetadata = At(0, 0, 1800, 300);
    c.ImagePhoto = At(0, 0, 480, 480);
    c.ImageOtherFiles0 = At(0, 0, 240, 240);
    c.ImageOtherFiles1 = At(0, 0, 240, 240);
    return c;
}

// Turns on every Boolean switch the layout reads here, so a test only needs to turn one off; the
// tag strings stay as a default MetadataFrameSettings leaves them.
MetadataFrameSettings AllShown() {
    MetadataFrameSettings s;
    s.statusVisible = true;
    s.creationDateVisible = true;
    s.lastSaveDateVisible = true;
    s.keepMetadataVisible = true;
    return s;
}

TEST(MetadataFrameLayout, IdentityRowSharesTheWidthAmongTheVisibleFields) {
    struct Case {
        const char* name;
        const char* emailTag;
        const char* groupTag;
        int authorLeft, width, emailLeft, groupLeft, initialsLeft;
    };
    // Frame 6000, button 1000, initials 500: W = 6000 - 1000 - k - 500.
    const Case cases[] = {
        {"all shown", "", "", 1150, 1366, 2566, 3982, 5398},
        {"e-mail hidden", "mandatory/invisible", "", 1150, 2050, 3300, 3250, 5350},
        {"group hidden", "", "invisible", 1150, 2050, 3250, 5350, 5350},
        {"both hidden", "invisible", "invisible", 1234, 4150, 3300, 5350, 5434},
    };
    // Tracing "all shown": 6000 − 1000 − 400 − 500 leaves 4100, which split three ways gives 1366
    // each. The author starts at 1150, 50 past the button's end (100 + 1000), and each next field
    // starts 50 after the previous one ends: 2566, 3982, 5398.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MetadataFrameSettings settings = AllShown();
        // With one field hidden, 4100 is split two ways into 2050 and the hidden field keeps its
        // designed left (3300 or 5350). With both hidden, the author keeps its designed 1234 and
        // takes 4150, and the initials follow at 1234 + 4150 + 50 = 5434. For the e-mail,
        // mandatory/invisible hides the field just as invisible does.
        settings.emailTag = QString::fromLatin1(c.emailTag);
        settings.groupTag = QString::fromLatin1(c.groupTag);
        const MetadataFrameControls out = LayOutMetadataFrame(Designed(6000), settings);
        EXPECT_EQ(out.lblTxtAuthor.Left, c.authorLeft);
        EXPECT_EQ(out.lblTxtAuthor.Width, c.width);
        EXPECT_EQ(out.lblTxtEmail.Left, c.emailLeft);
        EXPECT_EQ(out.lblTxtGroup.Left, c.groupLeft);
        EXPECT_EQ(out.lblTxtInitials.Left, c.initialsLeft);
        EXPECT_EQ(out.lblTxtInitials.Width, 500);
        // Each caption is moved to the same left as the field under it.
        EXPECT_EQ(out.lblAuthor.Left, out.lblTxtAuthor.Left);
        EXPECT_EQ(out.lblEmail.Left, out.lblTxtEmail.Left);
        EXPECT_EQ(out.lblGroup.Left, out.lblTxtGroup.Left);
        EXPECT_EQ(out.lblInitials.Left, out.lblTxtInitials.Left);
    }
    // Hidden fields keep their own width.
    MetadataFrameSettings settings = AllShown();
    settings.emailTag = QStringLiteral("invisible");
    EXPECT_EQ(LayOutMetadataFrame(Designed(6000), settings).lblTxtEmail.Width, 2000);
}

TEST(MetadataFrameLayout, AFrameTooNarrowForTheIdentityRowKeepsIt) {
    const MetadataFrameControls before = Designed(1900);  // 1900 - 1000 - 400 - 500 = 0
    const MetadataFrameControls out = LayOutMetadataFrame(before, AllShown());
    // Every listed control, the author caption included, must come back equal to its designed one.
    for (auto member : {&MetadataFrameControls::lblTxtAuthor, &MetadataFrameControls::lblTxtEmail,
                        &MetadataFrameControls::lblTxtGroup, &MetadataFrameControls::lblTxtInitials,
                        &MetadataFrameControls::lblAuthor})
        EXPECT_EQ(out.*member, before.*member);
}

TEST(MetadataFrameLayout, DatesFollowOneAnotherAndAHiddenFieldGivesUpItsPlace) {
    // At width 12000 the date box ends at 100 + 1400 = 1500 and the spinner follows at 1550. The
    // button comes 50 after the 255-wide spinner at 1855, and the number caption comes 100 after
    // the 450-wide button at 2405, taking the date caption's and box's tops 660 and 870.
    const MetadataFrameControls out = LayOutMetadataFrame(Designed(), AllShown());
    EXPECT_EQ(out.udDate.Left, 1550);
    EXPECT_EQ(out.cmdDate.Left, 1855);
    EXPECT_EQ(out.lblPublicationNumber.Left, 2405);
    EXPECT_EQ(out.lblPublicationNumber.Top, 660);
    EXPECT_EQ(out.txtPublicationNumber.Top, 870);
    // The number spinner sits 50 after the 800-wide number box, at the date spinner's designed top
    // 880. The cold-story box comes 100 further, at 3255 + 255 + 100.
    EXPECT_EQ(out.udNumber.Left, 3255);
    EXPECT_EQ(out.udNumber.Top, 880);
    EXPECT_EQ(out.chkColdStory.Left, 3610);
    // The box's bottom is aligned with the 330-high text boxes (870 + 330 − 270) and then lowered
    // 50, giving a top of 980.
    EXPECT_EQ(out.chkColdStory.Top, 870 + 330 - 270 + 50);
    // The event date starts 100 after the 1300-wide cold-story box, and its text, spinner and
    // button chain with gaps of 50 to end at 7215.
    EXPECT_EQ(out.lblEventDate.Left, 5010);
    EXPECT_EQ(out.cmdEventDate.Left, 5010 + 1400 + 50 + 255 + 50);
    EXPECT_EQ(out.cmdEventDate.Right(), 7215);
    // The calendars open right of their buttons, 50 above them, in window coordinates.
    EXPECT_EQ(out.MonthViewPublicationDate.Left, 3000 + 1855 + 450 + 50);
    EXPECT_EQ(out.MonthViewPublicationDate.Top, 500 + 870 - 50);
    EXPECT_EQ(out.MonthViewEventDate.Left, 3000 + out.cmdEventDate.Right() + 50);

    MetadataFrameControls noDate = Designed();
    // Hiding only the publication date's caption is enough to drop the whole date group, so the
    // number takes its place at left 100.
    noDate.lblPublicationDate.Visible = false;
    const MetadataFrameControls numberFirst = LayOutMetadataFrame(noDate, AllShown());
    EXPECT_EQ(numberFirst.lblPublicationNumber.Left, 100);
    EXPECT_EQ(numberFirst.txtPublicationNumber.Left, 100);
    // The cold-story box keeps its gap of 100 after whatever control comes before it.
    EXPECT_EQ(numberFirst.chkColdStory.Left, numberFirst.udNumber.Right() + 100);

    MetadataFrameControls noNumber = Designed();
    noNumber.lblPublicationNumber.Visible = false;
    // Without the number, the box follows the date button directly: 1855 + 450 + 100 = 2405.
    EXPECT_EQ(LayOutMetadataFrame(noNumber, AllShown()).chkColdStory.Left, 1855 + 450 + 100);
}

TEST(MetadataFrameLayout, GenreTakesThePlaceOfAStatusNotInUse) {
    MetadataFrameSettings settings = AllShown();
    // The status list starts 50 after the story-types list ends (100 + 2600), and the genre list
    // starts 50 after the 2200-wide status list.
    const MetadataFrameControls withStatus = LayOutMetadataFrame(Designed(), settings);
    EXPECT_EQ(withStatus.lstStatus.Left, 2750);
    EXPECT_EQ(withStatus.lstGenre.Left, 2750 + 2200 + 50);
    // Turning status off puts the genre caption and list at the status list's left and at the
    // story-types list's top 2760.
    settings.statusVisible = false;
    const MetadataFrameControls withoutStatus = LayOutMetadataFrame(Designed(), settings);
    EXPECT_EQ(withoutStatus.lblGenre.Left, 2750);
    EXPECT_EQ(withoutStatus.lstGenre.Left, 2750);
    EXPECT_EQ(withoutStatus.lstGenre.Top, 2760);
}

// The event date's button ends at 7215; the last-save date stands at width - 2000, the creation
// date 1950 left of it.
TEST(MetadataFrameLayout, DatesAtTheRightEndHideExactlyWhenTheEventDateWouldOverlapThem) {
    struct Case {
        int frameWidth;
        bool eventShown, creationShown, lastSaveShown;
    };
    // The widths step down through each threshold. The creation date, at width − 3950, is kept
    // while that is at least 7215. The last-save date is kept while width − 2000 is, and the event
    // date while the whole width is.
    const Case cases[] = {
        {12000, true, true, true},
        {7215 + 1950 + 2000, true, true, true},      // creation date just touching
        {7215 + 1950 + 2000 - 1, true, false, true},  // creation date overlapped, last save not
        {7215 + 2000, true, false, true},
        {7215 + 2000 - 1, true, false, false},
        {7215, true, false, false},
        {7214, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frameWidth);
        const MetadataFrameControls out = LayOutMetadataFrame(Designed(c.frameWidth), AllShown());
        // The event date's place does not depend on the width; only its visibility does.
        EXPECT_EQ(out.cmdEventDate.Right(), 7215);
        EXPECT_EQ(out.lblEventDate.Visible, c.eventShown);
        EXPECT_EQ(out.txtEventDate.Visible, c.eventShown);
        EXPECT_EQ(out.lblCreationDate.Visible, c.creationShown);
        EXPECT_EQ(out.lblTxtCreationDate0.Visible, c.creationShown);
        EXPECT_EQ(out.lblLastSaveDate.Visible, c.lastSaveShown);
        // Only a shown last-save date is checked for place, at width − 2000.
        if (c.lastSaveShown)
            EXPECT_EQ(out.lblLastSaveDate.Left, c.frameWidth - 2000);
    }
}

TEST(MetadataFrameLayout, ConfigurationSwitchesKeepFieldsHiddenWhateverTheWidth) {
    // A 20000-wide frame has room for every date, so whatever stays hidden here is hidden by the
    // settings: lastSaveDateVisible off and the event-date tag invisible.
    MetadataFrameSettings settings = AllShown();
    settings.lastSaveDateVisible = false;
    settings.eventDateTag = QStringLiteral("invisible");
    MetadataFrameControls hidden = Designed(20000);
    for (LayoutControl* control : {&hidden.lblLastSaveDate, &hidden.lblTxtLastSaveDate0, &hidden.lblEventDate,
                                   &hidden.txtEventDate, &hidden.udEventDate, &hidden.cmdEventDate})
        control->Visible = false;
    const MetadataFrameControls out = LayOutMetadataFrame(hidden, settings);
    EXPECT_FALSE(out.lblLastSaveDate.Visible);
    EXPECT_FALSE(out.lblTxtLastSaveDate0.Visible);
    EXPECT_FALSE(out.lblEventDate.Visible);
    EXPECT_FALSE(out.cmdEventDate.Visible);
    // The creation date, with room and its switch on, is still shown.
    EXPECT_TRUE(out.lblCreationDate.Visible);

    // Only the exact mark hides the event date for good.
    settings.eventDateTag = QStringLiteral("mandatory/invisible");
    // The event controls all came in hidden, yet the event date is shown again here, so its
    // visibility comes from the settings and the room rather than from the input.
    EXPECT_TRUE(LayOutMetadataFrame(hidden, settings).lblEventDate.Visible);
}

TEST(MetadataFrameLayout, KeepMetadataBoxGivesWayToTheGenreList) {
    MetadataFrameSettings settings = AllShown();
    // The genre list ends at 7200; the box is 1800 wide with 100 to the right edge.
    MetadataFrameControls roomless = Designed(7200 + 50 + 1800 + 100 - 1);
    // One unit short of room (9149 wide), the box is hidden but is still given the lists' top of
    // 2760.
    const MetadataFrameControls hidden = LayOutMetadataFrame(roomless, settings);
    EXPECT_FALSE(hidden.chkKeepMetadata.Visible);
    EXPECT_EQ(hidden.chkKeepMetadata.Top, 2760);

    // The input is the previous output, hidden box included, so one more unit of width must turn
    // the box back on from room alone.
    MetadataFrameControls roomy = hidden;
    roomy.FrameMetadata.Width += 1;
    EXPECT_TRUE(LayOutMetadataFrame(roomy, settings).chkKeepMetadata.Visible);
    settings.keepMetadataVisible = false;
    // With the setting off, the box stays hidden even with room.
    EXPECT_FALSE(LayOutMetadataFrame(roomy, settings).chkKeepMetadata.Visible);
}

TEST(MetadataFrameLayout, ImageColumnAndIconsStandRightOfTheFrame) {
    const MetadataFrameControls out = LayOutMetadataFrame(Designed(), AllShown());
    // The image column starts 50 right of the frame's right edge (3000 + 12000), in window
    // coordinates.
    EXPECT_EQ(out.ImageMetadata.Left, 3000 + 12000 + 50);
    // Under the attached-photos sign (240 high) at the frame's top, with a gap.
    EXPECT_EQ(out.ImageMetadata.Top, 500 + 240 + 50);
    EXPECT_EQ(out.lblImageMetadata.Left, out.ImageMetadata.Left);
    EXPECT_EQ(out.lblImageMetadata.Width, 2250);
    // The slider's top is 790 + 1500 − 50 and it spans the column's 2250. The image-count label
    // sits 50 below the slider's top.
    EXPECT_EQ(out.SliderImagesMetadata.Top, 790 + 1500 - 50);
    EXPECT_EQ(out.SliderImagesMetadata.Width, 2250);
    EXPECT_EQ(out.lblNbImages.Top, out.SliderImagesMetadata.Top + 50);
    // The 480-square photo icon is centred across the 2250 column, (2250 − 480) / 2 = 885 in from
    // its left. The no-photo icon takes exactly the same spot.
    EXPECT_EQ(out.ImagePhoto.Top, 790 + 1500 - 480 - 150);
    EXPECT_EQ(out.ImagePhoto.Left, out.ImageMetadata.Left + (2250 - 480) / 2);
    EXPECT_EQ(out.ImageNoPhoto.Left, out.ImagePhoto.Left);
    EXPECT_EQ(out.ImageNoPhoto.Top, out.ImagePhoto.Top);
    // The other-files icons start at the frame's right edge, 15000, side by side 240 apart. Their
    // caption sits 50 after the second one ends (15240 + 240 + 50).
    EXPECT_EQ(out.ImageOtherFiles0.Left, 15000);
    EXPECT_EQ(out.ImageOtherFiles1.Left, 15240);
    EXPECT_EQ(out.ImageOtherFiles1.Top, 475);
    EXPECT_EQ(out.lblOtherFiles.Left, 15530);
}

}  // namespace
}  // namespace qb
