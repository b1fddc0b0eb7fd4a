// The language tools not built yet: their commands do nothing for now.
#include "language/language_services.h"

namespace qb {

void ShowInsertCharactersWindow() {}
void ShowTeleprompterWindow() {}
void ShowQuestionsAnswersWindow() {}

}  // namespace qb
