#pragma once

#include <QString>

namespace qb {

class XmlNode;

// The Keywords and Taxonomy sections, as the keywords tree treeKeywords and the taxonomy tree
// treeTaxonomy.
//
// Keywords: root "K" (picture 8, caption Name) with one node per shown category, key "K"<n> and
// tag <n> where n is CategoryIndex minus one (picture 9); a category is mandatory unless its
// Mandatory is "false", and its caption then ends in " [*]". The keywords tree also holds the
// keywords chosen for the open story, so a reload adds only what is not there yet.
//
// Taxonomy: root "T0" (picture 5, caption Name, " [*]" when mandatory) and one node per topic,
// keyed by its parent's key, "/" and its place among its siblings from 0 ("T0/0/1"), tagged with
// its FormalName; picture 6 for a topic with sub-topics, 7 for the others. Every node has a check
// box. The tree's own tag is "invisible" (no taxonomy), "mandatory" or "". Topics deeper than
// kTaxonomyDepthLimit levels are left out, and the status bar says so.

inline constexpr int kTaxonomyDepthLimit = 32;

extern bool gKeywordsVisible;  // False: at least one keyword category is shown
extern int gKeywordCount;      // 0: keywords in the tree, counted by the metadata summary
extern bool gTaxonomyVisible;  // False: the taxonomy is in use

// Adds the Topic children of parentElement below the taxonomy node keyed parentKey, and theirs
// below them.
void LoadTaxonomyTopics(const XmlNode& parentElement, const QString& parentKey);

void ResetKeywordSettings();

}  // namespace qb
