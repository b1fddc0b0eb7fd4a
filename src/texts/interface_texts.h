#pragma once

#include <QString>

#include <array>

namespace qb {

// Interface texts and messages from the configuration's Interface and Messages sections, each
// with its built-in default. ResetInterfaceTexts() restores the defaults.

extern QString gMsgNewStory;        // "New story": ends the main window's caption
extern bool gMetadataVisible;       // True: the metadata view is offered (Interface MetadataVisible)
extern bool gImagesVisible;         // True: the images view is offered (Interface ImagesVisible)
extern bool gToolsSynonymsVisible;  // False: the synonyms tool is on (ToolsSynonyms Visible)

// ---- Texts the shell uses whose full catalogue is still to come ----------------------------------
// Each holds its built-in default until the Interface and Messages readers fill it.
extern QString gMsgAskSave;                        // "Save current story"
extern QString gMsgEmptyStory;                     // "Empty story:"
extern QString gMsgInvalidDirectory;               // "Invalid directory"
extern QString gMsgWarningAdministrator;           // "Contact your system administrator"
extern QString gMsgConfigurationUpdated;           // "Configuration file updated"
extern QString gMsgConfigurationUpdatedNoDelete;   // "But impossible to delete configuration file on FTP server"
extern QString gMsgConfigurationUpdatedInvalid;    // "New configuration file invalid"
extern QString gMsgConfigurationUpdatedNotChanged; // "Configuration file not changed"
extern QString gTxtExportXSL;                      // "Export XSL transformation:"
extern QString gTxtTotalChars;                     // "Total chars"
extern QString gTxtToolsWaitingStories;            // "Waiting stories"
extern QString gTxtFormatAutoTypography;           // "": title of the typography question
extern QString gTxtFormatAutoTypographyConfirm;    // "": the typography question
extern bool gImagesVisible;                        // True: the images view is offered
extern std::array<QString, 4> gToolsInternetURLs;  // entries 0 to 2: ToolsInternet1 to 3

// Views, panes and preferences the configuration offers (all True by default).
extern bool gTextZoomVisible;                  // the zoom view (Interface TextZoomVisible)
extern bool gOtherFilesVisible;                // other attached files (Interface OtherFilesVisible)
extern bool gEditionMultipleClipboardVisible;  // the multiple clipboard (EditionMultipleClipboard Visible)
extern bool gPreferencesKeepMetadataVisible;   // the keep-metadata box (PreferencesKeepMetadata Visible)
extern bool gPreferencesDisplayTabBarVisible;  // the display tabs (PreferencesDisplayTabBar Visible)

// Texts of the story editor's counters, length status and undo ring.
extern QString gTxtTooMuchChars;      // "too much chars: ###": ### the characters too many
extern QString gTxtNotEnoughChars;    // "missing ### chars": ### the characters missing
extern QString gTxtNewsWordCount;     // "": before a part's word count
extern QString gTxtNewsAllWordCount;  // "": before the story's word count
extern QString gMsgImagesCopyfit;     // "Total number of chars for photos"
extern QString gMsgImageLabel;        // "Photo"
extern QString gMsgUndoNotPossible;   // "Undo not possible"
extern QString gMsgRedoNotPossible;   // "Redo not possible"

void ResetInterfaceTexts();

}  // namespace qb
