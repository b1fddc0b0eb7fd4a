/*
 * Tests the configuration update that the main window installs on its first activation, and the
 * function that builds the update's path from the updates folder and the user name. Each fixture
 * test starts from the same state: the minimal configuration is installed and parsed, workflow
 * mode is on, the user is "editor1", the first-activation flag is set and the story is marked
 * modified. The test then places an update file under the shared updates folder and calls
 * Form_Activate. It checks the installed file, its " BAK" copy, whether the update file remains,
 * the status panel, and the scripted prompt messages and beeps.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <memory>

#include "core/config_keywords.h"
#include "core/config_metadata_fields.h"
#include "core/config_sections.h"
#include "core/config_workflow.h"
#include "core/configuration.h"
#include "core/globals.h"
#include "platform/prompts/scripted_prompts.h"
#include "platform/widgets/status_bar.h"
#include "shell/display_controls.h"
#include "shell/frm_quillbox.h"
#include "shell/main_window_events.h"
#include "settings/preferences.h"
#include "support/test_support.h"
#include "texts/interface_texts.h"

namespace qb {
namespace {

using test::FixturePath;
using test::ReadBytes;
using test::WriteBytes;

// The update sits in a subfolder named by the user name's first letter in upper case, so "editor1"
// gives E/editor1.xml. A trailing backslash on the folder gives the same path as none. Empty and
// dot names, names with either slash, and an empty folder all give an empty path.
TEST(ConfigurationUpdatePath, TheUserNameNamesOneFileInsideTheUpdatesFolder) {
    test::ScratchDir updates;
    EXPECT_EQ(ConfigurationUpdatePathFor(updates.Path(), QStringLiteral("editor1")),
              updates.Path("E/editor1.xml"));
    EXPECT_EQ(ConfigurationUpdatePathFor(updates.Path() + QStringLiteral("\\"), QStringLiteral("bob")),
              updates.Path("B/bob.xml"));
    for (const char* name : {"", "..", ".", "../evil", "a/b", "a\\b"})
        EXPECT_EQ(ConfigurationUpdatePathFor(updates.Path(), QLatin1String(name)), QString()) << name;
    EXPECT_EQ(ConfigurationUpdatePathFor(QString(), QStringLiteral("editor1")), QString());
}

// The first activation in workflow mode, with the installed configuration, its " BAK" copy and
// the update waiting for user "editor1" in the shared updates folder.
class FirstActivationTest : public ::testing::Test {
protected:
    // Every reset runs before the paths are set. The window is created before ParseConfiguration
    // reads the file, and the workflow and author globals are set only after parsing.
    void SetUp() override {
        ResetProgramState();
        ResetPreferences();
        ResetConfiguration();
        ResetInterfaceTexts();
        gIniPath = folder.Path("Quillbox.ini");
        gConfigurationPath = folder.Path("Quillbox.xml");
        // The installed configuration is written into the scratch folder, where ParseConfiguration
        // reads it through gConfigurationPath.
        WriteBytes(gConfigurationPath, installed);
        gShowTipsAtStartup = false;
        window = std::make_unique<frmQuillbox>();
        ASSERT_TRUE(ParseConfiguration());
        gWorkflowVisible = true;
        gUpdatesDirectory = folder.Path("updates");
        gAuthor = QStringLiteral("editor1");
        gFirstActivation = true;
        // The story starts marked modified so each test can see whether activation cleared the
        // flag.
        gStoryModified = true;
    }
    void TearDown() override {
        // The window is destroyed before the configuration and program state are reset, and
        // gAuthor is cleared explicitly alongside the resets.
        window.reset();
        gAuthor.clear();
        ResetConfiguration();
        ResetProgramState();
    }

    // This is the path ConfigurationUpdatePathFor gives for "editor1" under the fixture's updates
    // folder.
    QString UpdatePath() const { return folder.Path("updates/E/editor1.xml"); }
    // The backup name appends " BAK" to the full configuration path instead of changing the
    // extension.
    QString BakPath() const { return gConfigurationPath + QStringLiteral(" BAK"); }
    QString PanelText() const { return window->StatusBarQuillbox->PanelText(kPanelMessage); }

    test::ScratchDir folder;
    const QByteArray installed = ReadBytes(FixturePath(QStringLiteral("config/minimal.xml")));
    const QByteArray update = ReadBytes(FixturePath(QStringLiteral("config/transmission_first.xml")));
    // scopedPrompts is declared after prompts, so it is destroyed first and never outlives the
    // prompts it installs.
    ScriptedPrompts prompts;
    ScopedAppPrompts scopedPrompts{prompts};
    std::unique_ptr<frmQuillbox> window;
};

// A valid update replaces the configuration byte for byte, and the old file becomes the BAK copy.
// The share copy is deleted and the status panel shows the path with no picture. There is no
// message box and one beep, the story is no longer modified, and the Informations toolbar button
// is checked.
TEST_F(FirstActivationTest, AValidUpdateIsInstalledKeptAsBakAndRemovedFromTheShare) {
    WriteBytes(UpdatePath(), update);
    Form_Activate();

    EXPECT_EQ(ReadBytes(gConfigurationPath), update);
    EXPECT_EQ(ReadBytes(BakPath()), installed);
    EXPECT_FALSE(QFileInfo::exists(UpdatePath()));
    EXPECT_EQ(gConfigurationUpdatePath, UpdatePath());
    EXPECT_EQ(PanelText(), QStringLiteral("Configuration file updated: ") + UpdatePath());
    EXPECT_TRUE(window->StatusBarQuillbox->PanelPicture(kPanelMessage).isNull());
    EXPECT_TRUE(prompts.Messages().isEmpty());
    EXPECT_EQ(prompts.BeepCount(), 1);
    EXPECT_FALSE(gStoryModified);
    EXPECT_TRUE(window->ToolbarTools->Button(QStringLiteral("Informations"))->isChecked());
}

// Makes a file impossible to delete, also for root when the file system allows it.
bool MakeUndeletable(const QString& file, bool undeletable) {
    const QString folder = QFileInfo(file).absolutePath();
    if (undeletable) {
        // Without write permission on the folder, an ordinary user cannot delete the file. chattr
        // +i makes the file immutable where the file system and privileges allow it, which also
        // stops root.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), file});
    } else {
        // Unlocking undoes both steps: the immutable flag is cleared first, then the folder is
        // made writable again.
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), file});
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // When unlocking, this always returns true. When locking, it returns true only if a removal
    // attempt now fails; if the removal succeeds, the file is gone.
    return !undeletable || !QFile(file).remove();
}

// A locked update is still installed and backed up, but it stays on the share. One Critical
// message, answered with the queued OK, reports that it could not be deleted.
TEST_F(FirstActivationTest, AnUpdateThatCannotBeDeletedIsUsedAndTheUserIsTold) {
    WriteBytes(UpdatePath(), update);
    const bool undeletable = MakeUndeletable(UpdatePath(), true);
    // If the lock did not take, the check has already removed the file, so the folder is unlocked
    // and the test skipped.
    if (!undeletable) {
        MakeUndeletable(UpdatePath(), false);
        GTEST_SKIP() << "this file system lets the update file be deleted";
    }
    prompts.Answer(PromptAnswer::OK);
    Form_Activate();
    // Unlocked before the checks, because a failed ASSERT returns from the test and would skip
    // this line.
    MakeUndeletable(UpdatePath(), false);

    EXPECT_EQ(ReadBytes(gConfigurationPath), update);
    EXPECT_EQ(ReadBytes(BakPath()), installed);
    EXPECT_TRUE(QFileInfo::exists(UpdatePath()));
    ASSERT_EQ(prompts.Messages().size(), 1);
    EXPECT_EQ(prompts.Messages()[0].icon, MessageIcon::Critical);
    EXPECT_EQ(prompts.Messages()[0].text, QStringLiteral("Configuration file updated:\n") + UpdatePath() +
                                              QStringLiteral("\nBut impossible to delete configuration file on FTP server"));
    EXPECT_EQ(prompts.BeepCount(), 1);
    EXPECT_FALSE(gStoryModified);
}

// A truncated XML update is rejected. The installed file stays unchanged, no BAK is made, the
// update stays for the next start, one Critical message is shown and the story stays modified.
TEST_F(FirstActivationTest, AnInvalidUpdateChangesNothingAndStaysForTheNextStart) {
    gStoryFileName = QStringLiteral("open.xml");  // a story already open is not started afresh
    WriteBytes(UpdatePath(), "<Quillbox><FTPTransmission>");
    prompts.Answer(PromptAnswer::OK);
    Form_Activate();

    EXPECT_EQ(ReadBytes(gConfigurationPath), installed);
    EXPECT_FALSE(QFileInfo::exists(BakPath()));
    EXPECT_TRUE(QFileInfo::exists(UpdatePath()));
    ASSERT_EQ(prompts.Messages().size(), 1);
    EXPECT_EQ(prompts.Messages()[0].icon, MessageIcon::Critical);
    EXPECT_EQ(prompts.Messages()[0].text, QStringLiteral("New configuration file invalid:\n") + UpdatePath() +
                                              QStringLiteral("\nConfiguration file not changed"));
    EXPECT_TRUE(gStoryModified);
}

// There are two activations, first with a forced login and then outside workflow mode. Neither
// installs the update or removes it from the share.
TEST_F(FirstActivationTest, NoUpdateIsLookedForWithAForcedLoginOrOutsideWorkflowMode) {
    WriteBytes(UpdatePath(), update);
    gForceLogin = true;
    Form_Activate();
    gForceLogin = false;
    gWorkflowVisible = false;
    Form_Activate();
    EXPECT_EQ(ReadBytes(gConfigurationPath), installed);
    EXPECT_TRUE(QFileInfo::exists(UpdatePath()));
}

// After Form_Deactivate, an activation ignores the waiting update, and the Informations button
// unchecked beforehand stays unchecked.
TEST_F(FirstActivationTest, OnlyTheFirstActivationBeforeADeactivationRunsTheTasks) {
    Form_Deactivate();
    WriteBytes(UpdatePath(), update);
    window->ToolbarTools->Button(QStringLiteral("Informations"))->setChecked(false);
    Form_Activate();
    EXPECT_EQ(ReadBytes(gConfigurationPath), installed);
    EXPECT_FALSE(window->ToolbarTools->Button(QStringLiteral("Informations"))->isChecked());
}

}  // namespace
}  // namespace qb
