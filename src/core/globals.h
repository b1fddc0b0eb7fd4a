#pragma once

#include <QString>

namespace qb {

// ---- Program and files -------------------------------------------------------------------
inline const QString kProductName = QStringLiteral("Quillbox");

extern QString gAppVersion;          // "major.minor.revision"
extern QString gIniPath;             // Quillbox.ini in the program folder
extern QString gConfigurationPath;   // Quillbox.xml in the program folder
extern QString gTipOfTheDayPath;     // TipOfTheDay.xml in the program folder
extern QString gSendFolder;          // program folder + "/Upload/"
extern QString gLogsFolder;          // gSendFolder + "Logs/"
extern QString gXSLTFolder;          // program folder + "/XSLT/"

// ---- INI access scratch: every INI reader and writer goes through these ----------------------
extern QString gIniSection;
extern QString gIniKey;
extern QString gIniValue;
extern int gIniResult;

// Restores every program-wide variable of this header to its built-in default.
void ResetProgramState();

}  // namespace qb
