/*
 * Defines the interface globals and restores them to their start-up values. The catalogue include
 * is expanded with macros so that each text row defines its gTxt variable: default rows start at
 * their default, and KEEP rows start empty. The globals written by hand carry their own start
 * values. ResetInterfaceTexts walks the same catalogue to give each text and switch what a silent
 * configuration gives. It then clears the globals that steps fill and resets the message texts.
 */
#include "texts/interface_texts.h"

#include "texts/interface_steps.h"
#include "texts/text_catalogue.h"

namespace qb {

// Captions and Copies are ignored here; only the variable definitions are produced.
#define QB_TEXT(Key, Default, Captions, Copies) QString gTxt##Key = QStringLiteral(Default);
#define QB_TEXT_KEEP(Key, Captions) QString gTxt##Key;
#define QB_TEXT_PRESET(Key, Default) QString gTxt##Key = QStringLiteral(Default);
#include "texts/interface_catalogue.inc"

bool mMultipleInstances = true;
bool gMetadataVisible = true;
bool gTextZoomVisible = true;
bool gOtherFilesVisible = true;

bool gEditionMultipleClipboardVisible = true;
QString gEditionMultipleClipboardFile;
QString gTxtEditionMultipleClipboardToolTipText = QStringLiteral("Drag and drop to and from multiple clipboard.");
QString gDisplayImagesManagingImagesTool;
bool gDisplayLogsVisible = true;

QStringList gCharacterSetNames;
QStringList gCharacterSets;
QString gTxtFormatAutoTypographyShort;

bool gToolsSynonymsVisible = false;
QString gToolsSynonymsFile = QStringLiteral("Synonyms.txt");
QString gTxtToolsSynonymsWord;
QString gTxtToolsSynonymsSynonyms;
std::array<QString, kInternetLinkCount> gToolsInternetCaptions;
std::array<QString, kInternetLinkCount> gToolsInternetURLs;
// The empty braces start all four links as not visible.
std::array<bool, kInternetLinkCount> gToolsInternetVisible{};
QString gToolsWordStatisticsEmptyWordsListFile;

bool gImageCaptionMandatory = false;
bool gImageCreditMandatory = false;
bool gImageCreditAuthorByDefault = false;
bool gSelectedCharsVisible = true;
bool gSelectedWordsVisible = true;

bool gIPTCKeywordsMandatory = false;
bool gIPTCCreditMandatory = false;
bool gIPTCCaptionAbstractMandatory = false;
bool gPreferencesKeepMetadataVisible = true;
bool gPreferencesDisplayTabBarVisible = true;
std::array<QString, kInterColorCount> gTxtPreferencesInterColor;
QString gPreferencesSpellCheckerCordialLink;
QString gPreferencesSpellCheckerCordialUserDict;
QString gPreferencesSpellCheckerCordialTitle;
QString gPreferencesSpellCheckerProLexisLink;
bool gTrackingDispatchByAuthorEnabled = false;
bool gTrackingDispatchByLastSaveAuthorEnabled = false;
bool gTrackingMessageEnabled = false;
QString gTxtTipOfTheDay = QString::fromLatin1(kDesignedTipOfTheDay);

namespace {

// The value a row gives when the configuration is silent.
void ApplySilentValue(const InterfaceRow& row) {
    switch (row.kind) {
    case InterfaceRow::Kind::Text:
        if (row.target != nullptr)
            *row.target = row.read == ReadPolicy::KeepText ? QString() : row.defaultText;
        break;
    case InterfaceRow::Kind::Switch:
        // ShowOrHideClearingFlag flags are left alone, because reading such a row only ever clears
        // them. ShowOrHide gives true and OnWhenTrue gives false.
        if (row.flag != nullptr && row.switching != SwitchPolicy::ShowOrHideClearingFlag)
            *row.flag = row.switching == SwitchPolicy::ShowOrHide;
        break;
    case InterfaceRow::Kind::Step:
        break;
    }
}

}  // namespace

void ResetInterfaceTexts() {
    for (const InterfaceRow& row : InterfaceCatalogue())
        ApplySilentValue(row);
    // These are filled by steps rather than rows, so the catalogue walk does not reach them.
    gCharacterSetNames.clear();
    gCharacterSets.clear();
    gTxtFormatAutoTypographyShort.clear();
    gTxtTipOfTheDay = QString::fromLatin1(kDesignedTipOfTheDay);
    ResetMessageTexts();
}

}  // namespace qb
