/*
 * Lays out the window's metadata frame. ResizeMetadataFrame first sizes the captions, check boxes,
 * metadata button and date fields to their texts in pixels. It then reads the frame's controls
 * into a MetadataFrameControls record through Bind and gathers the configuration tags and
 * visibility settings. LayOutMetadataFrame then only moves, sizes, shows or hides the records, in
 * a fixed order of passes: the right end depends on the event date set by the dates row and the
 * genre set by the classification row. WriteLayoutControls copies the records back into the
 * widgets.
 */
#include "shell/metadata_frame_layout.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTime>

#include <algorithm>

#include "core/config_keywords.h"
#include "core/config_metadata_fields.h"
#include "core/config_statuses.h"
#include "platform/dates/date_formats.h"
#include "platform/screen/twips.h"
#include "platform/widgets/text_fit.h"
#include "platform/widgets/up_down.h"
#include "shell/frm_quillbox.h"
#include "texts/interface_texts.h"

namespace qb {

namespace {

constexpr int kGap = 50;         // between the fields of a row
constexpr int kWideGap = 100;    // before the number, the cold story and the event date; right margin
// The least distance from the frame's top to the image column's top.
constexpr int kImageColumnTop = 175;
// The least gap between the photo sign's bottom and the bottom of the image column.
constexpr int kPhotoAboveBottom = 150;
// How far the second attached-files sign rises above the first.
constexpr int kSecondIconLift = 25;

// The visible value labels of the identity row share what the frame leaves them; the initials
// keep their own width and come last.
void LayOutIdentityRow(MetadataFrameControls& c, const MetadataFrameSettings& s) {
    // A tag containing "invisible" anywhere hides the email or the group.
    const bool emailShown = !s.emailTag.contains(QLatin1String("invisible"));
    const bool groupShown = !s.groupTag.contains(QLatin1String("invisible"));
    const int reserved = emailShown || groupShown ? 400 : 350;
    // Example: a frame 9000 wide with a 1200 button, the email shown (reserving 400) and initials
    // 400 wide leaves a room of 7000. With no room at all, the row keeps the positions it was read
    // with.
    const int room = c.FrameMetadata.Width - c.cmdMetadata.Width - reserved - c.lblTxtInitials.Width;
    if (room <= 0)
        return;
    // The author alone keeps its Left and takes the whole room; otherwise it moves to 50 after the
    // button and takes a half or a third of the room.
    if (!emailShown && !groupShown) {
        c.lblTxtAuthor.Width = room;
    } else {
        c.lblTxtAuthor.Left = c.cmdMetadata.Right() + kGap;
        c.lblTxtAuthor.Width = WholeDiv(room, emailShown && groupShown ? 3 : 2);
    }
    // Even shares, unless a value would be cut while the others leave room: then each value gets
    // what its text needs and the room left over is shared evenly.
    const std::array<bool, 3> shown{true, emailShown, groupShown};
    std::array<int, 3> widths{};
    int needed = 0;
    int count = 0;
    for (int i = 0; i < 3; ++i) {
        if (!shown[i])
            continue;
        widths[i] = c.lblTxtAuthor.Width;
        needed += s.identityTextWidths[i];
        ++count;
    }
    const bool someCut = [&] {
        for (int i = 0; i < 3; ++i)
            if (shown[i] && s.identityTextWidths[i] > c.lblTxtAuthor.Width) return true;
        return false;
    }();
    // Example: a room of 3000 split three ways gives 1000 each. Texts of 1600, 400 and 500 need
    // 2500 and the author's is cut, so each value gets its text plus a third of the 500 left over.
    // A lone value, or texts needing more than the room, keep the even shares.
    if (count > 1 && someCut && needed <= room) {
        for (int i = 0; i < 3; ++i)
            if (shown[i]) widths[i] = s.identityTextWidths[i] + WholeDiv(room - needed, count);
    }
    c.lblTxtAuthor.Width = widths[0];
    const LayoutControl* previous = &c.lblTxtAuthor;
    // Shown values follow one another 50 apart. A hidden one is skipped and keeps its position, so
    // the initials follow the last shown value.
    for (auto [i, value] : {std::pair{1, &c.lblTxtEmail}, std::pair{2, &c.lblTxtGroup}}) {
        if (!shown[i])
            continue;
        value->Left = previous->Right() + kGap;
        value->Width = widths[i];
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
    // The button is placed in the frame's coordinates and the calendar outside the frame, so the
    // frame's offset is added.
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

    // Puts the box's bottom 50 below the number field's bottom.
    c.chkColdStory.Top =
        c.txtPublicationNumber.Top + c.txtPublicationNumber.Height - c.chkColdStory.Height + kGap;
    // With the number hidden, the box follows the date button instead.
    c.chkColdStory.Left = (c.lblPublicationNumber.Visible ? c.udNumber.Right() : c.cmdDate.Right()) + kWideGap;

    c.lblEventDate.Left = c.chkColdStory.Right() + kWideGap;
    c.txtEventDate.Left = c.lblEventDate.Left;
    c.udEventDate.Left = c.txtEventDate.Right() + kGap;
    c.cmdEventDate.Left = c.udEventDate.Right() + kGap;
    PlaceCalendar(c.MonthViewEventDate, c.cmdEventDate, c.FrameMetadata);

    // Only the tops of the two right-end dates are set here; LayOutRightEnd places them across the
    // row.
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
    // Both choices give the same top, because the status caption was just aligned with the story
    // types caption.
    c.lblGenre.Top = s.statusVisible ? c.lblStatus.Top : c.lblStoryTypes.Top;
    c.lstGenre.Top = before.Top;
    c.lblGenre.Left = before.Right() + kGap;
    c.lstGenre.Left = c.lblGenre.Left;
}

void LayOutImageColumn(MetadataFrameControls& c, const MetadataFrameSettings& s) {
    const LayoutControl& frame = c.FrameMetadata;
    // The column starts under the attached-photos sign, which stands at the frame's top right.
    c.ImageMetadata.Top = frame.Top + std::max(kImageColumnTop, c.ImageOtherFiles0.Height + kGap);
    c.lblImageMetadata.Top = c.ImageMetadata.Top;
    c.ImageMetadata.Left = frame.Right() + kGap;
    c.lblImageMetadata.Left = c.ImageMetadata.Left;
    // The slider overlaps the last 50 of the image area, and the image count sits 50 below the
    // slider's top.
    c.SliderImagesMetadata.Top = c.ImageMetadata.Top + kImageColumnHeight - kGap;
    c.SliderImagesMetadata.Left = c.ImageMetadata.Left;
    c.SliderImagesMetadata.Width = kImageColumnWidth;
    c.lblNbImages.Top = c.SliderImagesMetadata.Top + kGap;
    c.lblNbImages.Left = c.SliderImagesMetadata.Left;
    c.lblNbImages.Width = kImageColumnWidth;
    c.lblImageMetadata.Width = kImageColumnWidth;

    c.ImageOtherFiles0.Top = frame.Top;
    // The second sign rises only while its top stays positive; otherwise it keeps the top it was
    // read with.
    if (c.ImageOtherFiles0.Top - kSecondIconLift > 0)
        c.ImageOtherFiles1.Top = c.ImageOtherFiles0.Top - kSecondIconLift;
    c.ImageOtherFiles0.Left = frame.Right();
    c.ImageOtherFiles1.Left = c.ImageOtherFiles0.Right();
    c.lblOtherFiles.Top = frame.Top;
    c.lblOtherFiles.Left = c.ImageOtherFiles1.Right() + kGap;

    // The photo sign stands in the caption's box, under its text however many lines that takes.
    SetWhenPositive(c.ImagePhoto.Top,
                    std::max(c.lblImageMetadata.Top + kImageColumnHeight - c.ImagePhoto.Height - kPhotoAboveBottom,
                             c.lblImageMetadata.Top + s.imageCaptionTextHeight + kGap));
    // Centres the sign in the column. The no-photo sign takes the same place, so whichever sign is
    // shown appears there.
    c.ImagePhoto.Left = c.lblImageMetadata.Left + WholeDiv(c.lblImageMetadata.Width - c.ImagePhoto.Width, 2);
    c.ImageNoPhoto.Top = c.ImagePhoto.Top;
    c.ImageNoPhoto.Left = c.ImagePhoto.Left;
}

// A date at the right end is hidden while the event date (its button, or a caption wider than
// its fields) reaches over it, and shown again, when the configuration uses it, once there is room.
void ShowDateWhereThereIsRoom(LayoutControl& caption, LayoutControl& value, int eventRight, bool configured) {
    // Example: an event date reaching 6200 over a value starting at 6000 hides both. If the event
    // date reaches only 5900, the caption aligns with the value, and both are shown only when
    // configured; otherwise they keep their previous visibility.
    if (eventRight > value.Left) {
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
    // Uses the caption's visibility as read, before the fit check below; a hidden caption counts
    // only through its button.
    const int eventRight = c.lblEventDate.Visible ? std::max(c.cmdEventDate.Right(), c.lblEventDate.Right() + kGap)
                                                  : c.cmdEventDate.Right();
    // The last-save value sits 100 in from the frame's width, and the creation value sits 50 to
    // its left.
    SetWhenPositive(c.lblTxtLastSaveDate0.Left, frameWidth - c.lblTxtLastSaveDate0.Width - kWideGap);
    ShowDateWhereThereIsRoom(c.lblLastSaveDate, c.lblTxtLastSaveDate0, eventRight, s.lastSaveDateVisible);
    SetWhenPositive(c.lblTxtCreationDate0.Left,
                    c.lblTxtLastSaveDate0.Left - c.lblTxtCreationDate0.Width - kGap);
    ShowDateWhereThereIsRoom(c.lblCreationDate, c.lblTxtCreationDate0, eventRight, s.creationDateVisible);

    // An event date the configuration hides stays hidden whatever the width.
    if (s.eventDateTag != QLatin1String("invisible")) {
        // Example: a button ending at 9100 in a frame 9000 wide hides all four parts, and they
        // reappear once the frame is wide enough.
        const bool fits = c.cmdEventDate.Right() <= frameWidth;
        for (LayoutControl* part : {&c.cmdEventDate, &c.udEventDate, &c.txtEventDate, &c.lblEventDate})
            part->Visible = fits;
    }

    c.chkKeepMetadata.Top = c.lstStoryTypes.Top;
    c.chkKeepMetadata.Left = frameWidth - c.chkKeepMetadata.Width - kWideGap;
    // Hidden when it would come within 50 of the genre list. Otherwise it is shown only if the
    // preference asks for it, and keeps its previous visibility if not.
    if (c.lstGenre.Right() + kGap > c.chkKeepMetadata.Left)
        c.chkKeepMetadata.Visible = false;
    else if (s.keepMetadataVisible)
        c.chkKeepMetadata.Visible = true;
}

// Pairs each record with its widget. For the arrays, only the first creation and last-save dates
// and the first two attached-file signs are laid out. The pointers point into c, so c must outlive
// the bindings.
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

// Works on a copy and returns it; the passes depend on this order.
MetadataFrameControls LayOutMetadataFrame(MetadataFrameControls controls, const MetadataFrameSettings& settings) {
    LayOutIdentityRow(controls, settings);
    LayOutDatesRow(controls);
    LayOutClassificationRow(controls, settings);
    LayOutImageColumn(controls, settings);
    LayOutRightEnd(controls, settings);
    return controls;
}

namespace {

// The frame's captions, check boxes, dates and the metadata button take the size of their texts
// before the layout places them: the widths of the design were drawn for a smaller font.
int TwipsWide(int pixels) {
    return PixelsToTwips(pixels, Qt::Horizontal);
}

void SetWidthPixels(QWidget& control, int width) {
    if (control.width() != width)
        control.resize(width, control.height());
}

int TextPixels(const QWidget& control, const QString& text) {
    return control.fontMetrics().horizontalAdvance(text);
}

void FitFrameToTexts(frmQuillbox& w) {
    for (QLabel* caption :
         {w.lblAuthor, w.lblEmail, w.lblGroup, w.lblInitials, w.lblPublicationDate, w.lblPublicationNumber,
          w.lblEventDate, w.lblCreationDate, w.lblLastSaveDate, w.lblStoryTypes, w.lblStatus, w.lblGenre,
          w.lblPublication, w.lblClassification, w.lblSectionGeneral, w.lblSubSectionGeneral, w.lblSectionLocal,
          w.lblSubSectionLocal, w.lblCodeLocal1, w.lblCodeLocal2})
        FitLabelToText(*caption);
    for (QCheckBox* box : {w.chkColdStory, w.chkKeepMetadata})
        SetWidthPixels(*box, CaptionWidth(*box));
    // The summary button stands at the metadata button's left end: the caption, centred, keeps
    // clear of it with as much room on its right.
    const int inset = std::max(0, (w.cmdMetadata->height() - w.cmdMetadataTooltip->height()) / 2);
    SetWidthPixels(*w.cmdMetadata, CaptionWidth(*w.cmdMetadata) + 2 * (w.cmdMetadataTooltip->width() + inset));

    // Dates are as wide as the widest date of the short format, with the time where one is shown.
    const QString date = FormatShortDate(QDate(2088, 12, 28));
    const QString stamp = date + QStringLiteral(" ") + FormatTime(QTime(20, 58));
    // QLineEdit's size hint is built on the width of 17 'x' characters, so subtracting that width
    // leaves the field's frame and margins, which are added to the date's width.
    for (QLineEdit* field : {w.txtPublicationDate, w.txtEventDate})
        SetWidthPixels(*field, TextPixels(*field, date) + field->sizeHint().width() -
                                   TextPixels(*field, QString(17, QLatin1Char('x'))));
    for (QLabel* value : {w.lblTxtCreationDate[0], w.lblTxtLastSaveDate[0]}) {
        // Frame and margins on both sides plus 4 pixels; the value is never made narrower than its
        // current text.
        const int frame = 2 * value->frameWidth() + 2 * value->margin() + 4;
        SetWidthPixels(*value, std::max(TextPixels(*value, stamp), TextPixels(*value, value->text())) + frame);
    }
}

int ValueTextWidth(const QLabel& value) {
    // An empty value needs nothing; other widths are converted to twips, the unit the layout
    // compares them in.
    return value.text().isEmpty() ? 0 : TwipsWide(value.sizeHint().width());
}

}  // namespace

// Fitting comes first, so the geometry read below already holds the new widths.
void ResizeMetadataFrame() {
    frmQuillbox& w = MainWindow();
    FitFrameToTexts(w);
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
    // The caption's height at the column's width, found in pixels and converted back to twips.
    settings.imageCaptionTextHeight = PixelsToTwips(
        w.lblImageMetadata->heightForWidth(TwipsToPixels(kImageColumnWidth, Qt::Horizontal)), Qt::Vertical);
    settings.identityTextWidths = {ValueTextWidth(*w.lblTxtAuthor), ValueTextWidth(*w.lblTxtEmail),
                                   ValueTextWidth(*w.lblTxtGroup)};
    // Assigned back into the same object because the bindings point at it; with a new variable,
    // WriteLayoutControls would write the old values.
    controls = LayOutMetadataFrame(controls, settings);
    WriteLayoutControls(bindings);
}

}  // namespace qb
