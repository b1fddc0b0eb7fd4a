#pragma once

#include <QString>

namespace qb {

// Interface texts and messages from the configuration's Interface and Messages sections, each
// with its built-in default. ResetInterfaceTexts() restores the defaults.

extern QString gMsgNewStory;        // "New story": ends the main window's caption
extern bool gMetadataVisible;       // True: the metadata view is offered (Interface MetadataVisible)
extern bool gImagesVisible;         // True: the images view is offered (Interface ImagesVisible)
extern bool gToolsSynonymsVisible;  // False: the synonyms tool is on (ToolsSynonyms Visible)

void ResetInterfaceTexts();

}  // namespace qb
