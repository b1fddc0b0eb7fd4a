#pragma once

#include <QString>

namespace qb {

// The folder of the spell check's dictionaries; empty means the system's.
extern QString gSpellDictionaryFolder;

inline constexpr int kSpellLanguageFrench = 1036;

// The folder the spell check reads its dictionaries from.
QString SpellDictionaryFolder();

// The configured user dictionary as a path: a relative one lies beside the program; empty when
// none is configured.
QString SpellUserDictionaryPath();

}  // namespace qb
