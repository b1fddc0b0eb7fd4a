#pragma once

#include <QList>
#include <QString>

namespace qb {

class XmlNode;

// The Keywords and Taxonomy sections, as gKeywordsConfiguration and gTaxonomyConfiguration, which
// the metadata panel shows as the keywords tree treeKeywords and the taxonomy tree treeTaxonomy.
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

// A shown keyword category: n is its CategoryIndex minus one.
struct KeywordCategoryEntry {
    int n = 0;
    QString name;
    bool mandatory = true;  // Mandatory other than "false"
};
struct KeywordsEntries {
    QString rootName;  // "": no root is added (an earlier load's root stays)
    QList<KeywordCategoryEntry> categories;
};
extern KeywordsEntries gKeywordsConfiguration;

// A topic with its sub-topics; a topic at the depth limit keeps hasSubTopics without them.
struct ConfiguredTopic {
    QString caption;
    QString formalName;
    bool hasSubTopics = false;
    QList<ConfiguredTopic> subTopics;
};
struct TaxonomyEntries {
    bool mandatory = false;  // Mandatory "true"
    QString name;            // "": no tree
    QList<ConfiguredTopic> topics;
};
extern TaxonomyEntries gTaxonomyConfiguration;  // empty while gTaxonomyVisible is False

// The Topic children of parentElement, at that depth (1 for the taxonomy's own), and theirs below
// them. When topics had to be left out for their depth, the status bar says so.
QList<ConfiguredTopic> ReadTaxonomyTopics(const XmlNode& parentElement, int depth);

void ResetKeywordSettings();

}  // namespace qb
