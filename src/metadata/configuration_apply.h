#pragma once

#include <QList>
#include <QString>

namespace qb {

class XmlNode;
struct PublicationsNode;

// What a configuration load does to the metadata panel, from the variables and tables the
// readers filled. Each does nothing while there is no main window.

// Captions, shown and hidden fields with their marks, mandatory marks, the identity values and the
// caption colours of the section and code fields (gMetadataFields).
void ApplyMetadataFieldsConfiguration();
// The keywords tree's root and shown categories (gKeywordsConfiguration); what is there stays.
void ApplyKeywordsConfiguration();
// The taxonomy tree, rebuilt (gTaxonomyConfiguration), and its tag.
void ApplyTaxonomyConfiguration();
// Adds the Topic children of parentElement below the taxonomy node keyed parentKey, and theirs
// below them.
void LoadTaxonomyTopics(const XmlNode& parentElement, const QString& parentKey);
// Fills treePublications with the publications, renewing the nodes it holds: the preferred view
// leaves out what is not preferred, the full view (showAll) shows everything.
void BuildPublicationsTree(const QList<PublicationsNode>& publications, bool showAll);
// The preferred view of gPublications, and the preferred and full display commands offered only
// when something was left out.
void ApplyPublicationsConfiguration();
void EmptyPublicationsTree();  // after a load that failed
void ApplyStoryTypesConfiguration();  // lstStoryTypes and its caption (gStoryTypesField, gStoryTypes)
void ApplyStatusConfiguration();      // lstStatus and its caption (gStatusChoices)
void ApplyGenreConfiguration();       // lstGenre and its caption (gGenreChoices)
void ApplySignatureConfiguration();   // the signature button's caption, the signature shown or hidden

}  // namespace qb
