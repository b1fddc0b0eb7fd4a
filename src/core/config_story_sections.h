#pragma once

#include <QString>

namespace qb {

// The Story section: the seven story parts TextBox(0..6) (configured as TextBox1 to TextBox7,
// each with its Name, Height in twips and Visible, every value trimmed), the signature and the
// notes; and beside it the NewsServices section: the news-agency feeds of the News Services menu
// and of the Tools toolbar's "NewsService" list, the parts that receive a copied headline and
// text, and the news categories (lstNewsCategories).
//
// A part hidden by "false" carries "invisible" in its tag, so that no story type shows it; a later
// load whose part is not hidden gives it back its tag, its captions and its height.

extern QString gNotesName;         // "": caption of the notes tree's root ("Notes" when configured empty)
extern QString gNotesToolTipText;  // "": tooltip of the notes tree
extern bool gNotesVisible;         // False: notes are in use and written to the story file
extern bool gManageAllNotes;       // False: the user may change and remove other users' notes too

// Parts, from 0, that receive a copied news headline and news text: 0 before the first load that
// reads them; part 4 and part 7 of the configuration when not given, or given outside 1 to 7.
extern int gHeadLineRecipient;
extern int gTextRecipient;
inline constexpr int kDefaultHeadLineRecipient = 3;
inline constexpr int kDefaultTextRecipient = 6;
inline constexpr int kNewsServiceCount = 5;  // services beyond the fifth are ignored

extern QString gNewsCategoriesName;  // caption of the categories list of the news windows
extern QString gNewsAllCategories;   // the entry of that list that stands for every category

void ResetStorySectionSettings();

}  // namespace qb
