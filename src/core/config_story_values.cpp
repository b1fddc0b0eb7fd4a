/*
 * Defines the story editor's configuration values and gives them their built-in defaults, both at
 * program start and on each ResetConfigStoryValues call.
 */
#include "core/config_story_values.h"

namespace qb {

QString gEmail;
QString gGroup;
QString gInitials;
QString gNotesName;
QStringList gStatusFormalNames;
QStringList gGenreFormalNames;
int gKeywordCount;
QStringList gImageSizeStoryType;
QVector<int> gImageSize;

void ResetConfigStoryValues() {
    gEmail.clear();
    gGroup.clear();
    gInitials.clear();
    gNotesName.clear();
    gStatusFormalNames.clear();
    gGenreFormalNames.clear();
    gKeywordCount = 0;
    gImageSizeStoryType = QStringList{QString()};
    gImageSize = QVector<int>{0};
}

namespace {
// Runs the reset during static initialization, after the definitions above are constructed.
[[maybe_unused]] const bool kStartValuesApplied = (ResetConfigStoryValues(), true);
}  // namespace

}  // namespace qb
