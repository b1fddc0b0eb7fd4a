#include "shell/metadata_frame_layout.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include "core/config_keywords.h"
#include "core/config_metadata_fields.h"
#include "core/config_statuses.h"
#include "platform/widgets/up_down.h"
#include "shell/frm_quillbox.h"
#include "texts/interface_texts.h"

namespace qb {

namespace {

constexpr int kGap = 50;         // between the fields of a row
constexpr int kWideGap = 100;    // before the number, the cold story and the event date; right margin
constexpr int kImageColumnTop = 175;
constexpr int kPhotoAboveBottom = 150;
constexpr int kSecondIconLift = 25;

// The visible value labels of the identity row share what the frame leaves them; the initials
// keep their own width and come last.
void LayOutIdentityRow(MetadataFrameControls& c, const MetadataFrameSettings& s) {
    const bool emailShown = !s.emailTag.contains(QLatin1String("invisible"));
    const bool groupShown = !s.groupTag.contains(QLatin1String("invisible"));
    const int reserved = emailShown || groupShown ? 400 : 350;
    const int room = c.FrameMetadata.Width - c.cmdMetadata.Width - reserved - c.lblTxtInitials.Width;
    if (room <= 0)
        return;
    if (!emailShown && !groupShown) {
        c.lblTxtAuthor.Width = room;
    } else {
        c.lblTxtAuthor.Left = c.cmdMetadata.Right() + kGap;
        c.lblTxtAuthor.Width = WholeDiv(room, emailShown && groupShown ? 3 : 2);
    }
    const LayoutControl* previous = &c.lblTxtAuthor;
    for (auto [shown, value] : {std::pair{emailShown, &c.lblTxtEmail}, std::pair{groupShown, &c.lblTxtGroup}}) {
        if (!shown)
            continue;
        value->Left = previous->Right() + kGap;
        value->Width = c.lblTxtAuthor.Width;
        previous = value;
    }
    c.lblTxtInitials.Left = previous->Right() + kGap;
    c.lblAuthor.Left = c.lblTxtAuthor.Left;
    c.lblEmail.Left = c.lblTxtEmail.Left;
    c.lblGroup.Left = c.lblTxtGroup.Left;
    c.lblInitials.Left = c.lblTxtInitials.Left;
}

// A calendar drops down just right of its button, 50 above the button's top.
void PlaceCalendar(LayoutControl& calendar, const LayoutControl& button, const LayoutControl& frame) {
    calendar.Top = button.Top + frame.Top - kGap;
    calendar.Left = button.Left + frame.Left + button.Width + kGap;
}

void LayOutDatesRow(MetadataFrameControls& c) {
    c.lblPublicationNumber.Top = c.lblPublicationDate.Top;
    c.txtPublicationNumber.Top = c.txtPublicationDate.Top;
    c.udDate.Left = c.txtPublicationDate.Right() + kGap;
    c.cmdDate.Left = c.udDate.Right() + kGap;
    c.udNumber.Top = c.udDate.Top;
    // A hidden publication date leaves its place to the number.
    c.lblPublicationNumber.Left =
        c.lblPublicationDate.Visible ? c.cmdDate.Right() + kWideGap : c.lblPublicationDate.Left;
    c.txtPublicationNumber.Left = c.lblPublicationNumber.Left;
    c.udNumber.Left = c.txtPublicationNumber.Right() + kGap;
    PlaceCalendar(c.MonthViewPublicationDate, c.cmdDate, c.FrameMetadata);

    c.chkColdStory.Top =
        c.txtPublicationNumber.Top + c.txtPublicationNumber.Height - c.chkColdStory.Height + kGap;
    c.chkColdStory.Left = (c.lblPublicationNumber.Visible ? c.udNumber.Right() : c.cmdDate.Right()) + kWideGap;

    c.lblEventDate.Left = c.chkColdStory.Right() + kWideGap;
    c.txtEventDate.Left = c.lblEventDate.Left;
    c.udEventDate.Left = c.txtEventDate.Right() + kGap;
    c.cmdEventDate.Left = c.udEventDate.Right() + kGap;
    PlaceCalendar(c.MonthViewEventDate, c.cmdEventDate, c.FrameMetadata);

    c.lblCreationDate.Top = c.lblPublicationNumber.Top;
    c.lblTxtCreationDate0.Top = c.txtPublicationNumber.Top;
    c.lblLastSaveDate.Top = c.lblCreationDate.Top;
    c.lblTxtLastSaveDate0.Top = c.lblTxtCreationDate0.Top;
}

void LayOutClassificationRow(MetadataFrameControls& c, const MetadataFrameSettings& s) {
    c.lblStatus.Top = c.lblStoryTypes.Top;
    c.lstStatus.Top = c.lstStoryTypes.Top;
    c.lblStatus.Left = c.lstStoryTypes.Right() + kGap;
    c.lstStatus.Left = c.lblStatus.Left;
    // Without the status field the genre takes its place.
    const LayoutControl& before = s.statusVisible ? c.lstStatus : c.lstStoryTypes;
    c.lblGenre.Top = s.statusVisible ? c.lblStatus.Top : c.lblStoryTypes.Top;
    c.lstGenre.Top = before.Top;
    c.lblGenre.Left = before.Right() + kGap;
    c.lstGenre.Left = c.lblGenre.Left;
}

void LayOutImageColumn(MetadataFrameControls& c) {
    const LayoutControl& frame = c.FrameMetadata;
    c.ImageMetadata.Top = frame.Top + kImageColumnTop;
    c.lblImageMetadata.Top = c.ImageMetadata.Top;
    c.ImageMetadata.Left = frame.Right() + kGap;
    c.lblImageMetadata.Left = c.ImageMetadata.Left;
    c.SliderImagesMetadata.Top = c.ImageMetadata.Top + kImageColumnHeight - kGap;
    c.SliderImagesMetadata.Left = c.ImageMetadata.Left;
    c.SliderImagesMetadata.Width = kImageColumnWidth;
    c.lblNbImages.Top = c.SliderImagesMetadata.Top + kGap;
    c.lblNbImages.Left = c.SliderImagesMetadata.Left;
    c.lblNbImages.Width = kImageColumnWidth;
    c.lblImageMetadata.Width = kImageColumnWidth;

    c.ImageOtherFiles0.Top = frame.Top;
    if (c.ImageOtherFiles0.Top - kSecondIconLift > 0)
        c.ImageOtherFiles1.Top = c.ImageOtherFiles0.Top - kSecondIconLift;
    c.ImageOtherFiles0.Left = frame.Right();
    c.ImageOtherFiles1.Left = c.ImageOtherFiles0.Right();
    c.lblOtherFiles.Top = frame.Top;
    c.lblOtherFiles.Left = c.ImageOtherFiles1.Right() + kGap;

    SetWhenPositive(c.ImagePhoto.Top,
                    c.lblImageMetadata.Top + kImageColumnHeight - c.ImagePhoto.Height - kPhotoAboveBottom);
    c.ImagePhoto.Left = c.lblImageMetadata.Left + WholeDiv(c.lblImageMetadata.Width - c.ImagePhoto.Width, 2);
    c.ImageNoPhoto.Top = c.ImagePhoto.Top;
    c.ImageNoPhoto.Left = c.ImagePhoto.Left;
}

// A date at the right end is hidden while the event date's button reaches over it, and shown
// again, when the configuration uses it, once there is room.
void ShowDateWhereThereIsRoom(LayoutControl& caption, LayoutControl& value, const LayoutControl& eventButton,
                              bool configured) {
    if (eventButton.Right() > value.Left) {
        caption.Visible = false;
        value.Visible = false;
        return;
    }
    caption.Left = value.Left;
    if (configured) {
        caption.Visible = true;
        value.Visible = true;
    }
}

void LayOutRightEnd(MetadataFrameControls& c, const MetadataFrameSettings& s) {
    const int frameWidth = c.FrameMetadata.Width;
    SetWhenPositive(c.lblTxtLastSaveDate0.Left, frameWidth - c.lblTxtLastSaveDate0.Width - kWideGap);
    ShowDateWhereThereIsRoom(c.lblLastSaveDate, c.lblTxtLastSaveDate0, c.cmdEventDate, s.lastSaveDateVisible);
    SetWhenPositive(c.lblTxtCreationDate0.Left,
                    c.lblTxtLastSaveDate0.Left - c.lblTxtCreationDate0.Width - kGap);
    ShowDateWhereThereIsRoom(c.lblCreationDate, c.lblTxtCreationDate0, c.cmdEventDate, s.creationDateVisible);

    // An event date the configuration hides stays hidden whatever the width.
    if (s.eventDateTag != QLatin1String("invisible")) {
        const bool fits = c.cmdEventDate.Right() <= frameWidth;
        for (LayoutControl* part : {&c.cmdEventDate, &c.udEventDate, &c.txtEventDate, &c.lblEventDate})
            part->Visible = fits;
    }

    c.chkKeepMetadata.Top = c.lstStoryTypes.Top;
    c.chkKeepMetadata.Left = frameWidth - c.chkKeepMetadata.Width - kWideGap;
    if (c.lstGenre.Right() + kGap > c.chkKeepMetadata.Left)
        c.chkKeepMetadata.Visible = false;
    else if (s.keepMetadataVisible)
        c.chkKeepMetadata.Visible = true;
}

LayoutBindings Bind(frmQuillbox& w, MetadataFrameControls& c) {
    return {
        {&c.FrameMetadata, w.FrameMetadata},
        {&c.cmdMetadata, w.cmdMetadata},
        {&c.lblAuthor, w.lblAuthor},
        {&c.lblTxtAuthor, w.lblTxtAuthor},
        {&c.lblEmail, w.lblEmail},
        {&c.lblTxtEmail, w.lblTxtEmail},
        {&c.lblGroup, w.lblGroup},
        {&c.lblTxtGroup, w.lblTxtGroup},
        {&c.lblInitials, w.lblInitials},
        {&c.lblTxtInitials, w.lblTxtInitials},
        {&c.lblPublicationDate, w.lblPublicationDate},
        {&c.txtPublicationDate, w.txtPublicationDate},
        {&c.udDate, w.udDate},
        {&c.cmdDate, w.cmdDate},
        {&c.MonthViewPublicationDate, w.MonthViewPublicationDate},
        {&c.lblPublicationNumber, w.lblPublicationNumber},
        {&c.txtPublicationNumber, w.txtPublicationNumber},
        {&c.udNumber, w.udNumber},
        {&c.chkColdStory, w.chkColdStory},
        {&c.lblEventDate, w.lblEventDate},
        {&c.txtEventDate, w.txtEventDate},
        {&c.udEventDate, w.udEventDate},
        {&c.cmdEventDate, w.cmdEventDate},
        {&c.MonthViewEventDate, w.MonthViewEventDate},
        {&c.lblCreationDate, w.lblCreationDate},
        {&c.lblTxtCreationDate0, w.lblTxtCreationDate[0]},
        {&c.lblLastSaveDate, w.lblLastSaveDate},
        {&c.lblTxtLastSaveDate0, w.lblTxtLastSaveDate[0]},
        {&c.lblStoryTypes, w.lblStoryTypes},
        {&c.lstStoryTypes, w.lstStoryTypes},
        {&c.lblStatus, w.lblStatus},
        {&c.lstStatus, w.lstStatus},
        {&c.lblGenre, w.lblGenre},
        {&c.lstGenre, w.lstGenre},
        {&c.chkKeepMetadata, w.chkKeepMetadata},
        {&c.ImageMetadata, w.ImageMetadata},
        {&c.lblImageMetadata, w.lblImageMetadata},
        {&c.SliderImagesMetadata, w.SliderImagesMetadata},
        {&c.lblNbImages, w.lblNbImages},
        {&c.ImagePhoto, w.ImagePhoto},
        {&c.ImageNoPhoto, w.ImageNoPhoto},
        {&c.ImageOtherFiles0, w.ImageOtherFiles[0]},
        {&c.ImageOtherFiles1, w.ImageOtherFiles[1]},
        {&c.lblOtherFiles, w.lblOtherFiles},
    };
}

}  // namespace

MetadataFrameControls LayOutMetadataFrame(MetadataFrameControls controls, const MetadataFrameSettings& settings) {
    LayOutIdentityRow(controls, settings);
    LayOutDatesRow(controls);
    LayOutClassificationRow(controls, settings);
    LayOutImageColumn(controls);
    LayOutRightEnd(controls, settings);
    return controls;
}

void ResizeMetadataFrame() {
    frmQuillbox& w = MainWindow();
    MetadataFrameControls controls;
    const LayoutBindings bindings = Bind(w, controls);
    ReadLayoutControls(bindings);
    MetadataFrameSettings settings;
    settings.emailTag = ControlTag(*w.lblTxtEmail);
    settings.groupTag = ControlTag(*w.lblTxtGroup);
    settings.eventDateTag = ControlTag(*w.lblEventDate);
    settings.statusVisible = gStatusVisible;
    settings.creationDateVisible = gCreationDateVisible;
    settings.lastSaveDateVisible = gLastSaveDateVisible;
    settings.keepMetadataVisible = gPreferencesKeepMetadataVisible;
    controls = LayOutMetadataFrame(controls, settings);
    WriteLayoutControls(bindings);
}

}  // namespace qb
