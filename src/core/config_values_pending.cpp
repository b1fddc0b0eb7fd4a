// The configuration values the story editor reads, until the readers of their sections are built
// and hold them: the user's identity, the notes' name, the formal names of the statuses and
// genres, the keyword and taxonomy switches and the photos' text space per story type.
#include "core/config_forms.h"
#include "core/config_keywords.h"
#include "core/config_metadata_fields.h"
#include "core/config_statuses.h"
#include "core/config_story_sections.h"

namespace qb {

QString gAuthor;
QString gEmail;
QString gGroup;
QString gInitials;
QString gNotesName;
QStringList gStatusFormalNames;
QStringList gGenreFormalNames;
bool gKeywordsVisible = false;
int gKeywordCount = 0;
bool gTaxonomyVisible = false;
QStringList gImageSizeStoryType{QString()};
QList<int> gImageSize{0};

}  // namespace qb
