#include "texts/interface_texts.h"

namespace qb {

QString gMsgNewStory = QStringLiteral("New story");
bool gMetadataVisible = true;
bool gImagesVisible = true;
bool gToolsSynonymsVisible = false;

void ResetInterfaceTexts() {
    gMsgNewStory = QStringLiteral("New story");
    gMetadataVisible = true;
    gImagesVisible = true;
    gToolsSynonymsVisible = false;
}

}  // namespace qb
