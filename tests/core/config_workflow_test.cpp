/*
 * Checks how a configuration load fills the workflow and TextML globals: mode flags, folder paths,
 * the user list, and the preferred and intercepted destinations. Each test loads fixture files or
 * inline text through the fixture's Load and LoadText, then reads the globals directly. Some tests
 * load twice in a row to show what a second load replaces, empties or keeps. Flags depend on exact
 * spelling: some switch on only for "true", and others stay on unless the value is exactly
 * "false".
 */
#include <gtest/gtest.h>

#include <QDir>

#include "config_test_fixture.h"
#include "core/config_workflow.h"

namespace qb {
namespace {

// Adds nothing of its own; loading and the prompt stub come from test::ConfigurationTest.
class WorkflowSettings : public test::ConfigurationTest {};

TEST_F(WorkflowSettings, AttributesAndFoldersFromTheFile) {
    ASSERT_TRUE(Load(QStringLiteral("workflow_first.xml")));
    EXPECT_TRUE(gWorkflowVisible);
    EXPECT_TRUE(gForceLogin);
    EXPECT_TRUE(gClearLogsAllowed);
    EXPECT_TRUE(gTrackingEnabled);
    EXPECT_TRUE(gTrackingDisplayAllowed);
    EXPECT_FALSE(gTrackingClearAllowed);  // "True" is not "true"
    // The trailing slash is not stripped, and an absolute path is not rewritten.
    EXPECT_EQ(gPersonalTextsDirectory, QStringLiteral("/news/texts/"));  // as written
    EXPECT_EQ(gPersonalArchivesDirectory, QStringLiteral("/news/archives"));
    EXPECT_EQ(gPersonalImagesDirectory, QStringLiteral("/news/images"));
    // This is a bool flag, unlike the string folders around it.
    EXPECT_FALSE(gControlImagesDirectory);
    EXPECT_EQ(gTrackingTextsDirectory, QStringLiteral("/tracking/texts"));
    EXPECT_EQ(gTrackingImagesDirectory, QStringLiteral("/tracking/images"));
    EXPECT_EQ(gWorkflowDirectory, QStringLiteral("/workflow"));
    EXPECT_EQ(gUpdatesDirectory, QStringLiteral("/updates"));
    EXPECT_EQ(gExportTextsDirectory, QStringLiteral("/export/texts"));
    EXPECT_EQ(gExportImagesDirectory, QStringLiteral("/export/images"));
}

// A newsroom folder copied anywhere keeps working: its relative folders lie in the program
// folder, wherever the program was started from; absolute ones stay as written.
TEST_F(WorkflowSettings, RelativeFoldersLieInTheProgramFolder) {
    // Relative folders must resolve against QUILLBOX_HOME, not the working directory, so the test
    // points the two at different places.
    const QString home = scratch.Path(QStringLiteral("newsroom"));
    qputenv("QUILLBOX_HOME", home.toUtf8());
    const QString startedFrom = QDir::currentPath();
    // The working directory moves to the temp folder, so any resolution against it would show up
    // as a wrong prefix.
    ASSERT_TRUE(QDir::setCurrent(QDir::tempPath()));
    const bool loaded = LoadText(test::ConfigurationText(
        QString(), test::kOneServer + QStringLiteral(
                                    "<Workflow Visible=\"true\" PersonalTextsDirectory=\"Stories/\" "
                                    "PersonalArchivesDirectory=\"Archives\" PersonalImagesDirectory=\"/photos\" "
                                    "TrackingTextsDirectory=\"Shared\\Tracking\\Texts\" "
                                    "WorkflowDirectory=\"./Shared/../Shared/Workflow\" "
                                    "UpdatesDirectory=\"../Updates\" ExportTextsDirectory=\"\"/>")));
    // The directory and environment are restored before any ASSERT, because a failing ASSERT
    // returns at once and would leave them changed for later tests.
    QDir::setCurrent(startedFrom);
    qunsetenv("QUILLBOX_HOME");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(gPersonalTextsDirectory, home + QStringLiteral("/Stories/"));  // its final separator kept
    EXPECT_EQ(gPersonalArchivesDirectory, home + QStringLiteral("/Archives"));
    EXPECT_EQ(gPersonalImagesDirectory, QStringLiteral("/photos"));
    // Backslash separators come out as forward slashes.
    EXPECT_EQ(gTrackingTextsDirectory, home + QStringLiteral("/Shared/Tracking/Texts"));
    // "./Shared/../Shared/Workflow" is cleaned down to home + "/Shared/Workflow".
    EXPECT_EQ(gWorkflowDirectory, home + QStringLiteral("/Shared/Workflow"));
    // "../Updates" climbs out of the newsroom folder into the scratch root, so it no longer starts
    // with home.
    EXPECT_EQ(gUpdatesDirectory, scratch.Path(QStringLiteral("Updates")));
    // An empty attribute stays empty; it does not become the home folder.
    EXPECT_TRUE(gExportTextsDirectory.isEmpty());
}

TEST_F(WorkflowSettings, UsersWithTheirTypesAndThePreferredOnes) {
    ASSERT_TRUE(Load(QStringLiteral("workflow_first.xml")));
    // The count is 6, but each list holds 7 entries, because index 0 is an empty slot and users
    // sit at 1..6.
    EXPECT_EQ(gUserCount, 6);
    EXPECT_EQ(gUserNames, (QStringList{"", "ahale", "Sports", "culture", "Page One", "Layout bare", ""}));
    // Types keep trailing text and spaces exactly as written, as in "L NITF" and "L ".
    EXPECT_EQ(gUserTypes, (QStringList{"", "U", "G", "g", "L NITF", "L ", "U"}));
    // "TRUE" does not make Page One preferred.
    EXPECT_EQ(gPreferredUserCount, 1);
    // The preferred lists also keep the empty slot 0, so one preferred user gives a list of size
    // 2.
    EXPECT_EQ(gPreferredUserNames, (QStringList{"", "Sports"}));
    EXPECT_EQ(gPreferredUserTypes, (QStringList{"", "G"}));
    // Two intercepted destinations give three entries, counting slot 0.
    EXPECT_EQ(gInterceptedUserCount, 2);
    EXPECT_EQ(gInterceptedUserNames, (QStringList{"", "Sports", "bnorth"}));
    EXPECT_EQ(gInterceptedUserTypes, (QStringList{"", "Group", ""}));  // whole, no default
}

TEST_F(WorkflowSettings, TextMLFromTheFile) {
    ASSERT_TRUE(Load(QStringLiteral("workflow_first.xml")));
    // These values come from workflow_first.xml's TextML section.
    EXPECT_TRUE(gTextMLTrackingEnabled);
    EXPECT_EQ(gTextMLServerName, QStringLiteral("docs.harbour.example"));
    EXPECT_EQ(gTextMLTrackingDocBaseName, QStringLiteral("Tracking"));
    EXPECT_FALSE(gTextMLTrackingKeepVersions);
    EXPECT_EQ(gTextMLExportDocBaseName, QStringLiteral("Exports"));
    EXPECT_TRUE(gTextMLExportKeepVersions);  // "FALSE" is not "false"
}

// A new configuration never keeps a destination of the previous one: the preferred list empties
// even though the second file marks nobody preferred.
TEST_F(WorkflowSettings, AReloadGivesTheSecondFilesValuesOnly) {
    ASSERT_TRUE(Load(QStringLiteral("workflow_first.xml")));
    // The second load runs over the first one's globals without a reset in between.
    ASSERT_TRUE(Load(QStringLiteral("workflow_second.xml")));
    EXPECT_FALSE(gWorkflowVisible);
    EXPECT_FALSE(gForceLogin);
    EXPECT_FALSE(gClearLogsAllowed);
    EXPECT_TRUE(gControlImagesDirectory);
    // An empty folder in the second load replaces the first file's path; the old path is not kept.
    EXPECT_TRUE(gPersonalTextsDirectory.isEmpty());
    EXPECT_TRUE(gUpdatesDirectory.isEmpty());
    EXPECT_EQ(gUserNames, (QStringList{"", "cwest"}));
    EXPECT_EQ(gUserTypes, (QStringList{"", "U"}));
    // Nobody is preferred now, so the count is 0 and the list shrinks to just the empty slot 0.
    EXPECT_EQ(gPreferredUserCount, 0);
    EXPECT_EQ(gPreferredUserNames, QStringList{""});
    EXPECT_EQ(gInterceptedUserNames, (QStringList{"", "Business"}));

    // The TextML values from the first file are fully replaced as well.
    EXPECT_FALSE(gTextMLTrackingEnabled);
    EXPECT_EQ(gTextMLServerName, QStringLiteral("localhost"));
    EXPECT_EQ(gTextMLTrackingDocBaseName, QStringLiteral("QuillboxTracking"));
    EXPECT_TRUE(gTextMLTrackingKeepVersions);
    EXPECT_EQ(gTextMLExportDocBaseName, QStringLiteral("QuillboxExport"));
    EXPECT_TRUE(gTextMLExportKeepVersions);
}

TEST_F(WorkflowSettings, AbsentSectionsKeepThePreviousValuesButSwitchModesOff) {
    ASSERT_TRUE(Load(QStringLiteral("workflow_first.xml")));
    // minimal.xml has no Workflow or TextML section, going by what this test expects.
    ASSERT_TRUE(Load(QStringLiteral("minimal.xml")));
    // Mode flags are switched off even though their sections are absent.
    EXPECT_FALSE(gWorkflowVisible);
    EXPECT_FALSE(gClearLogsAllowed);
    EXPECT_FALSE(gTrackingEnabled);
    EXPECT_FALSE(gTextMLTrackingEnabled);
    // Folders, users and the server name are not touched when their section is missing.
    EXPECT_EQ(gWorkflowDirectory, QStringLiteral("/workflow"));
    EXPECT_EQ(gUserCount, 6);
    EXPECT_EQ(gTextMLServerName, QStringLiteral("docs.harbour.example"));
}

TEST_F(WorkflowSettings, NothingBeforeTheFirstWorkflowSection) {
    // With no earlier workflow load, every value stays at its start value: false, empty or 0.
    ASSERT_TRUE(Load(QStringLiteral("minimal.xml")));
    EXPECT_FALSE(gControlImagesDirectory);
    EXPECT_TRUE(gTextMLServerName.isEmpty());
    // This starts false, although a second file that loads after workflow_first.xml turns it on.
    EXPECT_FALSE(gTextMLTrackingKeepVersions);
    EXPECT_EQ(gUserCount, 0);
}

}  // namespace
}  // namespace qb
