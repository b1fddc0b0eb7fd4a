#pragma once

#include <QString>

#include <array>

namespace qb {

// The eighteen metadata fields of the Metadata section: each one's caption, whether it is shown
// (for the publication fields: whether its box can be edited) and whether it must be filled in,
// as gMetadataFields, which the metadata panel shows with the marks of config_marks.h. The four
// identity fields also give the user's identity, which the Identification section of the
// preferences file overrides. An absent element leaves its field as it stands.

enum MetadataField {
    kFieldCreationDate,
    kFieldLastSaveDate,
    kFieldAuthor,
    kFieldEmail,
    kFieldGroup,
    kFieldInitials,
    kFieldPublicationDate,
    kFieldPublicationNumber,
    kFieldColdStory,
    kFieldEventDate,
    kFieldPublication,
    kFieldClassification,
    kFieldSectionGeneral,
    kFieldSubSectionGeneral,
    kFieldSectionLocal,
    kFieldSubSectionLocal,
    kFieldCodeLocal1,
    kFieldCodeLocal2,
};
inline constexpr int kMetadataFieldCount = 18;

// One field's element as the last load found it; each field uses the attributes it has.
struct MetadataFieldEntry {
    bool present = false;   // False: the field stays as it stands
    QString name;           // Name: the caption
    bool hidden = false;    // Visible "false"
    bool mandatory = false; // Mandatory "true"
    bool enabled = true;    // Enabled other than "false"
    QString buttonName;     // ButtonName: the calendar buttons' tooltip
};
extern std::array<MetadataFieldEntry, kMetadataFieldCount> gMetadataFields;

extern bool gCreationDateVisible;  // False: the creation date is shown
extern bool gLastSaveDateVisible;  // False: the last-save date is shown
extern QString gAuthor;            // the user's name
extern QString gEmail;
extern QString gGroup;
extern QString gInitials;
extern QString gColdStoryName;     // the label under which the cold-story state is printed

void ResetMetadataFieldSettings();

}  // namespace qb
