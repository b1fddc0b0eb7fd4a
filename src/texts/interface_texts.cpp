#include "texts/interface_texts.h"

namespace qb {

QString gMsgNewStory = QStringLiteral("New story");
bool gMetadataVisible = true;
bool gToolsSynonymsVisible = false;
bool gTextZoomVisible = true;
bool gImagesVisible = true;
bool gOtherFilesVisible = true;
bool gEditionMultipleClipboardVisible = true;
bool gPreferencesKeepMetadataVisible = true;
bool gPreferencesDisplayTabBarVisible = true;

void ResetInterfaceTexts() {
    gMsgNewStory = QStringLiteral("New story");
    gMetadataVisible = true;
    gToolsSynonymsVisible = false;
    gTextZoomVisible = true;
    gImagesVisible = true;
    gOtherFilesVisible = true;
    gEditionMultipleClipboardVisible = true;
    gPreferencesKeepMetadataVisible = true;
    gPreferencesDisplayTabBarVisible = true;
}

}  // namespace qb
