#pragma once

// Values of the configuration that the story editor reads when it starts a new story: the
// identification of the user (the name is in config_sections.h), the notes' name, the formal
// names of the statuses and genres, and the photos' text space per story type.

#include <QString>
#include <QStringList>
#include <QVector>

namespace qb {

// ---- Identification (INI section Identification) ---------------------------------------------
extern QString gEmail;     // ""
extern QString gGroup;     // ""
extern QString gInitials;  // "": in note stamps and the initials signature

// ---- Story, metadata and keywords -------------------------------------------------------------
extern QString gNotesName;               // "": caption of the notes root, before " [n]"
extern QStringList gStatusFormalNames;   // formal name of each item of lstStatus, from 0
extern QStringList gGenreFormalNames;    // formal name of each item of lstGenre, from 0
extern int gKeywordCount;                // 0: keywords in the tree

// ---- Photo text space per story type ------------------------------------------------------------
// Parallel lists; entry 0 exists and holds nothing. The n-th entry whose name is a story type's
// is that type's allowance, in characters, for the story's n-th photo.
extern QStringList gImageSizeStoryType;  // {""}
extern QVector<int> gImageSize;          // {0}

// Restores every variable of this header to its built-in default.
void ResetConfigStoryValues();

}  // namespace qb
