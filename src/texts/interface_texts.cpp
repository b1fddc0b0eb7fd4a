#include "texts/interface_texts.h"

namespace qb {

QString gMsgNewStory = QStringLiteral("New story");
bool gMetadataVisible = true;
bool gToolsSynonymsVisible = false;
QString gTxtTotalChars;
QString gTxtTooMuchChars;
QString gTxtNotEnoughChars;
QString gTxtNewsWordCount;
QString gTxtNewsAllWordCount;
QString gMsgImagesCopyfit;
QString gMsgImageLabel;
QString gMsgUndoNotPossible;
QString gMsgRedoNotPossible;

void ResetInterfaceTexts() {
    gMsgNewStory = QStringLiteral("New story");
    gMetadataVisible = true;
    gToolsSynonymsVisible = false;
    gTxtTotalChars = QStringLiteral("Total chars");
    gTxtTooMuchChars = QStringLiteral("too much chars: ###");
    gTxtNotEnoughChars = QStringLiteral("missing ### chars");
    gTxtNewsWordCount.clear();
    gTxtNewsAllWordCount.clear();
    gMsgImagesCopyfit = QStringLiteral("Total number of chars for photos");
    gMsgImageLabel = QStringLiteral("Photo");
    gMsgUndoNotPossible = QStringLiteral("Undo not possible");
    gMsgRedoNotPossible = QStringLiteral("Redo not possible");
}

namespace {
// The program starts with the same texts a reset gives (same translation unit, after the
// definitions above).
[[maybe_unused]] const bool kDefaultTextsApplied = (ResetInterfaceTexts(), true);
}  // namespace

}  // namespace qb
