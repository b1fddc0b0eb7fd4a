#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

#include "core/globals.h"

namespace qb {

// The story types: the Forms element of the Metadata section. Each Form is one entry of the
// StoryType record: its name and parts in gStoryTypes (shown in the story-type list
// lstStoryTypes) and its rules in the tables beside it, all sharing one index:
//   lstAllCaps           the parts typed in capitals (AllCaps, "" for none)
//   lstMinImages         the least number of images ("0" when not given)
//   lstMaxImages         the most images ("-1" no limit, "0" none allowed)
//   lstNumberOfChars[k]  part k + 1: the least characters (as written) and the most
//                        (NumberOfChars<k + 1> written "min-max"; "" and 0 without "-")
// The first type is selected and becomes the default. ParseForms rebuilds everything at each load.

// The Forms element's own attributes, for the story-type list and its caption.
struct StoryTypesField {
    bool present = false;            // False: the list and its caption stay as they are
    QString caption;                 // Name
    bool shown = true;               // Visible other than "false"
    std::optional<int> widthTwips;   // Width, when usable
    bool mandatory = false;          // Mandatory "true"
};
extern StoryTypesField gStoryTypesField;

struct StoryTypeEntry {
    QString name;
    int parts = 0;  // TextBoxes: the digits of the parts used ("1367")
};
extern QList<StoryTypeEntry> gStoryTypes;

struct CharacterLimits {
    QString least;
    int most = 0;
};
extern QStringList lstAllCaps;
extern QStringList lstMinImages;
extern QStringList lstMaxImages;
extern std::array<QList<CharacterLimits>, kStoryPartCount> lstNumberOfChars;

// The images view is offered: each load of the story types turns it on; the Interface section's
// ImagesVisible, read later, may turn it off.
extern bool gImagesVisible;

// The image-size table: entry 0 holds nothing; then, per story type in order, the text room of
// its first, second… image (ImageSize1, ImageSize2… up to its MaxImages), under the type's name.
extern QStringList gImageSizeStoryType;
extern QList<int> gImageSize;

void ResetFormSettings();

// The text room the first imageCount images take under a story type, from the image-size table
// (gImageSizeStoryType / gImageSize); 0 for a type without sizes or a count of 0 or less.
int SumImageSizesForStoryType(const QString& storyType, int imageCount);


}  // namespace qb
