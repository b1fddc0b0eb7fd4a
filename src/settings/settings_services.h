#pragma once

namespace qb {

// The preferences and setup windows, as the menus open them.
void ShowPreferencesWindow();          // frmPreferences, modal, at page gPreferencesPage
void ShowSelectConfigurationWindow();  // frmSelectConfiguration, modal
void ShowHelpWindow();                 // frmHelp, modal; a failure to open it is not reported
void ShowTipOfTheDayWindow();          // frmTipOfTheDay, modal

}  // namespace qb
