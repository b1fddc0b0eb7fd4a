#pragma once

#include <array>

#include "platform/widgets/control_registry.h"

class QAction;
class QMenu;

namespace qb {

// The main window's menu bar, its two submenus and its six context menus, every item under its
// own name. A menu's caption, visibility and enabled state are those of its menuAction(); an
// item's tag is its data(). The elements of an item array share the array's name and are told
// apart by their index (MenuItemIndex). A click never ticks an item by itself: the handlers set
// the check marks.
struct MenuControls {
    // ---- File ------------------------------------------------------------------------------
    QMenu* mnuFile = nullptr;
    QAction* mnuFileNew = nullptr;
    QAction* mnuFileOpen = nullptr;
    QAction* mnuFileMyStories = nullptr;
    QAction* mnuFileClose = nullptr;
    QAction* mnuFileSave = nullptr;
    QAction* mnuFileSaveAs = nullptr;
    QAction* mnuFileSaveClose = nullptr;
    QAction* mnuExportSep1 = nullptr;
    QMenu* mnuExport = nullptr;
    QAction* mnuExportRTF = nullptr;
    QAction* mnuExportPDF = nullptr;
    QAction* mnuExportSep2 = nullptr;
    std::array<QAction*, 5> mnuExportXSL{};  // one per style sheet of XSLT/, hidden until given one
    QAction* mnuFilePrint = nullptr;
    QAction* mnuFileSep2 = nullptr;
    QAction* mnuFileExit = nullptr;
    QAction* mnuSepMRU = nullptr;
    std::array<QAction*, 5> mnuFileMRU{};  // recent files 1 to 4; element 0 does not exist (null)

    // ---- Edition ---------------------------------------------------------------------------
    QMenu* mnuEdition = nullptr;
    QAction* mnuEditionUndo = nullptr;
    QAction* mnuEditionRedo = nullptr;
    QAction* mnuEditionSep1 = nullptr;
    QAction* mnuCut = nullptr;
    QAction* mnuCopy = nullptr;
    QAction* mnuPaste = nullptr;
    QAction* mnuEditionMultipleClipboard = nullptr;

    // ---- Display ---------------------------------------------------------------------------
    QMenu* mnuDisplay = nullptr;
    QAction* mnuDisplayMetadata = nullptr;
    QAction* mnuDisplayStory = nullptr;
    QAction* mnuDisplayTextZoom = nullptr;
    QAction* mnuDisplayImages = nullptr;
    QAction* mnuDisplayTeleprompter = nullptr;
    QAction* mnuDisplayParagraphs = nullptr;
    QAction* mnuDisplaySep1 = nullptr;
    QAction* mnuDisplayLogs = nullptr;
    QAction* mnuDisplayLockMetadata = nullptr;
    QAction* mnuDisplaySep2 = nullptr;
    QAction* mnuDisplayMetadataPreferred = nullptr;
    QAction* mnuDisplayMetadataFull = nullptr;

    // ---- Insert ----------------------------------------------------------------------------
    QMenu* mnuInsert = nullptr;
    QAction* mnuInsertDate = nullptr;
    QAction* mnuInsertTime = nullptr;
    QAction* mnuInsertCharacters = nullptr;
    QAction* mnuInsertNonBreakingSpace = nullptr;

    // ---- Format ----------------------------------------------------------------------------
    QMenu* mnuFormat = nullptr;
    QAction* mnuFormatBold = nullptr;
    QAction* mnuFormatItalic = nullptr;
    QAction* mnuFormatUnderline = nullptr;
    QAction* mnuFormatSuperscript = nullptr;
    QAction* mnuFormatSep1 = nullptr;
    std::array<QAction*, 3> mnuFormatInter{};  // inter-title levels 0 to 2
    QAction* mnuFormatSep2 = nullptr;
    QAction* mnuFormatToUpperCase = nullptr;
    QAction* mnuFormatToLowerCase = nullptr;
    QAction* mnuFormatSep3 = nullptr;
    QAction* mnuFormatQA = nullptr;
    QAction* mnuAutoTypography = nullptr;

    // ---- Search ----------------------------------------------------------------------------
    QMenu* mnuSearch = nullptr;
    QAction* mnuSearchText = nullptr;
    QAction* mnuReplaceText = nullptr;
    QAction* mnuSearchNextOccurrence = nullptr;
    QAction* mnuSearchSep1 = nullptr;
    QAction* mnuSearchPublications = nullptr;
    QAction* mnuSearchTaxonomy = nullptr;
    QAction* mnuSearchStories = nullptr;

    // ---- Tools -----------------------------------------------------------------------------
    QMenu* mnuTools = nullptr;
    QAction* mnuToolsSpellChecker = nullptr;
    QAction* mnuToolsSynonyms = nullptr;
    QAction* mnuToolsWordStatistics = nullptr;
    QAction* mnuToolsSep1 = nullptr;
    QAction* mnuToolsFTP = nullptr;
    QAction* mnuToolsSMTP = nullptr;
    QAction* mnuToolsSendWorkflow = nullptr;
    QAction* mnuToolsReceiveWorkflow = nullptr;
    QAction* mnuToolsInterceptWorkflow = nullptr;
    QAction* mnuToolsSep2 = nullptr;
    QAction* mnuToolsCheckLogs = nullptr;
    QAction* mnuToolsTracking = nullptr;
    QAction* mnuToolsApplicationsSep = nullptr;
    QMenu* mnuToolsApplications = nullptr;
    std::array<QAction*, 5> mnuToolsApplication{};  // outside programs; tag = command line
    QAction* mnuToolsPreferencesSep = nullptr;
    QAction* mnuConfiguration = nullptr;
    QAction* mnuToolsPreferences = nullptr;

    // ---- News Services ---------------------------------------------------------------------
    QMenu* mnuNewsServices = nullptr;
    std::array<QAction*, 5> mnuNewsService{};  // tag = repository folder, optionally "|" archives folder

    // ---- Help ------------------------------------------------------------------------------
    QMenu* mnuHelp = nullptr;
    QAction* mnuHelpHelp = nullptr;
    QAction* mnuTipOfTheDay = nullptr;
    QAction* mnuHelpSep2 = nullptr;
    QAction* mnuAbout = nullptr;

    // ---- Context menu of the story parts ---------------------------------------------------
    QMenu* mnuPopup = nullptr;
    QAction* mnuPopupCut = nullptr;
    QAction* mnuPopupCopy = nullptr;
    QAction* mnuPopupCopyToMultipleClipboard = nullptr;
    QAction* mnuPopupPaste = nullptr;
    QAction* mnuPopupSepAddNote = nullptr;
    QAction* mnuPopupSynonyms = nullptr;
    QAction* mnuPopupAddNote = nullptr;
    QAction* mnuPopupSepInternet = nullptr;
    std::array<QAction*, 3> mnuPopupInternet{};
    // ---- Context menu of the notes and multiple-clipboard trees ----------------------------
    QMenu* mnuPopupNote = nullptr;
    QAction* mnuPopupNoteAdd = nullptr;
    QAction* mnuPopupNoteRemove = nullptr;
    QAction* mnuPopupNoteModify = nullptr;
    QAction* mnuPopupNoteSorted = nullptr;

    // ---- Context menu of the image preview and the images tree -----------------------------
    QMenu* mnuPopupImage = nullptr;
    QAction* mnuPopupImageAdd = nullptr;
    QAction* mnuPopupImageRemove = nullptr;
    QAction* mnuPopupImageModify = nullptr;
    QAction* mnuPopupImageSep1 = nullptr;
    QAction* mnuPopupImageIPTC = nullptr;
    QAction* mnuPopupImageOpen = nullptr;

    // ---- Context menu of the other-files tree ----------------------------------------------
    QMenu* mnuPopupOtherFile = nullptr;
    QAction* mnuPopupOtherFileAdd = nullptr;
    QAction* mnuPopupOtherFileRemove = nullptr;
    QAction* mnuPopupOtherFileModify = nullptr;

    // ---- Context menu of the keywords tree -------------------------------------------------
    QMenu* mnuPopupKeyword = nullptr;
    QAction* mnuPopupKeywordAdd = nullptr;
    QAction* mnuPopupKeywordRemove = nullptr;
    QAction* mnuPopupKeywordModify = nullptr;

    // ---- Context menu of the keywords, publications and taxonomy trees ---------------------
    QMenu* mnuPopupResizeTrees = nullptr;
    QAction* mnuResizeTrees = nullptr;
};

// The menus, as the main window registered them.
inline MenuControls& MenusUi() {
    return ControlRegistry<MenuControls>::Get();
}

}  // namespace qb
