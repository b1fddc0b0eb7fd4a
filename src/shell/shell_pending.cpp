// The main window's layout and the menu handlers with logic of their own are not built yet:
// they do nothing for now.
#include "shell/main_window_layout.h"
#include "shell/menu_command_logic.h"
#include "shell/menu_commands.h"

namespace qb {

void ResizeMainWindow() {}
void ShowAboutWindow() {}

void mnuFileMRU_Click(int /*index*/) {}
void mnuFileExit_Click() {}

void mnuEditionMultipleClipboard_Click() {}
void mnuDisplayTeleprompter_Click() {}
void mnuDisplayParagraphs_Click() {}
void mnuDisplayLockMetadata_Click() {}

void mnuFormatToUpperCase_Click() {}
void mnuFormatToLowerCase_Click() {}
void mnuAutoTypography_Click() {}
void mnuSearchNextOccurrence_Click() {}

void mnuToolsSynonyms_Click() {}
void mnuToolsWordStatistics_Click() {}
void mnuNewsService_Click(int /*index*/) {}

void mnuPopupSynonyms_Click() {}
void mnuPopupAddNote_Click() {}
void mnuPopupNoteSorted_Click() {}
void mnuPopupImageOpen_Click() {}

}  // namespace qb
