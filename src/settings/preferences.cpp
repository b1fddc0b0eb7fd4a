/*
 * Defines the preference variables and handles them through tables. Each row pairs a key of the
 * Preferences section with its variable and default, so the same row serves reading, resetting and
 * writing. ResetPreferences gives every variable its default and also runs during static
 * initialisation. ReadStartupPreferences reads the main window placement, the two folders, the tip
 * settings, the Preferences section and the MRU switch, all under one IniBatch. WritePreferences
 * stores the dialog's keys in kOkKeys order, finding each key's row by name. The smaller writers
 * store one key or one group.
 */
#include "settings/preferences.h"

#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

#include "core/globals.h"
#include "core/shared_helpers.h"
#include "platform/colors/system_colors.h"
#include "platform/files/program_folder.h"
#include "platform/vb/vb_convert.h"
#include "platform/ini/ini_file.h"
#include "settings/ini_access.h"

namespace qb {

// Each of these is set by ResetPreferences before any read; the tables below hold their addresses.
bool gLockMetadata;
bool gKeepMetadata;
bool gMultipleClipboardVisible;
bool gUseXSLT;
QString gXSLT;
int gCheckSpellingType;
int gCheckSpellingAlwaysSuggest;
int gCheckSpellingIgnoreUppercase;
bool gIPTCCaption;
bool gIPTCCredit;
bool gIPTCByline;
bool gIPTCKeywords;
bool gIPTCCollapseKeywords;
bool gImagesTooltips;
bool gStartAutoExport;
bool gSendHelpBalloons;
bool gRTFWithImages;
bool gToolBarVisible;
bool gButtonsVisible;
bool gClassicButtons;
bool gTabDisplayVisible;
bool gStatusBarVisible;
bool gStatusDate;
bool gStatusTime;
bool gTooMuchNotEnough;
bool gStatusSelected;
bool gBackupStories;
bool gBackupAuto;
int gBackupAutoTime;
qint32 gClassificationColorGeneral;
qint32 gClassificationColorLocal;
bool gHighlightInformations;
qint32 gColorInformations;
bool gSimpleClickMargin;
bool gClassificationTooltips;
bool gTaxonomyTooltips;
bool gBookmarksInitials;
QString gBookmarksDate;
QString gBookmarksTime;
qint32 gBookmarksColor;
QString gBookmarksColorRed;
QString gBookmarksColorGreen;
QString gBookmarksColorBlue;
bool gFrenchQuotationMarks;
bool gNonBreakingSpaces;
bool gRemoveDuplicateSpaces;
bool gUseAltGrForCaps;
bool gSelectInter;
qint32 gBackgroundColor;
qint32 gBackgroundColorTeleprompter;
qint32 gBackgroundColorLogs;
qint32 gBackgroundColorMargin;
// Keys InterColor1 to InterColor3, for indexes 0 to 2.
std::array<qint32, 3> gInterColor;
bool gTabInText;
int gMonthColumns;
int gMonthRows;
bool gShowToday;
bool gShowWeekNumbers;
int gDailyInterval;
bool gNewsTopMost;
bool gNewsBookmark;
bool gNewsAutoTypography;
bool gTextMLTracking;
bool gTextMLExport;
// The font arrays are indexed by slot 0 to kFontSlots - 1, and each slot's keys end in its number:
// slot 0 uses FontName0, FontSize0, FontBold0 and FontItalic0.
std::array<QString, kFontSlots> gFontName;
std::array<double, kFontSlots> gFontSize;
std::array<bool, kFontSlots> gFontBold;
std::array<bool, kFontSlots> gFontItalic;
bool gShowTipsAtStartup;
int gLastTipOfTheDay;
bool gUseMRU;

namespace {

const QString kDefaultFontName = QStringLiteral("Times New Roman");
constexpr double kDefaultFontSize = 12;
constexpr double kDefaultTeleprompterFontSize = 30;

// ---- The preferences as tables: one row per key, read, reset and written alike ----------------

struct BoolPreference {
    const char* key;
    bool* variable;
    bool defaultValue;
};

// Read with ReadIniBool's rule, so only the digit opposite a default changes it. Written as "1" or
// "0" when the key is named in kOkKeys.
const BoolPreference kBoolPreferences[] = {
    {"LockMetadata", &gLockMetadata, false},
    {"KeepMetadata", &gKeepMetadata, false},
    {"MultipleClipboardVisible", &gMultipleClipboardVisible, true},
    {"UseXSLT", &gUseXSLT, true},
    {"IPTCCaption", &gIPTCCaption, true},
    {"IPTCCredit", &gIPTCCredit, true},
    {"IPTCByline", &gIPTCByline, false},
    {"IPTCKeywords", &gIPTCKeywords, true},
    {"IPTCCollapseKeywords", &gIPTCCollapseKeywords, true},
    {"ImagesTooltips", &gImagesTooltips, true},
    {"StartAutoExport", &gStartAutoExport, true},
    {"SendHelpBalloons", &gSendHelpBalloons, true},
    {"RTFWithImages", &gRTFWithImages, true},
    {"ToolBarVisible", &gToolBarVisible, true},
    {"ButtonsVisible", &gButtonsVisible, false},
    {"ClassicButtons", &gClassicButtons, false},
    {"TabDisplayVisible", &gTabDisplayVisible, true},
    {"StatusBarVisible", &gStatusBarVisible, true},
    {"StatusDate", &gStatusDate, true},
    {"StatusTime", &gStatusTime, true},
    {"TooMuchNotEnough", &gTooMuchNotEnough, true},
    {"StatusSelected", &gStatusSelected, true},
    {"BackupStories", &gBackupStories, false},
    {"BackupAuto", &gBackupAuto, false},
    {"HighlightInformations", &gHighlightInformations, true},
    {"SimpleClickMargin", &gSimpleClickMargin, false},
    {"ClassificationTooltips", &gClassificationTooltips, true},
    {"TaxonomyTooltips", &gTaxonomyTooltips, true},
    {"BookmarksInitials", &gBookmarksInitials, true},
    {"FrenchQuotationMarks", &gFrenchQuotationMarks, false},
    {"NonBreakingSpaces", &gNonBreakingSpaces, true},
    {"RemoveDuplicateSpaces", &gRemoveDuplicateSpaces, true},
    {"UseAltGrForCaps", &gUseAltGrForCaps, true},
    {"SelectInter", &gSelectInter, true},
    {"TabInText", &gTabInText, false},
    {"ShowToday", &gShowToday, false},
    {"ShowWeekNumbers", &gShowWeekNumbers, false},
    {"NewsTopMost", &gNewsTopMost, true},
    {"NewsBookmark", &gNewsBookmark, true},
    {"NewsAutoTypography", &gNewsAutoTypography, true},
    {"TextMLTracking", &gTextMLTracking, false},
    {"TextMLExport", &gTextMLExport, false},
};

// How the stored text of a whole-number preference becomes its value.
enum class NumberRule {
    kRange0To2,      // the number, 0 outside 0 to 2
    kOneUnlessZero,  // integer flag: 0 only for exactly "0"
    kZeroUnlessOne,  // integer flag: 1 only for exactly "1"
    kNumericOnly16,  // a non-number keeps the default; 16-bit
    kNumber16,       // the number (a non-number gives 0); 16-bit
    kSevenOrOne,     // 7 only for exactly "7"
};

struct NumberPreference {
    const char* key;
    int* variable;
    int defaultValue;
    NumberRule rule;
};

// Each rule is applied by ReadNumberPreference. All of these are written back as plain numbers.
const NumberPreference kNumberPreferences[] = {
    {"CheckSpellingType", &gCheckSpellingType, 0, NumberRule::kRange0To2},
    {"CheckSpellingAlwaysSuggest", &gCheckSpellingAlwaysSuggest, 1, NumberRule::kOneUnlessZero},
    {"CheckSpellingIgnoreUppercase", &gCheckSpellingIgnoreUppercase, 0, NumberRule::kZeroUnlessOne},
    {"BackupAutoTime", &gBackupAutoTime, 1, NumberRule::kNumericOnly16},
    {"MonthColumns", &gMonthColumns, 1, NumberRule::kNumber16},
    {"MonthRows", &gMonthRows, 1, NumberRule::kNumber16},
    {"DailyInterval", &gDailyInterval, 1, NumberRule::kSevenOrOne},
};

struct ColorPreference {
    const char* key;
    qint32* variable;
    qint32 defaultValue;
};

constexpr int kSystemColorButtonFace = 15;
constexpr int kSystemColorWindow = 5;
constexpr int kSystemColorHighlight = 13;
constexpr int kSystemColorButtonText = 18;

// The system colour defaults are computed while the table is built. These keys are read with the
// Val rule, so a non-number gives 0. They are not in kOkKeys and are stored only through
// WritePreferenceColor.
const ColorPreference kColorPreferences[] = {
    {"ClassificationColorGeneral", &gClassificationColorGeneral, SystemColorValue(kSystemColorButtonText)},
    {"ClassificationColorLocal", &gClassificationColorLocal, SystemColorValue(kSystemColorHighlight)},
    {"ColorInformations", &gColorInformations, RGB(255, 255, 0)},
    {"BookmarksColor", &gBookmarksColor, RGB(255, 255, 0)},
    {"BackgroundColor", &gBackgroundColor, SystemColorValue(kSystemColorWindow)},
    {"BackgroundColorTeleprompter", &gBackgroundColorTeleprompter, RGB(0, 0, 0)},
    {"BackgroundColorLogs", &gBackgroundColorLogs, RGB(0, 255, 0)},
    {"BackgroundColorMargin", &gBackgroundColorMargin, SystemColorValue(kSystemColorButtonFace)},
    {"InterColor1", &gInterColor[0], RGB(0, 0, 255)},
    {"InterColor2", &gInterColor[1], RGB(255, 0, 0)},
    {"InterColor3", &gInterColor[2], RGB(0, 255, 0)},
};

struct TextPreference {
    const char* key;
    QString* variable;
    const char* defaultValue;
};

// A missing or empty key gives the default text.
const TextPreference kTextPreferences[] = {
    {"BookmarksDate", &gBookmarksDate, "DD/MM/YYYY"},
    {"BookmarksTime", &gBookmarksTime, "HH:MM:SS"},
};

// The keys the preferences dialog's OK stores, in its order.
const char* const kOkKeys[] = {
    "CheckSpellingType", "CheckSpellingAlwaysSuggest", "CheckSpellingIgnoreUppercase", "IPTCCaption",
    "IPTCCredit", "IPTCByline", "IPTCKeywords", "IPTCCollapseKeywords", "NonBreakingSpaces",
    "FrenchQuotationMarks", "RemoveDuplicateSpaces", "UseAltGrForCaps", "ImagesTooltips", "StartAutoExport",
    "SendHelpBalloons", "RTFWithImages", "ToolBarVisible", "ButtonsVisible", "ClassicButtons",
    "TabDisplayVisible", "StatusBarVisible", "StatusDate", "StatusTime", "TooMuchNotEnough", "StatusSelected",
    "UseXSLT", "XSLT", "BackupStories", "BackupAuto", "BackupAutoTime", "HighlightInformations",
    "SimpleClickMargin", "ClassificationTooltips", "TaxonomyTooltips", "BookmarksInitials", "BookmarksDate",
    "BookmarksTime", "SelectInter", "TabInText", "MonthColumns", "MonthRows", "ShowToday", "ShowWeekNumbers",
    "DailyInterval", "NewsTopMost", "NewsBookmark", "NewsAutoTypography", "TextMLTracking", "TextMLExport",
};

template <typename Row, std::size_t N>
const Row* FindRow(const Row (&rows)[N], QLatin1String key) {
    for (const Row& row : rows) {
        if (key == QLatin1String(row.key)) {
            return &row;
        }
    }
    return nullptr;
}

int ReadNumberPreference(const NumberPreference& row) {
    const QString key = QLatin1String(row.key);
    switch (row.rule) {
    case NumberRule::kRange0To2: {
        // Example: "5" gives 0, not the default. A missing key gives the default, which is 0 here.
        const int value = ReadIniNumber(kSectionPreferences, key, row.defaultValue);
        return value >= 0 && value <= 2 ? value : 0;
    }
    case NumberRule::kOneUnlessZero:
        return ReadIniBool(kSectionPreferences, key, true) ? 1 : 0;
    case NumberRule::kZeroUnlessOne:
        return ReadIniBool(kSectionPreferences, key, false) ? 1 : 0;
    case NumberRule::kNumericOnly16:
        return CInt(ReadIniNumberOnly(kSectionPreferences, key, row.defaultValue));
    case NumberRule::kNumber16:
        return CInt(ReadIniNumber(kSectionPreferences, key, row.defaultValue));
    case NumberRule::kSevenOrOne:
        // An empty optional compares unequal to "7", so a missing key gives 1, and so does "14".
        return ReadIniKey(kSectionPreferences, key) == u"7" ? 7 : 1;
    }
    // Reached only for a rule value outside the listed ones.
    return row.defaultValue;
}

// The size in a stored text, or std::nullopt when it is not a number. A size written with a
// decimal comma, as a workstation with a French number format wrote it, keeps its fraction.
std::optional<double> FontSizeOf(QString value) {
    // Example: "12,5", when IsNumeric rejects it, becomes "12.5" and gives 12.5. "1,2,3" has two
    // commas, is left as it is and gives nullopt.
    if (!IsNumeric(value) && value.count(u',') == 1) {
        value.replace(u',', u'.');
    }
    return IsNumeric(value) ? std::optional<double>(Val(value)) : std::nullopt;
}

QString FontKey(const char* prefix, int slot) { return QLatin1String(prefix) + QString::number(slot); }

double DefaultFontSize(int slot) {
    return slot == kTeleprompterFontSlot ? kDefaultTeleprompterFontSize : kDefaultFontSize;
}

// Reads the four keys of a font slot into the variables; returns which of them the file holds.
PartFontKeys ReadFontSlot(int slot) {
    // FontName and FontSize record only whether the key exists. A stored but unreadable size still
    // counts as present and carries the default size.
    PartFontKeys present;
    present.name = ReadIniKey(kSectionPreferences, FontKey("FontName", slot));
    gFontName[slot] = present.name.value_or(kDefaultFontName);

    const std::optional<QString> size = ReadIniKey(kSectionPreferences, FontKey("FontSize", slot));
    // Example: "abc" in slot kTeleprompterFontSlot gives 30, and any other slot gives 12.
    gFontSize[slot] = (size ? FontSizeOf(*size) : std::nullopt).value_or(DefaultFontSize(slot));
    if (size) {
        present.size = gFontSize[slot];
    }
    gFontBold[slot] = ReadIniBool(kSectionPreferences, FontKey("FontBold", slot), false);
    present.bold = gFontBold[slot];
    gFontItalic[slot] = ReadIniBool(kSectionPreferences, FontKey("FontItalic", slot), false);
    present.italic = gFontItalic[slot];
    return present;
}

// A stored folder is taken when it exists, and also when the test itself fails (a drive without
// its medium, a folder that may not be looked into): only a folder known to be missing is refused.
bool FolderMayBeUsed(const QString& path) {
    // The error_code overload reports failures without throwing.
    std::error_code error;
    // encodeName gives the path in the local file-name encoding that the filesystem call expects.
    const std::filesystem::file_status status = std::filesystem::status(QFile::encodeName(path).toStdString(), error);
    // not_found is tested before the error, because a missing path may also set it.
    if (status.type() == std::filesystem::file_type::not_found) {
        return false;
    }
    return error || status.type() == std::filesystem::file_type::directory;
}

void ReadFolder(const QString& key, QString& folder) {
    // An empty folder first becomes the program folder, so a missing or refused key still leaves a
    // usable value. A folder already set is kept in that case.
    if (folder.isEmpty()) {
        folder = ProgramFolder();
    }
    const std::optional<QString> stored = ReadIniKey(kSectionConfiguration, key);
    if (stored && FolderMayBeUsed(*stored)) {
        folder = *stored;
    }
}

void ReadXSLT() {
    const std::optional<QString> stored = ReadIniKey(kSectionPreferences, u"XSLT"_qs);
    // A missing key falls back to Quillbox.xsl in gXSLTFolder when gUseXSLT is on, otherwise to no
    // path.
    const QString path = stored.value_or(gUseXSLT ? gXSLTFolder + u"Quillbox.xsl"_qs : QString());
    // Any path that isn't an existing regular file, the stored one included, leaves gXSLT empty.
    gXSLT = !path.isEmpty() && QFileInfo(path).isFile() ? path : QString();
}

void ReadPreferencesSection(StartupPreferences& startup) {
    for (const BoolPreference& row : kBoolPreferences) {
        *row.variable = ReadIniBool(kSectionPreferences, QLatin1String(row.key), row.defaultValue);
    }
    // Must follow the bool rows, because ReadXSLT's default depends on gUseXSLT.
    ReadXSLT();
    for (const NumberPreference& row : kNumberPreferences) {
        *row.variable = ReadNumberPreference(row);
    }
    for (const ColorPreference& row : kColorPreferences) {
        *row.variable = ReadIniNumber(kSectionPreferences, QLatin1String(row.key), row.defaultValue);
    }
    for (const TextPreference& row : kTextPreferences) {
        *row.variable = ReadIniText(kSectionPreferences, QLatin1String(row.key), QLatin1String(row.defaultValue));
    }
    // Comes after the colour rows, because the three texts are derived from gBookmarksColor.
    SplitColorRGB(gBookmarksColor, gBookmarksColorRed, gBookmarksColorGreen, gBookmarksColorBlue);
    for (int slot = 0; slot < kFontSlots; ++slot) {
        const PartFontKeys present = ReadFontSlot(slot);
        // Every slot is read into the variables, but only the slots that fit in partFonts are
        // reported back.
        if (slot < int(startup.partFonts.size())) {
            startup.partFonts[slot] = present;
        }
    }
}

void WritePreferenceKey(QLatin1String key) {
    // The key is tried against the bool, number and text rows in turn, then XSLT. A key found in
    // none of them writes nothing.
    if (const BoolPreference* boolRow = FindRow(kBoolPreferences, key)) {
        WriteIniBool(kSectionPreferences, key, *boolRow->variable);
    } else if (const NumberPreference* numberRow = FindRow(kNumberPreferences, key)) {
        WriteIniNumber(kSectionPreferences, key, *numberRow->variable);
    } else if (const TextPreference* textRow = FindRow(kTextPreferences, key)) {
        WriteIniText(kSectionPreferences, key, *textRow->variable);
    } else if (key == QLatin1String("XSLT")) {
        // An empty gXSLT deletes the key rather than storing an empty path.
        WriteIniKey(kSectionPreferences, key, gXSLT.isEmpty() ? std::nullopt : std::optional<QString>(gXSLT));
    }
}

void WriteBoolPreference(const char* key) {
    // Precondition: key names a row of kBoolPreferences, since FindRow's result is used without a
    // test.
    WriteIniBool(kSectionPreferences, QLatin1String(key), *FindRow(kBoolPreferences, QLatin1String(key))->variable);
}

}  // namespace

void ResetPreferences() {
    // The tables and kDefaultFontName are defined earlier in this file, so they are built before
    // the static call below runs this.
    for (const BoolPreference& row : kBoolPreferences) {
        *row.variable = row.defaultValue;
    }
    for (const NumberPreference& row : kNumberPreferences) {
        *row.variable = row.defaultValue;
    }
    for (const ColorPreference& row : kColorPreferences) {
        *row.variable = row.defaultValue;
    }
    for (const TextPreference& row : kTextPreferences) {
        *row.variable = QLatin1String(row.defaultValue);
    }
    gXSLT.clear();
    SplitColorRGB(gBookmarksColor, gBookmarksColorRed, gBookmarksColorGreen, gBookmarksColorBlue);
    for (int slot = 0; slot < kFontSlots; ++slot) {
        gFontName[slot] = kDefaultFontName;
        gFontSize[slot] = DefaultFontSize(slot);
        gFontBold[slot] = false;
        gFontItalic[slot] = false;
    }
    // These three have no table row and are reset by hand.
    gShowTipsAtStartup = true;
    gLastTipOfTheDay = 0;
    gUseMRU = true;
}

// The variables start at their defaults when the program starts, as after a reset.
static const bool kPreferencesInitialised = (ResetPreferences(), true);

MainWindowPlacement ReadMainWindowPlacement() {
    const IniBatch batch(gIniPath);  // one read and one write of the file
    MainWindowPlacement placement;
    placement.window = ReadToolWindowPlacement(kSectionMainWindow);
    // nullopt when the key is missing; WriteMainWindowPlacement then leaves that key as it is.
    placement.sizeBarV = ReadIniNumberIfPresent(kSectionMainWindow, u"SizeBarV"_qs);
    placement.sizeBarVText = ReadIniNumberIfPresent(kSectionMainWindow, u"SizeBarVText"_qs);
    placement.sizeBarVImage = ReadIniNumberIfPresent(kSectionMainWindow, u"SizeBarVImage"_qs);
    return placement;
}

void WriteMainWindowPlacement(const MainWindowPlacement& placement) {
    const IniBatch batch(gIniPath);  // one read and one write of the file
    WriteToolWindowPlacement(kSectionMainWindow, placement.window);
    for (const auto& [key, value] : {std::pair{u"SizeBarV"_qs, placement.sizeBarV},
                                     std::pair{u"SizeBarVText"_qs, placement.sizeBarVText},
                                     std::pair{u"SizeBarVImage"_qs, placement.sizeBarVImage}}) {
        // An absent value writes nothing, and the key keeps whatever it held.
        if (value) {
            WriteIniNumber(kSectionMainWindow, key, *value);
        }
    }
}

StartupPreferences ReadStartupPreferences() {
    const IniBatch batch(gIniPath);  // one read and one write of the file
    StartupPreferences startup;
    startup.mainWindow = ReadMainWindowPlacement();
    ReadFolder(u"DirStories"_qs, gDirStories);
    ReadFolder(u"DirImages"_qs, gDirImages);
    // The tip and MRU settings sit in their own sections, outside the tables.
    gShowTipsAtStartup = ReadIniBool(kSectionTipOfTheDay, u"ShowTipsAtStartup"_qs, true);
    // The Val rule applies, so a non-number gives 0. DisplayTip brings any value into range later.
    gLastTipOfTheDay = ReadIniNumber(kSectionTipOfTheDay, u"LastTipOfTheDay"_qs, 0);
    ReadPreferencesSection(startup);
    gUseMRU = ReadIniBool(kSectionFileMRU, u"UseMRU"_qs, true);
    return startup;
}

std::array<std::optional<QString>, 4> ReadRecentFiles() {
    const IniBatch batch(gIniPath);  // one read and one write of the file
    std::array<std::optional<QString>, 4> files;
    // files[0] holds File1, up to files[3] for File4. An entry is nullopt when its key is missing
    // or empty.
    for (int n = 1; n <= int(files.size()); ++n) {
        files[n - 1] = ReadIniKey(kSectionFileMRU, u"File"_qs + QString::number(n));
    }
    return files;
}

void WritePreferences(bool storeXSLT) {
    const IniBatch batch(gIniPath);  // one read and one write of the file
    for (const char* key : kOkKeys) {
        // Without storeXSLT the stored path is left untouched rather than deleted.
        if (!storeXSLT && QLatin1String(key) == QLatin1String("XSLT")) {
            continue;
        }
        WritePreferenceKey(QLatin1String(key));
    }
    // UseMRU lives in FileMRU, outside kOkKeys, and is written every time.
    WriteIniBool(kSectionFileMRU, u"UseMRU"_qs, gUseMRU);
}

void WriteLockMetadata() { WriteBoolPreference("LockMetadata"); }
void WriteMultipleClipboardVisible() { WriteBoolPreference("MultipleClipboardVisible"); }
void WriteKeepMetadata() { WriteBoolPreference("KeepMetadata"); }
void WriteUseAltGrForCaps() { WriteBoolPreference("UseAltGrForCaps"); }

// at() throws for a slot outside the arrays. The size is written with "." as the point, and
// FontSizeOf reads it back.
void WriteFontPreference(int slot) {
    const IniBatch batch(gIniPath);  // one read and one write of the file
    WriteIniText(kSectionPreferences, FontKey("FontName", slot), gFontName.at(slot));
    WriteIniReal(kSectionPreferences, FontKey("FontSize", slot), gFontSize.at(slot));
    WriteIniBool(kSectionPreferences, FontKey("FontBold", slot), gFontBold.at(slot));
    WriteIniBool(kSectionPreferences, FontKey("FontItalic", slot), gFontItalic.at(slot));
}

// The colour is stored as a number, read back by the Val rule.
void WritePreferenceColor(const QString& key, qint32 colour) { WriteIniNumber(kSectionPreferences, key, colour); }

void WriteTipOfTheDay() {
    const IniBatch batch(gIniPath);  // one read and one write of the file
    WriteIniBool(kSectionTipOfTheDay, u"ShowTipsAtStartup"_qs, gShowTipsAtStartup);
    // The tip dialog calls this when it closes, after advancing the counter.
    WriteIniNumber(kSectionTipOfTheDay, u"LastTipOfTheDay"_qs, gLastTipOfTheDay);
}

// Stored as given; on the next start ReadFolder takes it back unless the folder is known to be
// missing.
void WriteDirStories() { WriteIniText(kSectionConfiguration, u"DirStories"_qs, gDirStories); }
void WriteDirImages() { WriteIniText(kSectionConfiguration, u"DirImages"_qs, gDirImages); }

}  // namespace qb
