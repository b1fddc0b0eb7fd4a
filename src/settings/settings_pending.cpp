// The preferences and setup dialogs are not built yet: their windows do not open for now.
#include "settings/settings_services.h"

namespace qb {

void ShowPreferencesWindow() {}
void ShowSelectConfigurationWindow() {}
void ShowHelpWindow() {}
void ShowTipOfTheDayWindow() {}

}  // namespace qb
