/*
 * Checks that, with QUILLBOX_HOME set to a scratch folder, SetProgramPaths puts the ini,
 * configuration and tip files in that folder, and CreateWorkingFolders creates the upload, logs
 * and XSLT folders there.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "core/globals.h"
#include "shell/program_files.h"
#include "support/test_support.h"

namespace qb {
namespace {

TEST(ProgramFiles, PathsLieBesideTheProgramAndFoldersAreCreated) {
    test::ScratchDir home;
    qputenv("QUILLBOX_HOME", home.Path().toUtf8());
    // Clears program state first, so paths set by an earlier test in the same process cannot carry
    // over.
    ResetProgramState();
    SetProgramPaths();
    CreateWorkingFolders();
    qunsetenv("QUILLBOX_HOME");

    EXPECT_EQ(gIniPath, home.Path("Quillbox.ini"));
    EXPECT_EQ(gConfigurationPath, home.Path("Quillbox.xml"));
    EXPECT_EQ(gTipOfTheDayPath, home.Path("TipOfTheDay.xml"));
    EXPECT_EQ(gSendFolder, home.Path("Upload/"));
    EXPECT_EQ(gLogsFolder, home.Path("Upload/Logs/"));
    EXPECT_EQ(gXSLTFolder, home.Path("XSLT/"));
    for (const QString& folder : {gSendFolder, gLogsFolder, gXSLTFolder})
        EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();
}

}  // namespace
}  // namespace qb
