// The setup dialogs not built yet: their windows do not open for now.
#include "settings/settings_services.h"

namespace qb {

void ShowSelectConfigurationWindow() {}
void ShowHelpWindow() {}
void ShowTipOfTheDayWindow() {}

}  // namespace qb
