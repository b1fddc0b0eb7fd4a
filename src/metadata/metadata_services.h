#pragma once

#include <QString>
#include <QStringList>

namespace qb {

// ---- Metadata settings the story file writer reads (filled by the configuration loader) -------
extern QString gAuthor;               // "": the user's name, the LastSaveAuthor of saved stories
extern bool gKeywordsVisible;          // False: at least one keyword category is in use
extern int gKeywordCount;              // 0: the story's keywords, counted by the metadata summary
extern bool gTaxonomyVisible;          // False: the taxonomy tree is in use
extern bool gStatusVisible;            // False: the status field is in use
extern bool gGenreVisible;             // False: the genre field is in use
extern QStringList gStatusFormalNames;  // formal names beside the items of lstStatus
extern QStringList gGenreFormalNames;   // formal names beside the items of lstGenre
extern bool gClassificationIsGeneral;  // True: the story's classification is general, not local
extern bool gNotesVisible;             // False: notes are in use and stored with the story

// What the menus ask of the metadata panel and its trees.

// ---- Publications tree ----------------------------------------------------------------------
void ShowPreferredPublications();  // ticks mnuDisplayMetadataPreferred, reloads the tree
void ShowAllPublications();        // ticks mnuDisplayMetadataFull, reloads the tree
void ShowSearchPublicationsWindow();  // frmSearchPublications, modal

// ---- Keywords and taxonomy --------------------------------------------------------------------
void AddKeyword();
void RemoveKeyword();
void mnuSearchTaxonomy_Click();  // asks for a word, selects and expands the matching topics

}  // namespace qb
