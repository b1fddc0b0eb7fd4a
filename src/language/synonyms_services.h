#pragma once

namespace qb {

// Loads the synonyms dictionary named by the configuration (gToolsSynonymsFile) for the synonyms
// tool. A missing file is reported, and the tool is then hidden and switched off.
void LoadSynonymsDictionaries();

}  // namespace qb
