#pragma once

#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>

#include "settings/tool_window_settings.h"

namespace qb {

// The workstation's preferences: the variables of section "Preferences" of Quillbox.ini and the
// few of sections "TipOfTheDay" and "FileMRU", with their built-in defaults. Colours are stored
// colour values (platform/colors/system_colors.h): a system colour keeps its negative number.
// gDirStories and gDirImages live in core/globals.h; ReadStartupPreferences fills them.

// ---- Section Preferences ------------------------------------------------------------------------
extern bool gLockMetadata;               // False: the metadata fields are locked
extern bool gKeepMetadata;               // False: a new story keeps the previous metadata
extern bool gMultipleClipboardVisible;   // True: the multiple-clipboard pane is shown
extern bool gUseXSLT;                    // True: saved stories name a style sheet
extern QString gXSLT;                    // "": that style sheet; only a file that exists
extern int gCheckSpellingType;           // 0: 0 word processor, 1 and 2 the outside checkers
extern int gCheckSpellingAlwaysSuggest;  // 1: integer flag, 1 or 0
extern int gCheckSpellingIgnoreUppercase;  // 0: integer flag, 1 or 0
extern bool gIPTCCaption;                // True
extern bool gIPTCCredit;                 // True
extern bool gIPTCByline;                 // False
extern bool gIPTCKeywords;               // True
extern bool gIPTCCollapseKeywords;       // True
extern bool gImagesTooltips;             // True
extern bool gStartAutoExport;            // True
extern bool gSendHelpBalloons;           // True
extern bool gRTFWithImages;              // True
extern bool gToolBarVisible;             // True
extern bool gButtonsVisible;             // False
extern bool gClassicButtons;             // False
extern bool gTabDisplayVisible;          // True
extern bool gStatusBarVisible;           // True
extern bool gStatusDate;                 // True
extern bool gStatusTime;                 // True
extern bool gTooMuchNotEnough;           // True
extern bool gStatusSelected;             // True
extern bool gBackupStories;              // False
extern bool gBackupAuto;                 // False
extern int gBackupAutoTime;              // 1: minutes between automatic backup saves
extern qint32 gClassificationColorGeneral;  // system colour 0x80000012 (button text)
extern qint32 gClassificationColorLocal;    // system colour 0x8000000D (highlight)
extern bool gHighlightInformations;      // True
extern qint32 gColorInformations;        // RGB(255, 255, 0)
extern bool gSimpleClickMargin;          // False
extern bool gClassificationTooltips;     // True
extern bool gTaxonomyTooltips;           // True
extern bool gBookmarksInitials;          // True
extern QString gBookmarksDate;           // "DD/MM/YYYY"
extern QString gBookmarksTime;           // "HH:MM:SS"
extern qint32 gBookmarksColor;           // RGB(255, 255, 0)
extern QString gBookmarksColorRed;       // gBookmarksColor split by SplitColorRGB: "255"
extern QString gBookmarksColorGreen;     // "255"
extern QString gBookmarksColorBlue;      // "0"
extern bool gFrenchQuotationMarks;       // False
extern bool gNonBreakingSpaces;          // True
extern bool gRemoveDuplicateSpaces;      // True
extern bool gUseAltGrForCaps;            // True
extern bool gSelectInter;                // True
extern qint32 gBackgroundColor;          // system colour 0x80000005 (window background)
extern qint32 gBackgroundColorTeleprompter;  // RGB(0, 0, 0)
extern qint32 gBackgroundColorLogs;      // RGB(0, 255, 0)
extern qint32 gBackgroundColorMargin;    // system colour 0x8000000F (button face, the window's own)
extern std::array<qint32, 3> gInterColor;  // RGB(0, 0, 255), RGB(255, 0, 0), RGB(0, 255, 0)
extern bool gTabInText;                  // False
extern int gMonthColumns;                // 1
extern int gMonthRows;                   // 1
extern bool gShowToday;                  // False
extern bool gShowWeekNumbers;            // False
extern int gDailyInterval;               // 1, or 7
extern bool gNewsTopMost;                // True
extern bool gNewsBookmark;               // True
extern bool gNewsAutoTypography;         // True
extern bool gTextMLTracking;             // False
extern bool gTextMLExport;               // False

// Fonts of the text areas: 0 to 6 the story parts, 7 the zoom view, 8 the teleprompter.
inline constexpr int kFontSlots = 9;
inline constexpr int kTeleprompterFontSlot = 8;
extern std::array<QString, kFontSlots> gFontName;  // "Times New Roman"
extern std::array<double, kFontSlots> gFontSize;   // 12; 30 for the teleprompter; fractions kept
extern std::array<bool, kFontSlots> gFontBold;     // False
extern std::array<bool, kFontSlots> gFontItalic;   // False

// ---- Sections TipOfTheDay and FileMRU --------------------------------------------------------------
extern bool gShowTipsAtStartup;  // True
extern int gLastTipOfTheDay;     // 0
extern bool gUseMRU;             // True

// Restores every variable of this header to its built-in default.
void ResetPreferences();

// ---- Start-up -----------------------------------------------------------------------------------------

// Section MainWindow: what the shell applies to the main window (twips). A missing value keeps
// the window's own; a missing splitter goes to a third (SizeBarV) or a sixth of the client width.
struct MainWindowPlacement {
    ToolWindowPlacement window;
    std::optional<int> sizeBarV;
    std::optional<int> sizeBarVText;
    std::optional<int> sizeBarVImage;
};
MainWindowPlacement ReadMainWindowPlacement();
void WriteMainWindowPlacement(const MainWindowPlacement& placement);  // at unload, every value set

// The font keys of a story part that are present in the file: they are applied to the part as
// well; a missing key leaves the part's font as designed.
struct PartFontKeys {
    std::optional<QString> name;
    std::optional<double> size;  // gFontSize of the part when the key is present
    bool bold = false;           // the key holds "1": the part is made bold
    bool italic = false;         // the key holds "1": the part is made italic
};

struct StartupPreferences {
    MainWindowPlacement mainWindow;
    std::array<PartFontKeys, 7> partFonts;
};

// Reads, in this order, sections MainWindow, Configuration (DirStories, DirImages), TipOfTheDay,
// Preferences and FileMRU (UseMRU) into the variables, and returns what the shell applies to the
// window. Rules beyond the plain reading of each key:
// - DirStories and DirImages start from the program folder when empty; a stored folder replaces
//   them when it exists, or when its existence cannot be tested.
// - XSLT: when empty and UseXSLT is on, gXSLTFolder + "Quillbox.xsl"; gXSLT keeps the path only
//   when that file exists.
// - gBookmarksColor is split into gBookmarksColorRed, …Green, …Blue.
// The shell still copies gBackupAutoTime into gBackupAutoCountdown and sets gFrenchQuoteOpen.
StartupPreferences ReadStartupPreferences();

// The recent story files, keys "File1" to "File4" of section FileMRU, most recent first.
std::array<std::optional<QString>, 4> ReadRecentFiles();

// ---- Writers ----------------------------------------------------------------------------------------

// What the preferences dialog's OK stores, from the variables, in its order: the keys of section
// Preferences but the colours and fonts, then UseMRU. An empty gXSLT deletes the key; without
// storeXSLT the key "XSLT" is left as the file holds it (a style sheet that was refused).
void WritePreferences(bool storeXSLT = true);

// The keys written at once by the controls that change them.
void WriteLockMetadata();             // gLockMetadata
void WriteMultipleClipboardVisible();  // gMultipleClipboardVisible
void WriteKeepMetadata();             // gKeepMetadata
void WriteUseAltGrForCaps();          // gUseAltGrForCaps
void WriteFontPreference(int slot);   // FontName, FontSize, FontBold, FontItalic of the slot
void WritePreferenceColor(const QString& key, qint32 colour);  // "BackgroundColor", "InterColor1", …
void WriteTipOfTheDay();              // gShowTipsAtStartup, gLastTipOfTheDay
void WriteDirStories();               // gDirStories, the folder the story dialogs remember
void WriteDirImages();                // gDirImages

}  // namespace qb
