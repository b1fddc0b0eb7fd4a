#pragma once

#include <QString>
#include <QStringList>

#include <array>

#include "texts/message_texts.h"

#include "core/config_forms.h"

namespace qb {

// The interface texts and switches of the configuration's Interface section, one variable per
// key, read by every window. Each holds what a silent configuration gives until the first load;
// ParseInterface sets them again at every load.

// gTxt<Key> for every key whose text the program keeps (interface_catalogue.inc).
#define QB_TEXT(Key, Default, Captions, Copies) extern QString gTxt##Key;
#define QB_TEXT_KEEP(Key, Captions) extern QString gTxt##Key;
#define QB_TEXT_PRESET(Key, Default) extern QString gTxt##Key;
#include "texts/interface_catalogue.inc"

// ---- Switches of the Interface element (on unless "false") --------------------------------------
extern bool mMultipleInstances;  // several copies of the program may run (MultipleInstances)
extern bool gMetadataVisible;    // the metadata view is offered (MetadataVisible)
extern bool gTextZoomVisible;    // the text-zoom view is offered (TextZoomVisible)
// gImagesVisible (core/config_forms.h): the images view is offered (ImagesVisible)
extern bool gOtherFilesVisible;  // other attached files are part of the interface (OtherFilesVisible)

// ---- Edition and Display ------------------------------------------------------------------------
extern bool gEditionMultipleClipboardVisible;           // True unless EditionMultipleClipboard Visible="false"
extern QString gEditionMultipleClipboardFile;           // File: where the clipboard entries are kept; ""
extern QString gTxtEditionMultipleClipboardToolTipText;  // ToolTipText: "Drag and drop to and from multiple clipboard."
extern QString gDisplayImagesManagingImagesTool;        // ManagingImagesTool: command line of the image tool; ""
extern bool gDisplayLogsVisible;                        // the story history feature (DisplayLogs Visible)

// ---- Insert and Format --------------------------------------------------------------------------
// The special-character sets, in document order: their names and their characters, one entry per
// InsertSetOfCharacters; empty until a configuration gives some, kept when a later one gives none.
extern QStringList gCharacterSetNames;
extern QStringList gCharacterSets;
extern QString gTxtFormatAutoTypographyShort;  // FormatAutoTypography Short, else its text

// ---- Tools --------------------------------------------------------------------------------------
extern bool gToolsSynonymsVisible;        // the synonyms tool is on (ToolsSynonyms Visible="true")
extern QString gToolsSynonymsFile;        // ToolsSynonyms File: "Synonyms.txt"
extern QString gTxtToolsSynonymsWord;     // ToolsSynonyms Word, kept when a later one is empty
extern QString gTxtToolsSynonymsSynonyms;  // ToolsSynonyms Synonyms, kept likewise
// The Internet links of the story parts' popup menu: entries 0 to 2 from ToolsInternet1 to 3;
// entry 3 is never filled. "###" in a caption stands for the selected text.
inline constexpr int kInternetLinkCount = 4;
extern std::array<QString, kInternetLinkCount> gToolsInternetCaptions;
extern std::array<QString, kInternetLinkCount> gToolsInternetURLs;
extern std::array<bool, kInternetLinkCount> gToolsInternetVisible;
extern QString gToolsWordStatisticsEmptyWordsListFile;  // ToolsWordStatisticsEmptyWordsList File

// ---- Attachments and counters (off unless "true", or on unless "false") -------------------------
extern bool gImageCaptionMandatory;       // ImageCaption Mandatory="true"
extern bool gImageCreditMandatory;        // ImageCredit Mandatory="true"
extern bool gImageCreditAuthorByDefault;  // ImageCredit AuthorByDefault="true"
extern bool gSelectedCharsVisible;        // SelectedChars Visible, on unless "false"
extern bool gSelectedWordsVisible;        // SelectedWords Visible, on unless "false"

// ---- Help ---------------------------------------------------------------------------------------
extern QString gTxtTipOfTheDay;  // TipOfTheDay, else the caption of mnuTipOfTheDay ("Tip of the Day")

// ---- IPTC, preferences, tracking ----------------------------------------------------------------
extern bool gIPTCKeywordsMandatory;         // IPTCKeywords Mandatory="true"
extern bool gIPTCCreditMandatory;           // IPTCCredit Mandatory="true"
extern bool gIPTCCaptionAbstractMandatory;  // IPTCCaptionAbstract Mandatory="true"
extern bool gPreferencesKeepMetadataVisible;   // PreferencesKeepMetadata Visible, on unless "false"
extern bool gPreferencesDisplayTabBarVisible;  // PreferencesDisplayTabBar Visible, on unless "false"
inline constexpr int kInterColorCount = 3;
extern std::array<QString, kInterColorCount> gTxtPreferencesInterColor;  // PreferencesInterColor1 to 3
extern QString gPreferencesSpellCheckerCordialLink;      // PreferencesSpellCheckerCordial Link
extern QString gPreferencesSpellCheckerCordialUserDict;  // UserDict
extern QString gPreferencesSpellCheckerCordialTitle;     // Title
extern QString gPreferencesSpellCheckerProLexisLink;     // PreferencesSpellCheckerProLexis Link
extern bool gTrackingDispatchByAuthorEnabled;          // TrackingDispatchByAuthor Enabled="true"
extern bool gTrackingDispatchByLastSaveAuthorEnabled;  // TrackingDispatchByLastSaveAuthor Enabled="true"
extern bool gTrackingMessageEnabled;                   // TrackingMessage Enabled="true"

// Gives every interface text, switch and message text the value it has when the program starts:
// what a silent configuration gives. The main window's controls are not touched.
void ResetInterfaceTexts();

}  // namespace qb
