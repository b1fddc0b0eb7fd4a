#include <QApplication>

#include "core/globals.h"
#include "platform/prompts/prompts.h"
#include "shell/frm_quillbox.h"
#include "shell/preferences.h"
#include "shell/program_files.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName(qb::kProductName);

    qb::ResetProgramState();
    qb::ResetPreferences();
    qb::SetPromptsVersion(qb::gAppVersion);
    qb::SetProgramPaths();
    qb::CreateWorkingFolders();
    qb::ReadStartupPreferences();
    qb::gBackupAutoCountdown = qb::gBackupAutoTime;

    qb::frmQuillbox window;
    window.setWindowTitle(qb::kProductName + QLatin1Char(' ') + qb::gAppVersion + QStringLiteral(" - New story"));
    window.resize(1024, 700);
    window.show();
    return app.exec();
}
