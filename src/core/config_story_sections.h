#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

#include "core/config_export_exchange.h"

namespace qb {

// The Story section: the seven story parts TextBox(0..6) (configured as TextBox1 to TextBox7,
// each with its Name, Height in twips and Visible, every value trimmed), the signature and the
// notes, as gStorySection; and beside it the NewsServices section: the news-agency feeds that
// the News Services menu and the Tools toolbar's "NewsService" list show, the parts that receive
// a copied headline and text, and the news categories (lstNewsCategories). The story frame, the
// metadata panel and the shell show them on their controls.
//
// A part hidden by "false" carries "invisible" in its tag, so that no story type shows it; a later
// load whose part is not hidden gives it back its tag, its captions and its height.

// One TextBox<n> element of the last load; an absent element leaves its part as it stands.
struct StoryPartEntry {
    bool present = false;
    QString name;                     // the part's caption
    std::optional<int> heightTwips;   // Height when it is a number
    bool hidden = false;              // Visible "false"
};

// The Signature element: the caption of the signature button (when not empty) and whether the
// signature controls are shown.
struct SignatureEntry {
    bool present = false;
    QString name;
    bool shown = true;
};

// What the Story section of the last load asks of the story parts, the signature and the notes.
struct StorySectionEntries {
    std::array<StoryPartEntry, kStoryPartCount> parts{};
    SignatureEntry signature;
    bool notesPresent = false;
    QString notesAddHere;  // caption of the story parts' "add note" context item
};
extern StorySectionEntries gStorySection;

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

// One news-agency feed: the caption of its menu item and toolbar entry (kept when empty), and the
// repository folder with a final "\\", then "|" and the archives folder when one is given ("" when
// no repository is given: the item keeps its tag).
struct NewsServiceEntry {
    QString name;
    QString folders;
};
extern bool gNewsServicesVisible;        // False: the news-services commands are offered
extern QString gNewsServicesName;        // caption of the News Services menu ("" keeps it)
extern QList<NewsServiceEntry> gNewsServices;  // at most kNewsServiceCount, in order

// The news categories: display names in list 0 and their codes at the same index in list 1.
extern std::array<QStringList, 2> lstNewsCategories;

extern QString gNewsCategoriesName;  // caption of the categories list of the news windows
extern QString gNewsAllCategories;   // the entry of that list that stands for every category

void ResetStorySectionSettings();

}  // namespace qb
