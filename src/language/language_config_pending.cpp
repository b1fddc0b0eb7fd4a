#include "language/synonyms_services.h"

namespace qb {

void LoadSynonymsDictionaries() {}  // not built yet

}  // namespace qb
