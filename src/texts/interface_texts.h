#pragma once

#include <QString>

namespace qb {

// Interface texts and messages from the configuration's Interface and Messages sections, each
// with its built-in default. ResetInterfaceTexts() restores the defaults.

extern QString gMsgNewStory;        // "New story": ends the main window's caption
extern bool gMetadataVisible;       // True: the metadata view is offered (Interface MetadataVisible)
extern bool gToolsSynonymsVisible;  // False: the synonyms tool is on (ToolsSynonyms Visible)

// Views, panes and preferences the configuration offers (all True by default).
extern bool gTextZoomVisible;                  // the zoom view (Interface TextZoomVisible)
extern bool gImagesVisible;                    // the images view (Interface ImagesVisible)
extern bool gOtherFilesVisible;                // other attached files (Interface OtherFilesVisible)
extern bool gEditionMultipleClipboardVisible;  // the multiple clipboard (EditionMultipleClipboard Visible)
extern bool gPreferencesKeepMetadataVisible;   // the keep-metadata box (PreferencesKeepMetadata Visible)
extern bool gPreferencesDisplayTabBarVisible;  // the display tabs (PreferencesDisplayTabBar Visible)

void ResetInterfaceTexts();

}  // namespace qb
