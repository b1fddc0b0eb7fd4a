#pragma once

#include <QString>
#include <QStringList>

class QApplication;

namespace qb {

class frmQuillbox;

// The program's start: the main window's load, which is the start-up of the whole program.

enum class StartupOutcome {
    ShowWindow,  // the window is ready to be shown
    StayHidden,  // no configuration yet: the first-login window is open and shows the window later
    EndProgram,  // a forced login did not succeed, or a shared folder of the workflow is missing
};

// Sets the program-wide state that comes from no file, finds the files beside the program, takes
// the configuration named on the command line, creates the working folders, reads and applies the
// preferences, loads the configuration, checks the workflow's shared folders, fills the recent-files
// and style-sheet entries of the File menu, chooses the first view and starts the inbox poll.
StartupOutcome Form_Load(frmQuillbox& window, const QString& commandLine);

// The command line as one path: the arguments after the program's name joined by blanks, trimmed.
QString CommandLinePath(const QStringList& arguments);

// The configuration file named on the command line replaces the installed one once it has been
// checked; an empty path, a file that fails the check or a copy that fails changes nothing.
void InstallCommandLineConfiguration(const QString& path);

// The first configured shared folder that does not exist, in the order they are checked; "" when
// all exist (empty settings are skipped).
QString FirstMissingWorkflowFolder();

// The recent files of section FileMRU into mnuFileMRU(1 to 4), and one Export entry per style
// sheet of the XSLT folder (five at most).
void FillRecentFilesMenu(frmQuillbox& window);
void FillStyleSheetEntries(frmQuillbox& window);

// The whole program: the single-instance rule, the main window, its load and the event loop.
int RunQuillbox(QApplication& app);

}  // namespace qb
