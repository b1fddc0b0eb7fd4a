/*
 * Tests the built-in start values of the program's globals and ResetProgramState. A table of cases
 * names sampled variables from each group, with a way to disturb each one and a check for its
 * default. The table runs once before any reset, to prove the start values, and once after
 * disturbing every row and resetting. Other tests show that a reset only forgets news-window and
 * node pointers without deleting their objects, and that ClearIPTCData empties every variable in
 * the IPTC dataset table.
 */
#include <gtest/gtest.h>

#include <QTreeWidgetItem>
#include <QWidget>

#include <functional>
#include <set>

#include "core/globals.h"
#include "platform/colors/system_colors.h"

namespace qb {
namespace {

class ProgramState : public ::testing::Test {
protected:
    // A reset on both sides keeps disturbed globals from leaking into other tests.
    void SetUp() override { ResetProgramState(); }
    void TearDown() override { ResetProgramState(); }
};

// Each row disturbs one variable and tells whether it holds its built-in value again.
struct ResetCase {
    const char* name;
    std::function<void()> disturb;
    std::function<bool()> isDefault;
};

const std::vector<ResetCase>& ResetCases() {
    // Built once and shared by both tests. The gIniValue row fills the string with 255 NUL
    // characters, which is not empty, so the reset must truly empty it.
    static const std::vector<ResetCase> cases = {
        // Program and files
        {"gIniPath", [] { gIniPath = "/tmp/x.ini"; }, [] { return gIniPath.isEmpty(); }},
        {"gDirStories", [] { gDirStories = "/home/a"; }, [] { return gDirStories.isEmpty(); }},
        {"gAppVersion", [] { gAppVersion = "9"; }, [] { return gAppVersion == QB_APP_VERSION; }},
        // Main window
        {"gFirstActivation", [] { gFirstActivation = false; }, [] { return gFirstActivation; }},
        {"gWordAvailable", [] { gWordAvailable = false; }, [] { return gWordAvailable; }},
        {"gAutoSizeBar2H", [] { gAutoSizeBar2H = false; }, [] { return gAutoSizeBar2H; }},
        {"gColorText", [] { gColorText = RGB(1, 2, 3); }, [] { return gColorText == RGB(0, 0, 0); }},
        {"gColorMarkers", [] { gColorMarkers = 0; }, [] { return gColorMarkers == RGB(175, 175, 175); }},
        {"gTrayIconData", [] { gTrayIconData.hWnd = 7; gTrayIconData.szTip = "x"; },
         [] { return gTrayIconData.hWnd == 0 && gTrayIconData.szTip.isEmpty(); }},
        {"gTrayIconBlink", [] { gTrayIconBlink = 1; }, [] { return gTrayIconBlink == 0; }},
        // Story in the editor
        {"gStoryModified", [] { gStoryModified = true; }, [] { return !gStoryModified; }},
        {"gStoryTypeIndex", [] { gStoryTypeIndex = 3; }, [] { return gStoryTypeIndex == -1; }},
        {"gCurrentTextBox", [] { gCurrentTextBox = 6; }, [] { return gCurrentTextBox == 0; }},
        {"gTextBoxLength", [] { gTextBoxLength[6][kLengthMaximum] = 900; },
         [] { return gTextBoxLength[6][kLengthMaximum] == 0; }},
        {"gAllCaps", [] { gAllCaps[5] = true; }, [] { return !gAllCaps[5]; }},
        {"gPublicationLevels", [] { gPublicationLevels[3] = "Sport"; },
         [] { return gPublicationLevels[3].isEmpty(); }},
        // Notes, search and language tools
        {"gEditingNote", [] { gEditingNote = true; }, [] { return !gEditingNote; }},
        {"gSearchPosition", [] { gSearchPosition = 42; }, [] { return gSearchPosition == 0; }},
        // Images, other files and IPTC data
        {"gStoryTypeMaxImages", [] { gStoryTypeMaxImages = -1; }, [] { return gStoryTypeMaxImages == 0; }},
        {"gMacintoshAccents", [] { gMacintoshAccents = true; }, [] { return !gMacintoshAccents; }},
        {"gIPTCDataImageType", [] { gIPTCDataImageType = "1P"; }, [] { return gIPTCDataImageType.isEmpty(); }},
        {"gIPTCDataOther", [] { gIPTCDataOther = "2:200 x"; }, [] { return gIPTCDataOther.isEmpty(); }},
        // Sending, export and logs
        {"gSendListFileCount", [] { gSendListFileCount = 2; }, [] { return gSendListFileCount == 0; }},
        {"gExportDestinationFolder", [] { gExportDestinationFolder = "/w"; },
         [] { return gExportDestinationFolder.isEmpty(); }},
        // News and tracking windows
        {"gColorNewsAlreadyCopied", [] { gColorNewsAlreadyCopied = 0; },
         [] { return gColorNewsAlreadyCopied == RGB(0, 0, 255); }},
        {"gColorNewsPartiallyCopied", [] { gColorNewsPartiallyCopied = 0; },
         [] { return gColorNewsPartiallyCopied == RGB(128, 128, 128); }},
        {"gTrackingMessageSend", [] { gTrackingMessageSend = true; }, [] { return !gTrackingMessageSend; }},
        // INI access
        {"gIniValue", [] { gIniValue = QString(255, QChar(0)); }, [] { return gIniValue.isEmpty(); }},
        {"gIniResult", [] { gIniResult = 12; }, [] { return gIniResult == 0; }},
    };
    return cases;
}

// No fixture: the program must start with the values a reset gives, before any reset runs.
TEST(ProgramStartValues, AreTheBuiltInDefaults) {
    for (const ResetCase& c : ResetCases())
        EXPECT_TRUE(c.isDefault()) << c.name;
}

// Every row is disturbed before the single reset, so one reset has to restore them all together.
TEST_F(ProgramState, ResetRestoresEveryGroup) {
    for (const ResetCase& c : ResetCases())
        c.disturb();
    ResetProgramState();
    for (const ResetCase& c : ResetCases())
        EXPECT_TRUE(c.isDefault()) << c.name;
}

TEST_F(ProgramState, ResetForgetsNewsWindowsAndNodesWithoutDeletingThem) {
    // QPointer lets the test see afterwards whether the window is still alive.
    QPointer<QWidget> window = new QWidget;
    QTreeWidgetItem node;
    gNewsWindows[2] = window;
    gNode3 = &node;
    ResetProgramState();
    EXPECT_TRUE(gNewsWindows[2].isNull());
    EXPECT_EQ(gNode3, nullptr);
    // The window survives the reset, so the test deletes it itself.
    EXPECT_FALSE(window.isNull());
    delete window;
}

TEST_F(ProgramState, NewsWindowSlotEmptiesWhenTheWindowGoesAway) {
    auto* window = new QWidget;
    gNewsWindows[0] = window;
    // The slot empties itself once its window is deleted, with no reset needed.
    delete window;
    EXPECT_TRUE(gNewsWindows[0].isNull());
}

TEST_F(ProgramState, VersionIsMajorMinorRevision) {
    // Two dots give three parts: major, minor and revision.
    EXPECT_EQ(gAppVersion.count(QLatin1Char('.')), 2);
}

TEST_F(ProgramState, IptcTableNamesEachDatasetOnceAndClearEmptiesThemAll) {
    std::set<int> datasets;
    std::set<QString*> variables;
    for (const IPTCDatasetVariable& entry : kIPTCDatasetVariables) {
        datasets.insert(entry.dataset);
        variables.insert(entry.value);
        *entry.value = QStringLiteral("value");
    }
    // No dataset number and no variable may appear twice in the table.
    EXPECT_EQ(datasets.size(), kIPTCDatasetVariables.size());
    EXPECT_EQ(variables.size(), kIPTCDatasetVariables.size());
    // After every table variable is set to "value", gIPTCDataObjectName reads "value", showing it
    // is one of them.
    EXPECT_EQ(*kIPTCDatasetVariables.front().value, gIPTCDataObjectName);
    // gIPTCDataOther is set separately, so the check also covers whether ClearIPTCData empties it.
    gIPTCDataOther = QStringLiteral("other");

    ClearIPTCData();
    for (const IPTCDatasetVariable& entry : kIPTCDatasetVariables)
        EXPECT_TRUE(entry.value->isEmpty()) << entry.dataset;
    EXPECT_TRUE(gIPTCDataOther.isEmpty());
}

}  // namespace
}  // namespace qb
