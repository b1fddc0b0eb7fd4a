/*
 * Binds every menu item of the main window to its click handler through one table of item names,
 * and holds the handlers that only pass a click on to a service of another part of the program.
 * ConnectMenuCommands walks MenuCommandTable, finds the actions carrying each name and connects
 * their triggered signal, giving each element of an item array its own index. Handlers make their
 * calls through Run, which either calls the service or, while a probe is set with SetCommandProbe,
 * reports the call's name and argument instead. The probe is one function-local object shared by
 * all of them. A few handlers also change globals or widgets directly, and those changes happen
 * whether or not a probe is set.
 */
#include "shell/menu_commands.h"

#include "attachments/attachments_services.h"
#include "core/globals.h"
#include "editor/editor_services.h"
#include "export/export_services.h"
#include "language/language_services.h"
#include "library/library_services.h"
#include "library/save_question.h"
#include "metadata/metadata_services.h"
#include "settings/settings_services.h"
#include "shell/display_controls.h"
#include "shell/frm_quillbox.h"
#include "shell/main_window_layout.h"
#include "shell/menu_command_logic.h"
#include "tracking/tracking_services.h"
#include "transmission/transmission_services.h"
#include "workflow/workflow_services.h"

#include <QAction>
#include <QTreeWidget>

namespace qb {
namespace {

// The probe lives in a function-local static, so it is built empty on first use, before any
// handler or SetCommandProbe can reach it, and every Run and SetCommandProbe share this one
// object.
CommandProbe& Probe() {
    static CommandProbe probe;
    return probe;
}

// Makes one named call of a handler, or shows it to the probe.
void Run(const char* call, void (*procedure)()) {
    // An empty probe tests false, so by default the procedure runs. Once a probe is set, the
    // procedure is not called at all; the probe gets the name with -1 as the argument, which marks
    // a call without one.
    if (Probe())
        Probe()(QString::fromLatin1(call), -1);
    else
        procedure();
}

// The same choice for a procedure taking an argument: the probe receives the argument itself. For
// example, ShowDisplayTab(kTabZoom) reports "SelectDisplayTab" with the value of kTabZoom.
void Run(const char* call, int argument, void (*procedure)(int)) {
    if (Probe())
        Probe()(QString::fromLatin1(call), argument);
    else
        procedure(argument);
}

void ShowDisplayTab(int tab) {
    Run("SelectDisplayTab", tab, SelectDisplayTab);
}

// ---- Rows of the command table ---------------------------------------------------------------

MenuCommand Handled(const char* item, void (*handler)()) {
    // The table stores every click as a function of the element index. A handler without an
    // argument is wrapped in a lambda that ignores the index, so each element of an array
    // connected this way would run the same call.
    return {QString::fromLatin1(item), [handler](int) { handler(); }};
}

MenuCommand Handled(const char* item, void (*handler)(int)) {
    // A handler taking an int is stored as it is and receives MenuItemIndex of the clicked action.
    return {QString::fromLatin1(item), handler};
}

// An item whose handler belongs to another part of the program: the call is named, like the
// calls of the handlers here.
MenuCommand HandledBy(const char* item, const char* handlerName, void (*handler)()) {
    // The names are kept as const char* pointers. In the table they are string literals, which
    // last for the whole program, so the lambda can still use them at any later click.
    return {QString::fromLatin1(item), [handlerName, handler](int) { Run(handlerName, handler); }};
}

MenuCommand HandledBy(const char* item, const char* handlerName, void (*handler)(int)) {
    // The same for item arrays: the clicked element's index reaches both the probe and the
    // handler.
    return {QString::fromLatin1(item),
            [handlerName, handler](int index) { Run(handlerName, index, handler); }};
}

// Qt ticks a checkable item before reporting the click; the handlers decide the marks themselves,
// so the mark is put back first.
void ConnectItem(QAction* item, const MenuCommand& command, int index) {
    // The lambda copies click and index, so it does not depend on the table row once connected.
    // The item is also the context object, so the connection ends when the action is destroyed.
    QObject::connect(item, &QAction::triggered, item, [item, click = command.click, index](bool checked) {
        // checked is the state Qt has already set, so setting !checked puts back the mark from
        // before the click. For example, a ticked item arrives with checked false and is ticked
        // again; its handler then decides the mark itself, as ToggleCheck does.
        if (item->isCheckable())
            item->setChecked(!checked);
        // The handler runs only after the mark is restored, so it reads the state the user saw
        // when clicking.
        click(index);
    });
}

}  // namespace

// ---- Command table ---------------------------------------------------------------------------

const std::vector<MenuCommand>& MenuCommandTable() {
    // Built on the first call only. Handled rows point at handlers in this file, which make their
    // own named calls. HandledBy rows send handlers defined elsewhere through Run under the given
    // name, so a probe sees those rows too. The rows for mnuFileMRU, mnuFormatInter,
    // mnuToolsApplication, mnuNewsService and mnuPopupInternet take the element index.
    static const std::vector<MenuCommand> table = {
        Handled("mnuFileNew", mnuFileNew_Click),
        Handled("mnuFileOpen", mnuFileOpen_Click),
        Handled("mnuFileMyStories", mnuFileMyStories_Click),
        Handled("mnuFileClose", mnuFileClose_Click),
        Handled("mnuFileSave", mnuFileSave_Click),
        Handled("mnuFileSaveAs", mnuFileSaveAs_Click),
        Handled("mnuFileSaveClose", mnuFileSaveClose_Click),
        HandledBy("mnuExportRTF", "mnuExportRTF_Click", mnuExportRTF_Click),
        HandledBy("mnuExportPDF", "mnuExportPDF_Click", mnuExportPDF_Click),
        HandledBy("mnuExportXSL", "mnuExportXSL_Click", mnuExportXSL_Click),
        Handled("mnuFilePrint", mnuFilePrint_Click),
        HandledBy("mnuFileExit", "mnuFileExit_Click", mnuFileExit_Click),
        HandledBy("mnuFileMRU", "mnuFileMRU_Click", mnuFileMRU_Click),

        Handled("mnuEditionUndo", mnuEditionUndo_Click),
        Handled("mnuEditionRedo", mnuEditionRedo_Click),
        Handled("mnuCut", mnuCut_Click),
        Handled("mnuCopy", mnuCopy_Click),
        Handled("mnuPaste", mnuPaste_Click),
        HandledBy("mnuEditionMultipleClipboard", "mnuEditionMultipleClipboard_Click",
                  mnuEditionMultipleClipboard_Click),

        Handled("mnuDisplayMetadata", mnuDisplayMetadata_Click),
        Handled("mnuDisplayStory", mnuDisplayStory_Click),
        Handled("mnuDisplayTextZoom", mnuDisplayTextZoom_Click),
        Handled("mnuDisplayImages", mnuDisplayImages_Click),
        HandledBy("mnuDisplayTeleprompter", "mnuDisplayTeleprompter_Click", mnuDisplayTeleprompter_Click),
        HandledBy("mnuDisplayParagraphs", "mnuDisplayParagraphs_Click", mnuDisplayParagraphs_Click),
        Handled("mnuDisplayLogs", mnuDisplayLogs_Click),
        HandledBy("mnuDisplayLockMetadata", "mnuDisplayLockMetadata_Click", mnuDisplayLockMetadata_Click),
        Handled("mnuDisplayMetadataPreferred", mnuDisplayMetadataPreferred_Click),
        Handled("mnuDisplayMetadataFull", mnuDisplayMetadataFull_Click),

        Handled("mnuInsertDate", mnuInsertDate_Click),
        Handled("mnuInsertTime", mnuInsertTime_Click),
        Handled("mnuInsertCharacters", mnuInsertCharacters_Click),
        Handled("mnuInsertNonBreakingSpace", mnuInsertNonBreakingSpace_Click),

        Handled("mnuFormatBold", mnuFormatBold_Click),
        Handled("mnuFormatItalic", mnuFormatItalic_Click),
        Handled("mnuFormatUnderline", mnuFormatUnderline_Click),
        Handled("mnuFormatSuperscript", mnuFormatSuperscript_Click),
        Handled("mnuFormatInter", mnuFormatInter_Click),
        HandledBy("mnuFormatToUpperCase", "mnuFormatToUpperCase_Click", mnuFormatToUpperCase_Click),
        HandledBy("mnuFormatToLowerCase", "mnuFormatToLowerCase_Click", mnuFormatToLowerCase_Click),
        Handled("mnuFormatQA", mnuFormatQA_Click),
        HandledBy("mnuAutoTypography", "mnuAutoTypography_Click", mnuAutoTypography_Click),

        Handled("mnuSearchText", mnuSearchText_Click),
        Handled("mnuReplaceText", mnuReplaceText_Click),
        HandledBy("mnuSearchNextOccurrence", "mnuSearchNextOccurrence_Click", mnuSearchNextOccurrence_Click),
        Handled("mnuSearchPublications", mnuSearchPublications_Click),
        HandledBy("mnuSearchTaxonomy", "mnuSearchTaxonomy_Click", mnuSearchTaxonomy_Click),
        Handled("mnuSearchStories", mnuSearchStories_Click),

        Handled("mnuToolsSpellChecker", mnuToolsSpellChecker_Click),
        HandledBy("mnuToolsSynonyms", "mnuToolsSynonyms_Click", mnuToolsSynonyms_Click),
        HandledBy("mnuToolsWordStatistics", "mnuToolsWordStatistics_Click", mnuToolsWordStatistics_Click),
        Handled("mnuToolsFTP", mnuToolsFTP_Click),
        Handled("mnuToolsSMTP", mnuToolsSMTP_Click),
        Handled("mnuToolsSendWorkflow", mnuToolsSendWorkflow_Click),
        Handled("mnuToolsReceiveWorkflow", mnuToolsReceiveWorkflow_Click),
        Handled("mnuToolsInterceptWorkflow", mnuToolsInterceptWorkflow_Click),
        Handled("mnuToolsCheckLogs", mnuToolsCheckLogs_Click),
        Handled("mnuToolsTracking", mnuToolsTracking_Click),
        HandledBy("mnuToolsApplication", "mnuToolsApplication_Click", mnuToolsApplication_Click),
        Handled("mnuConfiguration", mnuConfiguration_Click),
        Handled("mnuToolsPreferences", mnuToolsPreferences_Click),

        HandledBy("mnuNewsService", "mnuNewsService_Click", mnuNewsService_Click),

        Handled("mnuHelpHelp", mnuHelpHelp_Click),
        Handled("mnuTipOfTheDay", mnuTipOfTheDay_Click),
        Handled("mnuAbout", mnuAbout_Click),

        Handled("mnuPopupCut", mnuPopupCut_Click),
        Handled("mnuPopupCopy", mnuPopupCopy_Click),
        Handled("mnuPopupCopyToMultipleClipboard", mnuPopupCopyToMultipleClipboard_Click),
        Handled("mnuPopupPaste", mnuPopupPaste_Click),
        HandledBy("mnuPopupSynonyms", "mnuPopupSynonyms_Click", mnuPopupSynonyms_Click),
        HandledBy("mnuPopupAddNote", "mnuPopupAddNote_Click", mnuPopupAddNote_Click),
        HandledBy("mnuPopupInternet", "mnuPopupInternet_Click", mnuPopupInternet_Click),

        Handled("mnuPopupNoteAdd", mnuPopupNoteAdd_Click),
        Handled("mnuPopupNoteRemove", mnuPopupNoteRemove_Click),
        Handled("mnuPopupNoteModify", mnuPopupNoteModify_Click),
        HandledBy("mnuPopupNoteSorted", "mnuPopupNoteSorted_Click", mnuPopupNoteSorted_Click),

        Handled("mnuPopupImageAdd", mnuPopupImageAdd_Click),
        Handled("mnuPopupImageRemove", mnuPopupImageRemove_Click),
        Handled("mnuPopupImageModify", mnuPopupImageModify_Click),
        Handled("mnuPopupImageIPTC", mnuPopupImageIPTC_Click),
        HandledBy("mnuPopupImageOpen", "mnuPopupImageOpen_Click", mnuPopupImageOpen_Click),

        Handled("mnuPopupOtherFileAdd", mnuPopupOtherFileAdd_Click),
        Handled("mnuPopupOtherFileRemove", mnuPopupOtherFileRemove_Click),
        Handled("mnuPopupOtherFileModify", mnuPopupOtherFileModify_Click),

        Handled("mnuPopupKeywordAdd", mnuPopupKeywordAdd_Click),
        Handled("mnuPopupKeywordRemove", mnuPopupKeywordRemove_Click),
        Handled("mnuPopupKeywordModify", mnuPopupKeywordModify_Click),

        Handled("mnuResizeTrees", mnuResizeTrees_Click),
    };
    // Every caller gets a reference to the same static vector, so its rows and their clicks are
    // shared.
    return table;
}

void ConnectMenuCommands(frmQuillbox& window) {
    for (const MenuCommand& command : MenuCommandTable()) {
        // MenuItemsNamed gives every action carrying the row's name; an item array yields several,
        // each connected with its own element index.
        const QList<QAction*> items = MenuItemsNamed(window, command.item);
        // A table name with no action stops debug builds here. When assertions are compiled out,
        // the loop below simply finds nothing to connect for that row.
        Q_ASSERT(!items.isEmpty());
        // Each call connects again without looking at earlier connections, so this must run once
        // per window; a second call would make one click run its handler twice.
        for (QAction* item : items)
            ConnectItem(item, command, MenuItemIndex(item));
    }
}

void SetCommandProbe(CommandProbe probe) {
    // The probe is moved in. Setting an empty probe makes Run call the real procedures again.
    Probe() = std::move(probe);
}

// ---- File ------------------------------------------------------------------------------------

void mnuFileNew_Click() {
    // New runs the same CloseStory call as Close; the two items differ only in their rows of the
    // table.
    Run("CloseStory", CloseStory);
}

void mnuFileOpen_Click() {
    Run("OpenStoryFile", OpenStoryFile);
}

void mnuFileMyStories_Click() {
    Run("ShowMyStoriesWindow", ShowMyStoriesWindow);
}

void mnuFileClose_Click() {
    Run("CloseStory", CloseStory);
}

void mnuFileSave_Click() {
    Run("SaveStoryFile", SaveStoryFile);
}

void mnuFileSaveAs_Click() {
    Run("SaveStoryFileAs", SaveStoryFileAs);
}

// One save question for both steps: No to the save discards the story without a second
// question; a save that did not happen keeps it.
void mnuFileSaveClose_Click() {
    // The scope lasts until the handler returns, so both named calls run under it, and the close
    // starts only after the save has returned.
    SaveQuestionScope once;
    Run("SaveStoryFile", SaveStoryFile);
    Run("CloseStory", CloseStory);
}

void mnuFilePrint_Click() {
    Run("PrintStory", PrintStory);
}

// ---- Edition ---------------------------------------------------------------------------------

void mnuEditionUndo_Click() {
    Run("EditUndo", EditUndo);
}

void mnuEditionRedo_Click() {
    Run("EditRedo", EditRedo);
}

void mnuCut_Click() {
    Run("EditCut", EditCut);
}

void mnuCopy_Click() {
    Run("EditCopy", EditCopy);
}

void mnuPaste_Click() {
    Run("EditPaste", EditPaste);
}

// ---- Display ---------------------------------------------------------------------------------

void mnuDisplayMetadata_Click() {
    // The four view items go through one named call with the tab as its argument, so a probe sees
    // which tab was asked for.
    ShowDisplayTab(kTabInformations);
}

void mnuDisplayStory_Click() {
    ShowDisplayTab(kTabStory);
}

void mnuDisplayTextZoom_Click() {
    ShowDisplayTab(kTabZoom);
}

void mnuDisplayImages_Click() {
    ShowDisplayTab(kTabImages);
}

void mnuDisplayLogs_Click() {
    Run("ShowListLogsWindow", ShowListLogsWindow);
}

void mnuDisplayMetadataPreferred_Click() {
    Run("ShowPreferredPublications", ShowPreferredPublications);
}

void mnuDisplayMetadataFull_Click() {
    Run("ShowAllPublications", ShowAllPublications);
}

// ---- Insert ----------------------------------------------------------------------------------

void mnuInsertDate_Click() {
    Run("InsertCurrentDate", InsertCurrentDate);
}

void mnuInsertTime_Click() {
    Run("InsertCurrentTime", InsertCurrentTime);
}

void mnuInsertCharacters_Click() {
    Run("ShowInsertCharactersWindow", ShowInsertCharactersWindow);
}

void mnuInsertNonBreakingSpace_Click() {
    Run("InsertNonBreakingSpaceMarker", InsertNonBreakingSpaceMarker);
}

// ---- Format ----------------------------------------------------------------------------------

void mnuFormatBold_Click() {
    Run("ToggleBold", ToggleBold);
}

void mnuFormatItalic_Click() {
    Run("ToggleItalic", ToggleItalic);
}

void mnuFormatUnderline_Click() {
    Run("ToggleUnderline", ToggleUnderline);
}

void mnuFormatSuperscript_Click() {
    Run("ToggleSuperscript", ToggleSuperscript);
}

// The element's index is the inter-title level.
void mnuFormatInter_Click(int index) {
    // A lambda without captures converts to the function pointer that Run takes. It forwards the
    // index as the level, so the element with index 2 asks for level 2.
    Run("ToggleInterTitle", index, [](int level) { ToggleInterTitle(level); });
}

void mnuFormatQA_Click() {
    Run("ApplyQuestionsAnswersLayout", ApplyQuestionsAnswersLayout);
}

// ---- Search ----------------------------------------------------------------------------------

// The search window opens at its search tab (0) or its replace tab (1).
void mnuSearchText_Click() {
    // Search and Replace report the same name to a probe and differ only in the mode argument.
    Run("ShowSearchDialog", 0, [](int mode) { ShowSearchDialog(mode); });
}

void mnuReplaceText_Click() {
    Run("ShowSearchDialog", 1, [](int mode) { ShowSearchDialog(mode); });
}

void mnuSearchPublications_Click() {
    Run("ShowSearchPublicationsWindow", ShowSearchPublicationsWindow);
}

void mnuSearchStories_Click() {
    Run("ShowSearchStoriesWindow", ShowSearchStoriesWindow);
}

// ---- Tools -----------------------------------------------------------------------------------

void mnuToolsSpellChecker_Click() {
    Run("RunSpellChecker", RunSpellChecker);
}

void mnuToolsFTP_Click() {
    Run("ShowFTPWindow", ShowFTPWindow);
}

void mnuToolsSMTP_Click() {
    Run("ShowSMTPWindow", ShowSMTPWindow);
}

void mnuToolsSendWorkflow_Click() {
    Run("ShowWorkflowWindow", ShowWorkflowWindow);
}

void mnuToolsReceiveWorkflow_Click() {
    Run("ShowReceiveWindow", ShowReceiveWindow);
}

void mnuToolsInterceptWorkflow_Click() {
    Run("ShowInterceptWindow", ShowInterceptWindow);
}

void mnuToolsCheckLogs_Click() {
    Run("ShowCheckLogsWindow", ShowCheckLogsWindow);
}

void mnuToolsTracking_Click() {
    Run("ShowTrackingWindow", ShowTrackingWindow);
}

void mnuConfiguration_Click() {
    Run("ShowSelectConfigurationWindow", ShowSelectConfigurationWindow);
}

// From the menu the preferences always open at their first page.
void mnuToolsPreferences_Click() {
    // The page is set before Run, so it is 1 even while a probe stands in for opening the window.
    gPreferencesPage = 1;
    Run("ShowPreferencesWindow", ShowPreferencesWindow);
}

// ---- Help ------------------------------------------------------------------------------------

void mnuHelpHelp_Click() {
    Run("ShowHelpWindow", ShowHelpWindow);
}

void mnuTipOfTheDay_Click() {
    Run("ShowTipOfTheDayWindow", ShowTipOfTheDayWindow);
}

void mnuAbout_Click() {
    Run("ShowAboutWindow", ShowAboutWindow);
}

// ---- Context menu of the story parts ---------------------------------------------------------

void mnuPopupCut_Click() {
    Run("EditCut", EditCut);
}

void mnuPopupCopy_Click() {
    Run("EditCopy", EditCopy);
}

void mnuPopupPaste_Click() {
    Run("EditPaste", EditPaste);
}

// The selection becomes a new entry, then the tree shows it.
void mnuPopupCopyToMultipleClipboard_Click() {
    // The flag is a fresh false for each click. A probe sees this step as
    // "CopyToMultipleClipboard" with argument 0.
    Run("CopyToMultipleClipboard", 0, [](int) {
        bool flag = false;
        CopyToMultipleClipboard(flag);
    });
    // The reload comes second, so the tree is built only once the copy step has returned.
    Run("LoadMultipleClipboard", LoadMultipleClipboard);
}

// ---- Context menu of the notes and multiple-clipboard trees ----------------------------------
// gEditingNote tells which tree the menu serves: the notes (True) or the multiple clipboard.

void mnuPopupNoteAdd_Click() {
    if (gEditingNote) {
        // gNoteText is cleared first, also while a probe intercepts the call, so AddNoteNode is
        // always reached with an empty text.
        gNoteText.clear();
        Run("AddNoteNode", AddNoteNode);
    } else {
        Run("ShowNoteWindow", ShowNoteWindow);
    }
}

void mnuPopupNoteRemove_Click() {
    // Remove follows the same flag. Modify below always runs ModifyNote, whichever tree the menu
    // serves.
    if (gEditingNote)
        Run("RemoveNote", RemoveNote);
    else
        Run("RemoveMultipleClipboardEntry", RemoveMultipleClipboardEntry);
}

void mnuPopupNoteModify_Click() {
    Run("ModifyNote", ModifyNote);
}

// ---- Context menus of the images and other files ---------------------------------------------
// An empty path makes the Add commands ask for the file.

void mnuPopupImageAdd_Click() {
    // path is a new local on each click, so no earlier choice is passed on. A probe sees only
    // "AddImage" with -1.
    Run("AddImage", [] {
        QString path;
        AddImage(path);
    });
}

void mnuPopupImageRemove_Click() {
    Run("RemoveImage", RemoveImage);
}

void mnuPopupImageModify_Click() {
    Run("ModifyImage", ModifyImage);
}

void mnuPopupImageIPTC_Click() {
    // The IPTC item calls the cmdIPTCImage_Click handler, and a probe reports that handler's name
    // rather than a service call.
    Run("cmdIPTCImage_Click", cmdIPTCImage_Click);
}

void mnuPopupOtherFileAdd_Click() {
    Run("AddOtherFile", [] {
        QString path;
        AddOtherFile(path);
    });
}

void mnuPopupOtherFileRemove_Click() {
    Run("RemoveOtherFile", RemoveOtherFile);
}

void mnuPopupOtherFileModify_Click() {
    Run("ModifyOtherFile", ModifyOtherFile);
}

// ---- Context menus of the trees --------------------------------------------------------------

void mnuPopupKeywordAdd_Click() {
    Run("AddKeyword", AddKeyword);
}

void mnuPopupKeywordRemove_Click() {
    Run("RemoveKeyword", RemoveKeyword);
}

// Renaming a keyword is editing its node's label in place; the tree checks the new text when
// the edit ends. From now on a click on the selected node edits its label as well.
void mnuPopupKeywordModify_Click() {
    // This handler does not go through Run: a probe sees nothing of it, and the tree really enters
    // editing.
    QTreeWidget* tree = MainWindow().treeKeywords;
    // The triggers change before the current node is checked, so they stay switched on even when
    // no node is selected and nothing is edited now.
    tree->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    QTreeWidgetItem* node = tree->currentItem();
    if (!node)
        return;
    // Only this node gains the editable flag, and it keeps it, which is what lets later clicks on
    // it edit the label.
    node->setFlags(node->flags() | Qt::ItemIsEditable);
    // editItem opens the editor at once on the first column.
    tree->editItem(node);
}

// The splitters beside the trees are spread evenly again.
void mnuResizeTrees_Click() {
    // Both flags are set before the layout runs, and they stay set even while a probe replaces
    // ResizeMainWindow. They match the autoSizeBarH and autoSizeBar2H fields of
    // MainWindowSettings.
    gAutoSizeBarH = true;
    gAutoSizeBar2H = true;
    Run("ResizeMainWindow", ResizeMainWindow);
}

}  // namespace qb
