#pragma once

class QTreeWidgetItem;

namespace qb {

struct MetadataControls;

// The taxonomy tree: the ticked topics are the story's. A click rebuilds lstTaxonomy (label and
// code, in tree order) and the bold marks from the ticks; the top node, and any topic whose
// label equals it, cannot stay ticked.
void treeTaxonomy_Click();
void treeTaxonomy_MouseDown(int button);
void treeTaxonomy_MouseMove(QTreeWidgetItem* node);

void ConnectTaxonomyTree(MetadataControls& metadata);

}  // namespace qb
