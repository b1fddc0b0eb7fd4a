#include "core/config_story_values.h"

namespace qb {

QString gAuthor;
QString gEmail;
QString gGroup;
QString gInitials;
QString gNotesName;
QStringList gStatusFormalNames;
QStringList gGenreFormalNames;
bool gKeywordsVisible;
int gKeywordCount;
bool gTaxonomyVisible;
QStringList gImageSizeStoryType;
QVector<int> gImageSize;

void ResetConfigStoryValues() {
    gAuthor.clear();
    gEmail.clear();
    gGroup.clear();
    gInitials.clear();
    gNotesName.clear();
    gStatusFormalNames.clear();
    gGenreFormalNames.clear();
    gKeywordsVisible = false;
    gKeywordCount = 0;
    gTaxonomyVisible = false;
    gImageSizeStoryType = QStringList{QString()};
    gImageSize = QVector<int>{0};
}

namespace {
[[maybe_unused]] const bool kStartValuesApplied = (ResetConfigStoryValues(), true);
}  // namespace

}  // namespace qb
