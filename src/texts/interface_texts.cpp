#include "texts/interface_texts.h"

namespace qb {

QString gMsgNewStory = QStringLiteral("New story");
bool gMetadataVisible = true;
bool gImagesVisible = true;
bool gToolsSynonymsVisible = false;
bool gTextZoomVisible = true;
bool gOtherFilesVisible = true;
bool gEditionMultipleClipboardVisible = true;
bool gPreferencesKeepMetadataVisible = true;
bool gPreferencesDisplayTabBarVisible = true;

QString gMsgAskSave;
QString gMsgEmptyStory;
QString gMsgInvalidDirectory;
QString gMsgWarningAdministrator;
QString gMsgConfigurationUpdated;
QString gMsgConfigurationUpdatedNoDelete;
QString gMsgConfigurationUpdatedInvalid;
QString gMsgConfigurationUpdatedNotChanged;
QString gTxtExportXSL;
QString gTxtTotalChars;
QString gTxtToolsWaitingStories;
QString gTxtFormatAutoTypography;
QString gTxtFormatAutoTypographyConfirm;
std::array<QString, 4> gToolsInternetURLs;
QString gTxtTooMuchChars;
QString gTxtNotEnoughChars;
QString gTxtNewsWordCount;
QString gTxtNewsAllWordCount;
QString gMsgImagesCopyfit;
QString gMsgImageLabel;
QString gMsgUndoNotPossible;
QString gMsgRedoNotPossible;

namespace {

void ResetShellTexts() {
    gMsgAskSave = QStringLiteral("Save current story");
    gMsgEmptyStory = QStringLiteral("Empty story:");
    gMsgInvalidDirectory = QStringLiteral("Invalid directory");
    gMsgWarningAdministrator = QStringLiteral("Contact your system administrator");
    gMsgConfigurationUpdated = QStringLiteral("Configuration file updated");
    gMsgConfigurationUpdatedNoDelete = QStringLiteral("But impossible to delete configuration file on FTP server");
    gMsgConfigurationUpdatedInvalid = QStringLiteral("New configuration file invalid");
    gMsgConfigurationUpdatedNotChanged = QStringLiteral("Configuration file not changed");
    gTxtExportXSL = QStringLiteral("Export XSL transformation:");
    gTxtTotalChars = QStringLiteral("Total chars");
    gTxtToolsWaitingStories = QStringLiteral("Waiting stories");
    gTxtFormatAutoTypography.clear();
    gTxtFormatAutoTypographyConfirm.clear();
    gImagesVisible = true;
    gToolsInternetURLs = {};
}

[[maybe_unused]] const bool kShellTextsSet = (ResetShellTexts(), true);

void ResetEditorTexts() {
    gTxtTooMuchChars = QStringLiteral("too much chars: ###");
    gTxtNotEnoughChars = QStringLiteral("missing ### chars");
    gTxtNewsWordCount.clear();
    gTxtNewsAllWordCount.clear();
    gMsgImagesCopyfit = QStringLiteral("Total number of chars for photos");
    gMsgImageLabel = QStringLiteral("Photo");
    gMsgUndoNotPossible = QStringLiteral("Undo not possible");
    gMsgRedoNotPossible = QStringLiteral("Redo not possible");
}

[[maybe_unused]] const bool kEditorTextsSet = (ResetEditorTexts(), true);

}  // namespace

void ResetInterfaceTexts() {
    gMsgNewStory = QStringLiteral("New story");
    gMetadataVisible = true;
    gImagesVisible = true;
    gToolsSynonymsVisible = false;
    ResetShellTexts();
    gTextZoomVisible = true;
    gImagesVisible = true;
    gOtherFilesVisible = true;
    gEditionMultipleClipboardVisible = true;
    gPreferencesKeepMetadataVisible = true;
    gPreferencesDisplayTabBarVisible = true;
    ResetEditorTexts();
}

}  // namespace qb
