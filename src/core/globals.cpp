/*
 * Defines the editor's program-wide state and gives each variable its start value through reset
 * functions. The variables are grouped by area, each group with its own private reset.
 * ResetProgramState runs those resets in a fixed order, then the resets registered through
 * RegisterStateReset, then ResetCommonDialog. ClearIPTCData empties the IPTC texts through
 * kIPTCDatasetVariables plus the one field outside that table. A constant at the end calls
 * ResetProgramState during static initialization, so the start values are exactly what a later
 * reset gives.
 */
#include "core/globals.h"

#include <vector>

#include "platform/colors/system_colors.h"
#include "platform/prompts/common_dialog.h"

namespace qb {

// The variables are defined bare: their built-in values are given once, in the reset functions
// below, which also run when the program starts.

// ---- Program and files -------------------------------------------------------------------
QString gAppVersion;
// All of these are empty after a reset. ConfigurationBakPath appends to gConfigurationPath as it
// stands, so while it is empty the backup path is " BAK" alone.
QString gIniPath;
QString gConfigurationPath;
QString gTipOfTheDayPath;
QString gConfigurationUpdatePath;
QString gSendFolder;
QString gLogsFolder;
QString gXSLTFolder;
QString gHTMLLogFile;
QString gHTMLLogName;
QString gDirStories;
QString gDirImages;

// ---- Main window -------------------------------------------------------------------------
bool gFirstActivation;
bool gWordAvailable;
bool gAutoSizeBarH;
bool gAutoSizeBar2H;
qint32 gColorText;
qint32 gColorMarkers;
int gPreferencesPage;
int gBackupAutoCountdown;
// A QPointer turns null by itself when its widget is destroyed, so a slot can be tested before
// use; the reset empties every one of the kNewsWindowSlots slots.
std::array<QPointer<QWidget>, kNewsWindowSlots> gNewsWindows;
int gNewsWindowIndex;
TrayIconData gTrayIconData;
int gTrayIconBlink;

// ---- Story in the editor -----------------------------------------------------------------
QString gStoryFileName;
QString gStoryFolder;
QString gStoryFileType;
QString gOpenStoryPath;
bool gIncludeBackupStories = false;
bool gStoryModified;
// This is -1 after a reset, below any list position; the other indexes and counts in this file
// start at 0.
int gStoryTypeIndex;
int gCurrentTextBox;
std::array<bool, kStoryPartCount> gTextBoxHighlighted;
// Each story part has three ints, and the reset zeroes all three for every part.
std::array<std::array<int, 3>, kStoryPartCount> gTextBoxLength;
std::array<int, kStoryPartCount> gTextBoxNoteChars;
std::array<bool, kAllCapsPartCount> gAllCaps;
bool gQAActive;
int gImagesCopyfitSize;
// The four publication levels are each an empty string after a reset.
std::array<QString, 4> gPublicationLevels;
bool gShowAllPublications;
bool gFrenchQuoteOpen;
QString gBodyXML;

// ---- Notes, search and language tools ----------------------------------------------------
QString gNoteText;
bool gEditingNote;
bool gNoteEditing;
int gSearchTextBox;
int gSearchPosition;
QString gSynonymsWord;

// ---- Images, other files and IPTC data ---------------------------------------------------
QString gImageFile;
QString gImageFileName;
int gImageIndex;
int gImageCount;
int gStoryTypeMinImages;
int gStoryTypeMaxImages;
QString gOtherFile;
QString gOtherFileName;
int gOtherFileIndex;
int gOtherFileCount;
bool gMacintoshAccents;

QString gIPTCDataObjectName;
QString gIPTCDataEditStatus;
QString gIPTCDataUrgency;
QString gIPTCDataCategory;
QString gIPTCDataSupplementalCategory;
QString gIPTCDataFixtureIdentifier;
QString gIPTCDataKeywords;
QString gIPTCDataReleaseDate;
QString gIPTCDataReleaseTime;
QString gIPTCDataSpecialInstructions;
QString gIPTCDataReferenceService;
QString gIPTCDataReferenceDate;
QString gIPTCDataReferenceNumber;
QString gIPTCDataDateCreated;
QString gIPTCDataTimeCreated;
QString gIPTCDataOriginatingProgram;
QString gIPTCDataProgramVersion;
QString gIPTCDataObjectCycle;
QString gIPTCDataByline;
QString gIPTCDataBylineTitle;
QString gIPTCDataCity;
QString gIPTCDataProvinceState;
QString gIPTCDataCountryCode;
QString gIPTCDataCountryName;
QString gIPTCDataOriginalTransmissionReference;
QString gIPTCDataHeadline;
QString gIPTCDataCredit;
QString gIPTCDataSource;
QString gIPTCDataCopyrightNotice;
QString gIPTCDataContact;
QString gIPTCDataCaptionAbstract;
QString gIPTCDataLocalCaption;
QString gIPTCDataWriter;
QString gIPTCDataImageType;
QString gIPTCDataOther;

// Pairs each IPTC dataset number with the variable holding its text, in rising order of number.
// gIPTCDataOther has no entry, so code walking only this table never reaches it.
const std::array<IPTCDatasetVariable, kIPTCDatasetCount> kIPTCDatasetVariables{{
    {5, &gIPTCDataObjectName},
    {7, &gIPTCDataEditStatus},
    {10, &gIPTCDataUrgency},
    {15, &gIPTCDataCategory},
    {20, &gIPTCDataSupplementalCategory},
    {22, &gIPTCDataFixtureIdentifier},
    {25, &gIPTCDataKeywords},
    {30, &gIPTCDataReleaseDate},
    {35, &gIPTCDataReleaseTime},
    {40, &gIPTCDataSpecialInstructions},
    {45, &gIPTCDataReferenceService},
    {47, &gIPTCDataReferenceDate},
    {50, &gIPTCDataReferenceNumber},
    {55, &gIPTCDataDateCreated},
    {60, &gIPTCDataTimeCreated},
    {65, &gIPTCDataOriginatingProgram},
    {70, &gIPTCDataProgramVersion},
    {75, &gIPTCDataObjectCycle},
    {80, &gIPTCDataByline},
    {85, &gIPTCDataBylineTitle},
    {90, &gIPTCDataCity},
    {95, &gIPTCDataProvinceState},
    {100, &gIPTCDataCountryCode},
    {101, &gIPTCDataCountryName},
    {103, &gIPTCDataOriginalTransmissionReference},
    {105, &gIPTCDataHeadline},
    {110, &gIPTCDataCredit},
    {115, &gIPTCDataSource},
    {116, &gIPTCDataCopyrightNotice},
    {118, &gIPTCDataContact},
    {120, &gIPTCDataCaptionAbstract},
    {121, &gIPTCDataLocalCaption},
    {122, &gIPTCDataWriter},
    {130, &gIPTCDataImageType},
}};

// ---- Sending, export and logs ------------------------------------------------------------
QString gLogStoryFile;
QString gLogText;
int gFTPServerIndex;
int gSendListStoryCount;
int gSendListImageCount;
int gSendListFileCount;
QString gAddStoryFileName;
QString gAddStoryFolder;
QString gExportSourceStory;
QString gExportFile;
QString gExportDestination;
QString gExportDestinationFolder;
QString gRTFExport;
QString gRTFExportText;

// ---- News and tracking windows -----------------------------------------------------------
qint32 gColorNewsAlreadyCopied;
qint32 gColorNewsPartiallyCopied;
bool gTrackingMessageSend;

// ---- INI access scratch ------------------------------------------------------------------
QString gIniSection;
QString gIniKey;
QString gIniValue;
int gIniResult;

// ---- Scratch tree nodes ------------------------------------------------------------------
QTreeWidgetItem* gNode;
// These are plain pointers that own nothing; a reset sets them to null and never deletes what they
// pointed to.
QTreeWidgetItem* gNode2;
QTreeWidgetItem* gNode3;

// ---- Defaults ----------------------------------------------------------------------------
namespace {

void ResetProgramAndFiles() {
    // This is the only non-empty value of the group: the QB_APP_VERSION macro as a string literal,
    // fixed at build time.
    gAppVersion = QStringLiteral(QB_APP_VERSION);
    gIniPath.clear();
    gConfigurationPath.clear();
    gTipOfTheDayPath.clear();
    gConfigurationUpdatePath.clear();
    gSendFolder.clear();
    gLogsFolder.clear();
    gXSLTFolder.clear();
    gHTMLLogFile.clear();
    gHTMLLogName.clear();
    gDirStories.clear();
    gDirImages.clear();
}

void ResetMainWindowState() {
    // Only these four flags start True; every other flag in this file starts False.
    gFirstActivation = true;
    gWordAvailable = true;
    gAutoSizeBarH = true;
    gAutoSizeBar2H = true;
    // Colors are built by RGB from red, green and blue values: the text starts black and the
    // markers a mid gray.
    gColorText = RGB(0, 0, 0);
    gColorMarkers = RGB(175, 175, 175);
    gPreferencesPage = 0;
    gBackupAutoCountdown = 0;
    // Filling with nullptr drops the references without closing any window they pointed to.
    gNewsWindows.fill(nullptr);
    gNewsWindowIndex = 0;
    // Value-initializing replaces every field of the tray data at once, so a field added to
    // TrayIconData needs no extra line here.
    gTrayIconData = TrayIconData{};
    gTrayIconBlink = 0;
}

void ResetStory() {
    gStoryFileName.clear();
    gStoryFolder.clear();
    gStoryFileType.clear();
    gOpenStoryPath.clear();
    gIncludeBackupStories = false;
    gStoryModified = false;
    gStoryTypeIndex = -1;
    gCurrentTextBox = 0;
    gTextBoxHighlighted.fill(false);
    gTextBoxLength.fill({0, 0, 0});
    gTextBoxNoteChars.fill(0);
    gAllCaps.fill(false);
    gQAActive = false;
    gImagesCopyfitSize = 0;
    // Each level is reassigned an empty QString, not removed, so the array keeps its four slots.
    gPublicationLevels.fill(QString());
    gShowAllPublications = false;
    gFrenchQuoteOpen = false;
    gBodyXML.clear();
}

void ResetNotesSearchLanguage() {
    gNoteText.clear();
    gEditingNote = false;
    gNoteEditing = false;
    gSearchTextBox = 0;
    gSearchPosition = 0;
    gSynonymsWord.clear();
}

void ResetAttachments() {
    gImageFile.clear();
    gImageFileName.clear();
    gImageIndex = 0;
    gImageCount = 0;
    gStoryTypeMinImages = 0;
    gStoryTypeMaxImages = 0;
    gOtherFile.clear();
    gOtherFileName.clear();
    gOtherFileIndex = 0;
    gOtherFileCount = 0;
    gMacintoshAccents = false;
    // Resetting the attachments also empties every IPTC text, so no data of a previous image
    // survives a reset.
    ClearIPTCData();
}

void ResetSendingAndExport() {
    gLogStoryFile.clear();
    gLogText.clear();
    gFTPServerIndex = 0;
    gSendListStoryCount = 0;
    gSendListImageCount = 0;
    gSendListFileCount = 0;
    gAddStoryFileName.clear();
    gAddStoryFolder.clear();
    gExportSourceStory.clear();
    gExportFile.clear();
    gExportDestination.clear();
    gExportDestinationFolder.clear();
    gRTFExport.clear();
    gRTFExportText.clear();
}

void ResetNewsAndTracking() {
    // The news window starts with blue for stories already copied and gray for stories partly
    // copied.
    gColorNewsAlreadyCopied = RGB(0, 0, 255);
    gColorNewsPartiallyCopied = RGB(128, 128, 128);
    gTrackingMessageSend = false;
}

void ResetIniAccess() {
    gIniSection.clear();
    gIniKey.clear();
    gIniValue.clear();
    gIniResult = 0;
}

void ResetScratchNodes() {
    gNode = nullptr;
    gNode2 = nullptr;
    gNode3 = nullptr;
}

}  // namespace

// Clearing through the table means a dataset added to it is cleared without editing this function;
// the field outside the table is cleared by hand.
void ClearIPTCData() {
    for (const IPTCDatasetVariable& entry : kIPTCDatasetVariables)
        entry.value->clear();
    gIPTCDataOther.clear();
}

namespace {

// The resets of the folders above this one, in the order they registered.
std::vector<void (*)()>& RegisteredResets() {
    // A function-local static is built on first use, so a registration made during another file's
    // static initialization finds the vector ready, whatever order the files start in.
    static std::vector<void (*)()> resets;
    return resets;
}

}  // namespace

// Resets run in registration order. A function registered twice runs twice, and nothing removes a
// registration.
void RegisterStateReset(void (*reset)()) {
    RegisteredResets().push_back(reset);
}

// This file's groups run before the registered resets, and ResetCommonDialog runs last, so a
// registered reset already sees this file's variables at their start values.
void ResetProgramState() {
    ResetProgramAndFiles();
    ResetMainWindowState();
    ResetStory();
    ResetNotesSearchLanguage();
    ResetAttachments();
    ResetSendingAndExport();
    ResetNewsAndTracking();
    ResetIniAccess();
    ResetScratchNodes();
    for (void (*reset)() : RegisteredResets()) reset();
    ResetCommonDialog();
}

namespace {
// Runs after every definition above (same translation unit), so the program starts with the
// same values a reset gives.
[[maybe_unused]] const bool kStartValuesApplied = (ResetProgramState(), true);
}  // namespace

}  // namespace qb
