#include "core/globals.h"

namespace qb {

QString gAppVersion;
QString gIniPath;
QString gConfigurationPath;
QString gTipOfTheDayPath;
QString gSendFolder;
QString gLogsFolder;
QString gXSLTFolder;

QString gIniSection;
QString gIniKey;
QString gIniValue;
int gIniResult = 0;

void ResetProgramState() {
    gAppVersion = QStringLiteral(QB_APP_VERSION);
    gIniPath.clear();
    gConfigurationPath.clear();
    gTipOfTheDayPath.clear();
    gSendFolder.clear();
    gLogsFolder.clear();
    gXSLTFolder.clear();
    gIniSection.clear();
    gIniKey.clear();
    gIniValue.clear();
    gIniResult = 0;
}

}  // namespace qb
