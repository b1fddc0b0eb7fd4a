// The story metadata panel is not built yet: its commands do nothing for now.
#include "metadata/metadata_services.h"

namespace qb {

QString gAuthor;
bool gKeywordsVisible = false;
int gKeywordCount = 0;
bool gTaxonomyVisible = false;
bool gStatusVisible = false;
bool gGenreVisible = false;
QStringList gStatusFormalNames;
QStringList gGenreFormalNames;
bool gClassificationIsGeneral = true;
bool gNotesVisible = false;

void ShowPreferredPublications() {}
void ShowAllPublications() {}
void ShowSearchPublicationsWindow() {}

void AddKeyword() {}
void RemoveKeyword() {}
void mnuSearchTaxonomy_Click() {}

}  // namespace qb
