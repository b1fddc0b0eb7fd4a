// The language tools are not built yet: their commands do nothing for now.
#include "language/language_services.h"

namespace qb {

void RunSpellChecker() {}
void ShowWordStatisticsWindow() {}
void ShowSynonymsWindow() {}

}  // namespace qb
