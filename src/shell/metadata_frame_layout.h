#pragma once

#include <QString>

#include <array>

#include "attachments/image_preview_sizing.h"
#include "editor/story_frame_geometry.h"
#include "platform/widgets/layout_controls.h"

namespace qb {

// The controls the metadata frame's layout reads and places. The frame's own Left, Top and
// Width are set by its caller; the controls inside the frame are in frame coordinates, the image
// column, the other-files icons and the calendars in window coordinates.
struct MetadataFrameControls {
    LayoutControl FrameMetadata;
    // Identity row
    LayoutControl cmdMetadata, lblAuthor, lblTxtAuthor, lblEmail, lblTxtEmail, lblGroup, lblTxtGroup, lblInitials,
        lblTxtInitials;
    // Dates row
    LayoutControl lblPublicationDate, txtPublicationDate, udDate, cmdDate, MonthViewPublicationDate;
    LayoutControl lblPublicationNumber, txtPublicationNumber, udNumber, chkColdStory;
    LayoutControl lblEventDate, txtEventDate, udEventDate, cmdEventDate, MonthViewEventDate;
    LayoutControl lblCreationDate, lblTxtCreationDate0, lblLastSaveDate, lblTxtLastSaveDate0;
    // Classification row
    LayoutControl lblStoryTypes, lstStoryTypes, lblStatus, lstStatus, lblGenre, lstGenre, chkKeepMetadata;
    // Image column and other-files icons beside the frame
    LayoutControl ImageMetadata, lblImageMetadata, SliderImagesMetadata, lblNbImages, ImagePhoto, ImageNoPhoto;
    LayoutControl ImageOtherFiles0, ImageOtherFiles1, lblOtherFiles;
};

// What the configuration says of the frame's fields.
struct MetadataFrameSettings {
    QString emailTag;      // tag of lblTxtEmail
    QString groupTag;      // tag of lblTxtGroup
    QString eventDateTag;  // tag of lblEventDate
    bool statusVisible = false;        // gStatusVisible
    bool creationDateVisible = false;  // gCreationDateVisible
    bool lastSaveDateVisible = false;  // gLastSaveDateVisible
    bool keepMetadataVisible = true;   // gPreferencesKeepMetadataVisible
    // The widths the author, e-mail and group values need to show whole; 0 where unknown.
    std::array<int, 3> identityTextWidths{};
    // The height the image column's caption needs at the column's width; 0 where unknown.
    int imageCaptionTextHeight = 0;
};

// Places the fields of the frame for its width and the hidden fields, and the image column and
// calendars beside it.
MetadataFrameControls LayOutMetadataFrame(MetadataFrameControls controls, const MetadataFrameSettings& settings);

// Lays out the metadata frame of the main window after its Left, Top and Width have been set.
void ResizeMetadataFrame();

}  // namespace qb
