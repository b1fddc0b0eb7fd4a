#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace qb {

// The story types: the Forms element of the Metadata section. Each Form is one entry of the
// StoryType record, held in the story-type list lstStoryTypes and the hidden lists beside it,
// all sharing one index, the entry's place in lstStoryTypes:
//   lstStoryTypes        item text: the name; item data: the parts used (TextBoxes, "1367")
//   lstAllCaps           the parts typed in capitals (AllCaps, "" for none)
//   lstMinImages         the least number of images ("0" when not given)
//   lstMaxImages         the most images ("-1" no limit, "0" none allowed)
//   lstNumberOfChars(k)  part k + 1: item text the least characters (as written), item data the
//                        most (NumberOfChars<k + 1> written "min-max"; "" and 0 without "-")
// The first type is selected and becomes the default. ParseForms rebuilds everything at each load.

// The image-size table: entry 0 holds nothing; then, per story type in order, the text room of
// its first, second… image (ImageSize1, ImageSize2… up to its MaxImages), under the type's name.
extern QStringList gImageSizeStoryType;
extern QList<int> gImageSize;

void ResetFormSettings();

// The text room the first imageCount images take under a story type, from the image-size table
// (gImageSizeStoryType / gImageSize); 0 for a type without sizes or a count of 0 or less.
int SumImageSizesForStoryType(const QString& storyType, int imageCount);


}  // namespace qb
