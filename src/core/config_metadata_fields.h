#pragma once

#include <QString>

namespace qb {

// The eighteen metadata fields of the Metadata section: each one's caption, whether it is shown
// (for the publication fields: whether its box can be edited) and whether it must be filled in,
// written straight into the metadata panel with the marks of config_marks.h. The four identity
// fields also give the user's identity, which the Identification section of the preferences file
// overrides. An absent element leaves its field as it stands.

extern bool gCreationDateVisible;  // False: the creation date is shown
extern bool gLastSaveDateVisible;  // False: the last-save date is shown
extern QString gAuthor;            // the user's name
extern QString gEmail;
extern QString gGroup;
extern QString gInitials;
extern QString gColdStoryName;     // the label under which the cold-story state is printed

void ResetMetadataFieldSettings();

}  // namespace qb
