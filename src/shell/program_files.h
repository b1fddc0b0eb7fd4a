#pragma once

namespace qb {

// Sets the paths of the files and folders beside the program (gIniPath, gConfigurationPath,
// gTipOfTheDayPath, gSendFolder, gLogsFolder, gXSLTFolder) from the program folder.
void SetProgramPaths();

// Creates the send folder, its logs folder and the style-sheet folder when missing; a folder that
// cannot be created is left to the command that needs it.
void CreateWorkingFolders();

}  // namespace qb
