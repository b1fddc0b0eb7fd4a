/*
 * Builds the global paths of the files and folders kept beside the program, then creates the
 * working folders; SetProgramPaths has to run first, as CreateWorkingFolders reads the folder
 * globals it fills.
 */
#include "shell/program_files.h"

#include <QDir>

#include "core/globals.h"
#include "platform/files/program_folder.h"

namespace qb {

void SetProgramPaths() {
    gIniPath = ProgramFile(QStringLiteral("Quillbox.ini"));
    gConfigurationPath = ProgramFile(QStringLiteral("Quillbox.xml"));
    gTipOfTheDayPath = ProgramFile(QStringLiteral("TipOfTheDay.xml"));
    gSendFolder = ProgramFile(QStringLiteral("Upload/"));
    gLogsFolder = gSendFolder + QStringLiteral("Logs/");
    gXSLTFolder = ProgramFile(QStringLiteral("XSLT/"));
}

void CreateWorkingFolders() {
    for (const QString& folder : {gSendFolder, gLogsFolder, gXSLTFolder})
        QDir().mkpath(folder);
}

}  // namespace qb
