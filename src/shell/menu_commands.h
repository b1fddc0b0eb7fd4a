#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace qb {

class frmQuillbox;

// ---- Command table ----------------------------------------------------------------------------

// What clicking a menu item runs: the item's handler. For an item array the handler receives the
// element's index; a single item's handler ignores it.
struct MenuCommand {
    QString item;                      // the item's name, or the item array's
    std::function<void(int index)> click;
};

// Every menu item with its handler, in the order of the menu tree.
const std::vector<MenuCommand>& MenuCommandTable();

// Connects each item of the window's menus to its handler.
void ConnectMenuCommands(frmQuillbox& window);

// ---- Watching the commands --------------------------------------------------------------------

// The handlers reach the rest of the program through named calls (a procedure, a window to open,
// a handler with logic of its own). While a probe is set, it receives each such call, by name
// with its argument (-1 for none), in place of the call; variables a handler sets on the way are
// still set. An empty probe lets the calls run again.
using CommandProbe = std::function<void(const QString& call, int argument)>;
void SetCommandProbe(CommandProbe probe);

// ---- Handlers ---------------------------------------------------------------------------------
// The handlers that forward to other parts of the program. Those with logic of their own are in
// menu_command_logic.h; the export commands and the taxonomy search are handlers of their own
// subsystems.

void mnuFileNew_Click();
void mnuFileOpen_Click();
void mnuFileMyStories_Click();
void mnuFileClose_Click();
void mnuFileSave_Click();
void mnuFileSaveAs_Click();
void mnuFileSaveClose_Click();
void mnuFilePrint_Click();

void mnuEditionUndo_Click();
void mnuEditionRedo_Click();
void mnuCut_Click();
void mnuCopy_Click();
void mnuPaste_Click();

void mnuDisplayMetadata_Click();
void mnuDisplayStory_Click();
void mnuDisplayTextZoom_Click();
void mnuDisplayImages_Click();
void mnuDisplayLogs_Click();
void mnuDisplayMetadataPreferred_Click();
void mnuDisplayMetadataFull_Click();

void mnuInsertDate_Click();
void mnuInsertTime_Click();
void mnuInsertCharacters_Click();
void mnuInsertNonBreakingSpace_Click();

void mnuFormatBold_Click();
void mnuFormatItalic_Click();
void mnuFormatUnderline_Click();
void mnuFormatSuperscript_Click();
void mnuFormatInter_Click(int index);
void mnuFormatQA_Click();

void mnuSearchText_Click();
void mnuReplaceText_Click();
void mnuSearchPublications_Click();
void mnuSearchStories_Click();

void mnuToolsSpellChecker_Click();
void mnuToolsFTP_Click();
void mnuToolsSMTP_Click();
void mnuToolsSendWorkflow_Click();
void mnuToolsReceiveWorkflow_Click();
void mnuToolsInterceptWorkflow_Click();
void mnuToolsCheckLogs_Click();
void mnuToolsTracking_Click();
void mnuConfiguration_Click();
void mnuToolsPreferences_Click();

void mnuHelpHelp_Click();
void mnuTipOfTheDay_Click();
void mnuAbout_Click();

void mnuPopupCut_Click();
void mnuPopupCopy_Click();
void mnuPopupPaste_Click();
void mnuPopupCopyToMultipleClipboard_Click();
void mnuPopupNoteAdd_Click();
void mnuPopupNoteRemove_Click();
void mnuPopupNoteModify_Click();
void mnuPopupImageAdd_Click();
void mnuPopupImageRemove_Click();
void mnuPopupImageModify_Click();
void mnuPopupImageIPTC_Click();
void mnuPopupOtherFileAdd_Click();
void mnuPopupOtherFileRemove_Click();
void mnuPopupOtherFileModify_Click();
void mnuPopupKeywordAdd_Click();
void mnuPopupKeywordRemove_Click();
void mnuPopupKeywordModify_Click();
void mnuResizeTrees_Click();

// ---- Waiting for their areas --------------------------------------------------------------------
void ShowAboutWindow();          // frmAbout, modal

}  // namespace qb
