#pragma once

namespace qb {

// What the menus ask of the metadata panel and its trees.

// ---- Publications tree ----------------------------------------------------------------------
void ShowPreferredPublications();  // ticks mnuDisplayMetadataPreferred, reloads the tree
void ShowAllPublications();        // ticks mnuDisplayMetadataFull, reloads the tree
void ShowSearchPublicationsWindow();  // frmSearchPublications, modal

// ---- Keywords and taxonomy --------------------------------------------------------------------
void AddKeyword();
void RemoveKeyword();
void mnuSearchTaxonomy_Click();  // asks for a word, selects and expands the matching topics

// ---- Story types ----------------------------------------------------------------------------------
// The click handler of lstStoryTypes: applies the selected type when it differs from gStoryTypeIndex.
void ApplyStoryType();

}  // namespace qb
