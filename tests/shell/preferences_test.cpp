/*
 * Tests reading and writing of the program's preferences file, an INI file with CRLF line ends,
 * through global variables and per-window settings structs. The fixture points gIniPath and
 * gXSLTFolder into a fresh scratch folder and resets global state around each test, so every test
 * starts with no file and default values. Some tests write raw bytes and read them with
 * ReadStartupPreferences or a window reader, checking how malformed values fall back. Others write
 * through the writers and then compare the exact bytes or read them back.
 */
#include <gtest/gtest.h>

#include <QDir>

#include <functional>

#include "core/globals.h"
#include "platform/colors/system_colors.h"
#include "settings/ini_access.h"
#include "settings/preferences.h"
#include "support/test_support.h"

namespace qb {
namespace {

using test::ReadBytes;
using test::ScratchDir;
using test::WriteBytes;

// A program folder in a scratch folder: Quillbox.ini and XSLT/ beside the program.
class PreferencesFile : public ::testing::Test {
protected:
    // Resets the globals before pointing the paths at the scratch folder, so nothing left by an
    // earlier test leaks in. The XSLT folder keeps its trailing slash because StylesheetPath
    // appends a file name straight onto it.
    void SetUp() override {
        ResetProgramState();
        ResetPreferences();
        qputenv("QUILLBOX_HOME", dir_.Path().toUtf8());
        gIniPath = dir_.Path(QStringLiteral("Quillbox.ini"));
        gXSLTFolder = dir_.Path(QStringLiteral("XSLT")) + u'/';
        QDir().mkpath(gXSLTFolder);
    }
    // Undoes SetUp in reverse order, so the next test again starts from defaults.
    void TearDown() override {
        qunsetenv("QUILLBOX_HOME");
        ResetPreferences();
        ResetProgramState();
    }

    // Writes the INI file's bytes exactly as given, so a test controls line endings and malformed
    // values itself.
    void WriteIni(const QByteArray& text) { WriteBytes(gIniPath, text); }
    // The default style sheet, Quillbox.xsl inside the XSLT folder, which the reader takes only
    // when UseXSLT is absent and the file exists.
    QString StylesheetPath() const { return gXSLTFolder + u"Quillbox.xsl"_qs; }

    ScratchDir dir_;
};

TEST_F(PreferencesFile, WithoutAFileEveryPreferenceKeepsItsDefault) {
    // Reading without a file leaves each global at its default and reports the window placement
    // and part fonts as unset (nullopt).
    const StartupPreferences startup = ReadStartupPreferences();
    EXPECT_FALSE(gLockMetadata);
    EXPECT_TRUE(gMultipleClipboardVisible);
    EXPECT_EQ(gBackupAutoTime, 1);
    EXPECT_EQ(gCheckSpellingAlwaysSuggest, 1);
    EXPECT_EQ(gBackgroundColor, SystemColorValue(5));
    EXPECT_EQ(gBackgroundColorMargin, qint32(0x8000000F));
    EXPECT_EQ(gClassificationColorGeneral, qint32(0x80000012));
    EXPECT_EQ(gInterColor[1], RGB(255, 0, 0));
    EXPECT_EQ(gBookmarksDate, u"DD/MM/YYYY");
    EXPECT_EQ((QStringList{gBookmarksColorRed, gBookmarksColorGreen, gBookmarksColorBlue}),
              (QStringList{u"255"_qs, u"255"_qs, u"0"_qs}));
    EXPECT_EQ(gFontName[3], u"Times New Roman");
    EXPECT_EQ(gFontSize[0], 12);
    EXPECT_EQ(gFontSize[kTeleprompterFontSlot], 30);
    EXPECT_TRUE(gShowTipsAtStartup);
    EXPECT_TRUE(gUseMRU);
    // Both folders default to the program folder, which is the scratch folder here.
    EXPECT_EQ(gDirStories, dir_.Path());
    EXPECT_EQ(gDirImages, dir_.Path());
    EXPECT_EQ(startup.mainWindow.window.windowState, 0);
    EXPECT_EQ(startup.mainWindow.window.left, std::nullopt);
    EXPECT_EQ(startup.mainWindow.sizeBarV, std::nullopt);
    EXPECT_EQ(startup.partFonts[0].name, std::nullopt);
    EXPECT_EQ(startup.partFonts[0].size, std::nullopt);
    EXPECT_FALSE(QFile::exists(gIniPath));  // reading never creates the file
}

TEST_F(PreferencesFile, ValuesOutOfFormFallBackAsEachKeyRules) {
    // The rules differ per key. A number outside the accepted set falls back (DailyInterval 5
    // gives 1, CheckSpellingType 3 or −1 gives 0). A non-number or empty text gives BackupAutoTime
    // its default 1 but MonthColumns 0. 99999 is clamped to 32767 and 2.5 is cut to 2. For flags,
    // 1 means on, while yes, 2 or true depend on the key.
    struct Case {
        const char* line;
        std::function<int()> variable;
        int expected;
    } cases[] = {
        {"DailyInterval=5", [] { return gDailyInterval; }, 1},
        {"DailyInterval=7", [] { return gDailyInterval; }, 7},
        {"CheckSpellingType=3", [] { return gCheckSpellingType; }, 0},
        {"CheckSpellingType=-1", [] { return gCheckSpellingType; }, 0},
        {"CheckSpellingType=2", [] { return gCheckSpellingType; }, 2},
        {"BackupAutoTime=abc", [] { return gBackupAutoTime; }, 1},
        {"BackupAutoTime=", [] { return gBackupAutoTime; }, 1},
        {"BackupAutoTime=0", [] { return gBackupAutoTime; }, 0},
        {"BackupAutoTime=99999", [] { return gBackupAutoTime; }, 32767},  // a 16-bit number
        {"MonthColumns=abc", [] { return gMonthColumns; }, 0},
        {"MonthRows=2.5", [] { return gMonthRows; }, 2},
        {"CheckSpellingAlwaysSuggest=yes", [] { return gCheckSpellingAlwaysSuggest; }, 1},
        {"CheckSpellingAlwaysSuggest=0", [] { return gCheckSpellingAlwaysSuggest; }, 0},
        {"CheckSpellingIgnoreUppercase=2", [] { return gCheckSpellingIgnoreUppercase; }, 0},
        {"StatusBarVisible=yes", [] { return int(gStatusBarVisible); }, 1},
        {"StatusBarVisible=2", [] { return int(gStatusBarVisible); }, 1},
        {"TabInText=true", [] { return int(gTabInText); }, 0},
        {"TabInText=1", [] { return int(gTabInText); }, 1},
        {"ColorInformations=abc", [] { return gColorInformations; }, 0},
    };
    // Each case resets the globals and writes a file holding only its one line, so a value read by
    // an earlier case cannot mask a fallback.
    for (const Case& c : cases) {
        ResetPreferences();
        WriteIni(QByteArray("[Preferences]\r\n") + c.line + "\r\n");
        ReadStartupPreferences();
        EXPECT_EQ(c.variable(), c.expected) << c.line;
    }
}

TEST_F(PreferencesFile, TheStyleSheetIsKeptOnlyWhenItsFileExists) {
    const QString other = dir_.Path(QStringLiteral("other.xsl"));
    // An existing stored path wins even with UseXSLT=0, and a stored path whose file is gone gives
    // no style sheet even when the default exists. The default is taken only when UseXSLT is
    // absent and Quillbox.xsl exists.
    struct Case {
        const char* name;
        QByteArray preferences;
        bool defaultFileExists;
        QString expected;
    } cases[] = {
        {"no style sheet when switched off", "UseXSLT=0\r\nXSLT=\r\n", true, QString()},
        {"the default one when UseXSLT is missing", "", true, StylesheetPath()},
        {"not the default one when it is missing", "", false, QString()},
        {"a stored one that exists", "XSLT=" + other.toUtf8() + "\r\n", false, other},
        {"a stored one even when switched off", "UseXSLT=0\r\nXSLT=" + other.toUtf8() + "\r\n", false, other},
        {"not a stored one that is gone", "XSLT=" + dir_.Path(u"gone.xsl"_qs).toUtf8() + "\r\n", true, QString()},
    };
    WriteBytes(other, "<xsl/>");
    for (const Case& c : cases) {
        // The default file is removed before each case and written again only where the case asks,
        // so one case's file cannot satisfy the next.
        QFile::remove(StylesheetPath());
        if (c.defaultFileExists) {
            WriteBytes(StylesheetPath(), "<xsl/>");
        }
        WriteIni("[Preferences]\r\n" + c.preferences);
        ReadStartupPreferences();
        EXPECT_EQ(gXSLT, c.expected) << c.name;
    }
}

TEST_F(PreferencesFile, ASystemColourComesBackAsTheSameNegativeNumber) {
    // The colour is stored as a signed decimal, so a value with its top bit set is written as a
    // negative number and read back to the same qint32.
    WritePreferenceColor(u"BackgroundColorMargin"_qs, SystemColorValue(5));
    EXPECT_TRUE(ReadBytes(gIniPath).contains("BackgroundColorMargin=-2147483643\r\n"));
    ResetPreferences();
    ReadStartupPreferences();
    EXPECT_EQ(gBackgroundColorMargin, SystemColorValue(5));
}

TEST_F(PreferencesFile, TheBookmarksColourIsSplitIntoItsThreeTexts) {
    // One stored colour number is split into three decimal texts: RGB(10, 20, 30) gives "10", "20"
    // and "30".
    WriteIni("[Preferences]\r\nBookmarksColor=" + QByteArray::number(RGB(10, 20, 30)) + "\r\n");
    ReadStartupPreferences();
    EXPECT_EQ((QStringList{gBookmarksColorRed, gBookmarksColorGreen, gBookmarksColorBlue}),
              (QStringList{u"10"_qs, u"20"_qs, u"30"_qs}));
}

TEST_F(PreferencesFile, StoredFoldersAreTakenOnlyWhenTheyExist) {
    // A path longer than 254 characters, which the profile functions used to cut.
    const QString deep = dir_.Path(QString(120, u'a') + u'/' + QString(120, u'b') + u"/stories"_qs);
    // Guards that the path really exceeds 254 characters, since its length depends on the scratch
    // folder's path.
    ASSERT_GT(deep.size(), 254);
    QDir().mkpath(deep);
    // An existing folder is taken in full, while a missing one is ignored and the default stays.
    WriteIni("[Configuration]\r\nDirStories=" + deep.toUtf8() + "\r\nDirImages=" +
             dir_.Path(u"missing"_qs).toUtf8() + "\r\n");
    ReadStartupPreferences();
    EXPECT_EQ(gDirStories, deep);
    EXPECT_EQ(gDirImages, dir_.Path());  // stays the program folder

    WriteIni("[Configuration]\r\nDirStories=" + gIniPath.toUtf8() + "\r\n");  // a file, not a folder
    // A path naming a file is ignored too, and the variable keeps whatever it held before reading,
    // here /kept, instead of going back to the default.
    gDirStories = u"/kept"_qs;
    ReadStartupPreferences();
    EXPECT_EQ(gDirStories, u"/kept");
}

TEST_F(PreferencesFile, FontKeysPresentInTheFileAreReportedForTheStoryParts) {
    // The file mixes well-formed and malformed font keys. Sizes accept a decimal point or a comma
    // (10.5 and 9,5), a non-number size falls back to 12, and italic "yes" is read as off.
    WriteIni("[Preferences]\r\nFontName0=Arial\r\nFontSize0=10.5\r\nFontBold0=1\r\nFontItalic0=yes\r\n"
             "FontSize1=abc\r\nFontSize2=9,5\r\nFontSize8=48\r\nFontBold7=1\r\n");
    const StartupPreferences startup = ReadStartupPreferences();
    EXPECT_EQ(gFontName[0], u"Arial");
    // partFonts reports only slots with keys in the file; slot 3 has none and stays unset.
    EXPECT_EQ(startup.partFonts[0].name, u"Arial"_qs);
    EXPECT_EQ(startup.partFonts[0].size, 10.5);
    EXPECT_TRUE(startup.partFonts[0].bold);
    EXPECT_FALSE(startup.partFonts[0].italic);
    EXPECT_EQ(gFontSize[1], 12);  // not a number: the default, which the part takes too
    EXPECT_EQ(startup.partFonts[1].size, 12.0);
    EXPECT_EQ(gFontSize[2], 9.5);
    EXPECT_EQ(gFontSize[8], 48);
    EXPECT_TRUE(gFontBold[7]);
    EXPECT_EQ(startup.partFonts[3].name, std::nullopt);
}

TEST_F(PreferencesFile, OnAFullDiskThePreferencesFileStaysWhole) {
    const QByteArray old = "[Preferences]\r\nBackupAuto=1\r\n[FileMRU]\r\nUseMRU=0\r\n";
    WriteIni(old);
    gBackupAuto = false;
    gUseMRU = true;
    {
        // While FullDiskScope is alive, both the whole-file writer and the single-key writer fail,
        // and gIniResult reads 0 after the last of them.
        test::FullDiskScope fullDisk;
        WritePreferences();
        WriteIniKey(kSectionPreferences, u"BackupAuto"_qs, u"0"_qs);  // one key alone
        EXPECT_EQ(gIniResult, 0);
    }
    // The file must be byte-identical to before, and no other file, hidden ones included, may be
    // left beside it. So a failed write leaves neither a half-written file nor a leftover.
    EXPECT_EQ(ReadBytes(gIniPath), old);
    EXPECT_EQ(QDir(dir_.Path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Quillbox.ini"});
}

TEST_F(PreferencesFile, TheMainWindowPlacementRoundTrips) {
    // The window fields are given in the order state, left, top, width, height.
    MainWindowPlacement placement;
    placement.window = {2, 100, 200, 9000, 7000};
    placement.sizeBarV = 3000;
    placement.sizeBarVText = 1500;
    placement.sizeBarVImage = 1400;
    WriteMainWindowPlacement(placement);
    // A fresh file gets a [MainWindow] section with the keys in exactly this order.
    EXPECT_EQ(ReadBytes(gIniPath), QByteArray("[MainWindow]\r\nWindowState=2\r\nLeft=100\r\nTop=200\r\nWidth=9000\r\n"
                                              "Height=7000\r\nSizeBarV=3000\r\nSizeBarVText=1500\r\nSizeBarVImage=1400\r\n"));
    const StartupPreferences startup = ReadStartupPreferences();
    EXPECT_EQ(startup.mainWindow.window.windowState, 2);
    EXPECT_EQ(startup.mainWindow.window.height, 7000);
    EXPECT_EQ(startup.mainWindow.sizeBarVImage, 1400);
}

TEST_F(PreferencesFile, WhatOkStoresReadsBackAsItWas) {
    // Every Boolean the other way round, and other values than the defaults.
    for (bool* flag : {&gIPTCCaption, &gIPTCByline, &gNonBreakingSpaces, &gUseAltGrForCaps, &gToolBarVisible,
                       &gButtonsVisible, &gStatusSelected, &gBackupAuto, &gTabInText, &gShowWeekNumbers,
                       &gNewsTopMost, &gTextMLExport, &gUseMRU}) {
        *flag = !*flag;
    }
    // Non-Boolean values are also set away from their defaults. The style-sheet file is created
    // because the reader keeps gXSLT only when its file exists.
    gUseXSLT = false;
    gCheckSpellingType = 2;
    gCheckSpellingAlwaysSuggest = 0;
    gBackupAutoTime = 15;
    gMonthColumns = 3;
    gDailyInterval = 7;
    gBookmarksTime = u"HH:MM"_qs;
    gXSLT = StylesheetPath();
    WriteBytes(StylesheetPath(), "<xsl/>");
    WritePreferences();

    // Snapshots the flags after writing, then resets and reads, so equality proves each flag came
    // from the file rather than surviving in memory.
    const bool flipped[] = {gIPTCCaption, gIPTCByline, gNonBreakingSpaces, gUseAltGrForCaps, gToolBarVisible,
                            gButtonsVisible, gStatusSelected, gBackupAuto, gTabInText, gShowWeekNumbers,
                            gNewsTopMost, gTextMLExport, gUseMRU};
    ResetPreferences();
    ReadStartupPreferences();
    const bool read[] = {gIPTCCaption, gIPTCByline, gNonBreakingSpaces, gUseAltGrForCaps, gToolBarVisible,
                         gButtonsVisible, gStatusSelected, gBackupAuto, gTabInText, gShowWeekNumbers,
                         gNewsTopMost, gTextMLExport, gUseMRU};
    EXPECT_TRUE(std::equal(std::begin(flipped), std::end(flipped), std::begin(read)));
    EXPECT_FALSE(gUseXSLT);
    EXPECT_EQ(gCheckSpellingType, 2);
    EXPECT_EQ(gCheckSpellingAlwaysSuggest, 0);
    EXPECT_EQ(gBackupAutoTime, 15);
    EXPECT_EQ(gMonthColumns, 3);
    EXPECT_EQ(gDailyInterval, 7);
    EXPECT_EQ(gBookmarksTime, u"HH:MM");
    EXPECT_EQ(gXSLT, StylesheetPath());

    const QByteArray file = ReadBytes(gIniPath);
    // The written file opens with the [Preferences] section's first keys and ends with the
    // recent-files section, with the flipped values.
    EXPECT_TRUE(file.startsWith("[Preferences]\r\nCheckSpellingType=2\r\nCheckSpellingAlwaysSuggest=0\r\n"));
    EXPECT_TRUE(file.endsWith("TextMLExport=1\r\n[FileMRU]\r\nUseMRU=0\r\n"));
    EXPECT_FALSE(file.contains("LockMetadata"));  // written by its own menu command
    EXPECT_FALSE(file.contains("FontName"));      // written by the font buttons

    gXSLT.clear();  // an empty style-sheet field removes the key
    WritePreferences();
    EXPECT_FALSE(ReadBytes(gIniPath).contains("\nXSLT="));
}

TEST_F(PreferencesFile, SingleKeyWritersStoreTheirVariable) {
    // Each single-key writer adds just its own key under [Preferences], in call order, into a file
    // that did not exist before. Booleans are written as 0 or 1.
    gLockMetadata = true;
    WriteLockMetadata();
    gMultipleClipboardVisible = false;
    WriteMultipleClipboardVisible();
    gKeepMetadata = true;
    WriteKeepMetadata();
    gUseAltGrForCaps = false;
    WriteUseAltGrForCaps();
    gFontName[8] = u"Courier New"_qs;
    gFontSize[8] = 36.5;
    // The font writer stores all four keys of the slot, each suffixed with the slot number, and
    // the size keeps its fraction.
    WriteFontPreference(8);
    EXPECT_EQ(ReadBytes(gIniPath),
              QByteArray("[Preferences]\r\nLockMetadata=1\r\nMultipleClipboardVisible=0\r\nKeepMetadata=1\r\n"
                         "UseAltGrForCaps=0\r\nFontName8=Courier New\r\nFontSize8=36.5\r\nFontBold8=0\r\n"
                         "FontItalic8=0\r\n"));
}

TEST_F(PreferencesFile, TipOfTheDayAndRecentFiles) {
    // File2 is left out so the recent-files list has a gap.
    WriteIni("[TipOfTheDay]\r\nShowTipsAtStartup=0\r\nLastTipOfTheDay=4\r\n"
             "[FileMRU]\r\nUseMRU=0\r\nFile1=/a/one.xml\r\nFile3=/a/three.xml\r\n");
    ReadStartupPreferences();
    EXPECT_FALSE(gShowTipsAtStartup);
    EXPECT_EQ(gLastTipOfTheDay, 4);
    EXPECT_FALSE(gUseMRU);
    // Slot 0 holds File1, and a missing key gives nullopt in its slot rather than closing the gap.
    const auto files = ReadRecentFiles();
    EXPECT_EQ(files[0], u"/a/one.xml"_qs);
    EXPECT_EQ(files[1], std::nullopt);
    EXPECT_EQ(files[2], u"/a/three.xml"_qs);

    // The stored tip number is read back with the generic number reader, default 0.
    gLastTipOfTheDay = 5;
    WriteTipOfTheDay();
    EXPECT_EQ(ReadIniNumber(u"TipOfTheDay"_qs, u"LastTipOfTheDay"_qs, 0), 5);
}

// ---- Settings of the other windows ------------------------------------------------------------

TEST_F(PreferencesFile, QALeadTextsKeepTheirBlanksAndFlagsAreJudgedByTheirFirstCharacter) {
    QASettings settings = ReadQASettings();  // no section: lead bold on, everything else off
    EXPECT_TRUE(settings.entries[0].bold);
    EXPECT_FALSE(settings.entries[1].italic);
    EXPECT_EQ(settings.entries[0].text, u"");

    // Each blank is stored as the byte A4 so leading and trailing spaces survive in the file.
    // Entry 0 is written under QAText1.
    settings.entries[0].text = u" Q: "_qs;
    settings.entries[1].inter[2] = true;
    WriteQASettings(settings);
    EXPECT_TRUE(ReadBytes(gIniPath).startsWith("[QA]\r\nQAText1=\xA4Q:\xA4\r\nQABold1=1\r\n"));
    EXPECT_EQ(ReadQASettings().entries[0].text, u" Q: ");
    EXPECT_TRUE(ReadQASettings().entries[1].inter[2]);

    // Flags are judged by their first character only: "0x" is off, "1abc" on and "yes" off.
    // QAFollowingInter23 maps to entry 1's followingInter[2].
    WriteIni("[QA]\r\nQAText2=A\xA4\xA4:\r\nQABold1=0x\r\nQAItalic1=1abc\r\nQAFollowingInter23=yes\r\n");
    settings = ReadQASettings();
    EXPECT_EQ(settings.entries[1].text, u"A  :");
    EXPECT_FALSE(settings.entries[0].bold);
    EXPECT_TRUE(settings.entries[0].italic);
    EXPECT_FALSE(settings.entries[1].followingInter[2]);
}

TEST_F(PreferencesFile, SearchTermsAreReadInKeyOrderAndWrittenFromTheFirstKey) {
    // Keys are read in the order of their numbers, not their place in the file, and Contents11 is
    // not read. Gaps in the numbers are closed in the list.
    WriteIni("[NewsWindow]\r\nContents3=third\r\nContents1=first\r\nContents11=ignored\r\nContents5=fifth\r\n");
    EXPECT_EQ(ReadSearchTerms(u"NewsWindow"_qs), (QStringList{u"first"_qs, u"third"_qs, u"fifth"_qs}));
    WriteSearchTerms(u"NewsWindow"_qs, {u"a"_qs, u"b"_qs});
    // Keys beyond the list are neither written nor removed.
    EXPECT_EQ(ReadSearchTerms(u"NewsWindow"_qs), (QStringList{u"a"_qs, u"b"_qs, u"third"_qs, u"fifth"_qs}));
}

TEST_F(PreferencesFile, ColumnWidthsOfZeroOrLessAreNotApplied) {
    // In ColumnWidth0_1 the first number picks the table counting from 0 and the second picks the
    // column counting from 1, so the key lands in columnWidths[0][0]. Zero, negative and
    // non-numeric widths give nullopt, and 1500.6 rounds to 1501.
    WriteIni("[MyStoriesWindow]\r\nSizeBarH=2000\r\nColumnWidth0_1=0\r\nColumnWidth0_2=-5\r\n"
             "ColumnWidth0_3=1500.6\r\nColumnWidth0_4=abc\r\nColumnWidth1_6=900\r\n");
    const MyStoriesWindowSettings settings = ReadMyStoriesWindowSettings();
    EXPECT_EQ(settings.sizeBarH, 2000);
    EXPECT_EQ(settings.columnWidths[0][0], std::nullopt);
    EXPECT_EQ(settings.columnWidths[0][1], std::nullopt);
    EXPECT_EQ(settings.columnWidths[0][2], 1501);
    EXPECT_EQ(settings.columnWidths[0][3], std::nullopt);
    EXPECT_EQ(settings.columnWidths[1][5], 900);
    // No placement keys are present, so the placement stays unset.
    EXPECT_EQ(settings.placement.left, std::nullopt);
}

TEST_F(PreferencesFile, StorySearchOptionsFollowTheirOwnRules) {
    StorySearchSettings settings = ReadStorySearchSettings();
    EXPECT_EQ(settings.searchStoriesInto, std::nullopt);
    EXPECT_EQ(settings.matchCase, std::nullopt);  // the box keeps its designed state
    // SearchOption 4 falls back to 0 while SearchOperator 2 is kept. MatchCase "yes" is read as
    // false rather than left unset, and IndexSortLogs 2 falls back to 0.
    WriteIni("[Configuration]\r\nSearchOption=4\r\nSearchOperator=2\r\nMatchCase=yes\r\nIndexSortLogs=2\r\n");
    settings = ReadStorySearchSettings();
    EXPECT_EQ(settings.searchOption, 0);
    EXPECT_EQ(settings.searchOperator, 2);
    EXPECT_EQ(settings.matchCase, false);
    EXPECT_EQ(ReadIndexSortLogs(), 0);
}

TEST_F(PreferencesFile, NewsWindowColumnsAndChoices) {
    NewsWindowSettings settings = ReadNewsWindowSettings();
    // Without a file the five columns take their default widths and copying headlines is on.
    EXPECT_EQ(settings.columnWidths, (std::array<int, 5>{1400, 800, 400, 400, 400}));
    EXPECT_TRUE(settings.copyHeadlines);
    // SlugLine sets the first column and WordCount the fifth, and a zero width is taken here.
    // CopyHeadlines "yes" leaves copying on, while Select 2 does not turn hover selection on.
    WriteIni("[NewsWindow]\r\nSlugLine=0\r\nWordCount=650\r\nCopyHeadlines=yes\r\nSelect=2\r\n");
    settings = ReadNewsWindowSettings();
    EXPECT_EQ(settings.columnWidths, (std::array<int, 5>{0, 800, 400, 400, 650}));
    EXPECT_TRUE(settings.copyHeadlines);
    EXPECT_FALSE(settings.selectOnHover);
    // CopyHeadlines 0 turns copying off and Select 1 turns hover selection on.
    WriteIni("[NewsWindow]\r\nCopyHeadlines=0\r\nSelect=1\r\n");
    settings = ReadNewsWindowSettings();
    EXPECT_FALSE(settings.copyHeadlines);
    EXPECT_TRUE(settings.selectOnHover);
}

TEST_F(PreferencesFile, TrackingChoicesAreOnOnlyForOne) {
    // "1" turns a tracking choice on while "true" does not, and the message keeps its inner space.
    WriteIni("[TrackingWindow]\r\nTrackingDispatchByAuthor=1\r\nTrackingDisplayLayout=true\r\n"
             "Message=see you\r\n");
    const TrackingWindowSettings settings = ReadTrackingWindowSettings();
    EXPECT_TRUE(settings.dispatchByAuthor);
    EXPECT_FALSE(settings.displayLayout);
    EXPECT_EQ(settings.sizeBarV, std::nullopt);
    EXPECT_EQ(ReadTrackingMessage(), u"see you");
}

}  // namespace
}  // namespace qb
