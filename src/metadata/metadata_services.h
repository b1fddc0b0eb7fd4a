#pragma once

#include <QString>

namespace qb {

// What the menus ask of the metadata panel and its trees.

// ---- Story type ---------------------------------------------------------------------------------
// Applies the story type selected in lstStoryTypes to the story (its parts, limits and image
// rules) when it differs from gStoryTypeIndex; -1 there makes any selection a fresh choice.
void ApplyStoryType();

// ---- Publications tree ----------------------------------------------------------------------
void ShowPreferredPublications();  // ticks mnuDisplayMetadataPreferred, reloads the tree
void ShowAllPublications();        // ticks mnuDisplayMetadataFull, reloads the tree
void ShowSearchPublicationsWindow();  // frmSearchPublications, modal

// ---- The panel as a whole ----------------------------------------------------------------------
void ApplyMetadataLock(bool& lock, bool& colour);  // locks the metadata fields; colours the trees
void UpdateMetadataSummary();  // the summary tooltip, the photo column and the length status

// ---- Keywords and taxonomy --------------------------------------------------------------------
void AddKeyword();
void RemoveKeyword();
void mnuSearchTaxonomy_Click();  // asks for a word, marks and opens the matching topics

}  // namespace qb
