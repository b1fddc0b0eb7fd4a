// The story metadata panel is not built yet: its commands do nothing for now.
#include "metadata/metadata_services.h"

namespace qb {

void ApplyStoryType() {}

void ShowPreferredPublications() {}
void ShowAllPublications() {}
void ShowSearchPublicationsWindow() {}

void AddKeyword() {}
void RemoveKeyword() {}
void mnuSearchTaxonomy_Click() {}

}  // namespace qb
