/*
 * Runs the program's start. RunQuillbox sets the locale, program state and paths, ends at once
 * when the single-instance check refuses, then builds the main window at its design size and
 * passes it to Form_Load. Form_Load resets the state that comes from no file, installs a
 * configuration named on the command line, reads and applies the preferences, parses the
 * configuration and, when the workflow is shown, checks its shared folders before filling the File
 * menu and choosing the first view. Its outcome tells RunQuillbox whether to show the window,
 * leave it hidden behind the first-login window, or return without entering the event loop.
 */
#include "shell/startup.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

#include "shell/configuration_apply.h"
#include "core/config_sections.h"
#include "core/config_workflow.h"
#include "core/configuration.h"
#include "core/configuration_install.h"
#include "core/globals.h"
#include "editor/editor_services.h"
#include "metadata/metadata_services.h"
#include "platform/colors/system_colors.h"
#include "platform/dates/date_formats.h"
#include "platform/files/paths.h"
#include "platform/locale/user_locale.h"
#include "platform/prompts/prompts.h"
#include "shell/frm_quillbox.h"
#include "settings/preferences.h"
#include "shell/program_files.h"
#include "shell/startup_preferences.h"
#include "shell/view_switching.h"
#include "texts/interface_texts.h"
#include "texts/single_instance.h"
#include "texts/texts_services.h"
#include "transmission/transmission_services.h"

namespace qb {

namespace {

// The design size of the main window, kept when the preferences store none.
constexpr int kDesignWidth = 1024;
constexpr int kDesignHeight = 700;

// The values every start begins from, before the preferences or the configuration can overwrite
// them; both automatic splitter sizes start switched on and no story file is named.
void ResetStartState() {
    gForceLogin = false;
    gTextBoxHighlighted.fill(false);
    gWordAvailable = true;
    gAppVersion = QStringLiteral(QB_APP_VERSION);
    gColorText = RGB(0, 0, 0);
    gColorMarkers = RGB(175, 175, 175);
    gFirstActivation = true;
    gAutoSizeBarH = true;
    gAutoSizeBar2H = true;
    gStoryFileName.clear();
}

// A personal folder of the workflow replaces the story or image folder only when it is configured;
// an empty setting keeps the folder chosen earlier.
void ApplyWorkflowPersonalFolders() {
    if (!gPersonalTextsDirectory.isEmpty())
        gDirStories = gPersonalTextsDirectory;
    if (!gPersonalImagesDirectory.isEmpty())
        gDirImages = gPersonalImagesDirectory;
}

// Only reports the folder; ending the program is left to the caller, which returns EndProgram.
void ReportMissingFolderAndEnd(const QString& folder) {
    AppPrompts().Beep();
    AppPrompts().Message(gMsgInvalidDirectory + QStringLiteral(":\n") + folder + QLatin1Char('\n') +
                             gMsgWarningAdministrator,
                         MessageIcon::Critical);
}

// The first view depends on whether the metadata display item is visible, which the preferences
// and configuration have settled before this call.
void ChooseFirstView(const frmQuillbox& window) {
    ShowView(window.mnuDisplayMetadata->isVisible() ? QStringLiteral("Informations") : QStringLiteral("Story"));
}

}  // namespace

// The arguments are joined again because a path with blanks arrives split: {"quillbox", "My",
// "Config.xml"} gives "My Config.xml", and the program name alone gives an empty path.
QString CommandLinePath(const QStringList& arguments) {
    return arguments.mid(1).join(QLatin1Char(' ')).trimmed();
}

void InstallCommandLineConfiguration(const QString& path) {
    if (!path.isEmpty())
        InstallConfigurationFile(path, false);  // a refused or failed copy changes nothing
}

QString FirstMissingWorkflowFolder() {
    // The folders are checked in this fixed order, so the report names the first missing one; an
    // empty setting is skipped, a set one that is not a directory stops the search.
    for (const QString* folder :
         {&gPersonalTextsDirectory, &gPersonalArchivesDirectory, &gPersonalImagesDirectory, &gTrackingTextsDirectory,
          &gTrackingImagesDirectory, &gWorkflowDirectory, &gUpdatesDirectory, &gExportTextsDirectory,
          &gExportImagesDirectory}) {
        if (!folder->isEmpty() && !QFileInfo(NativePath(*folder)).isDir())
            return *folder;
    }
    return QString();
}

void FillRecentFilesMenu(frmQuillbox& window) {
    const auto files = ReadRecentFiles();
    // Items are numbered from 1 while the list is read from 0, so item n shows file n-1; an absent
    // or empty entry leaves its item hidden, and the separator appears only once some file is
    // shown.
    for (int n = 1; n <= int(files.size()); ++n) {
        const std::optional<QString>& path = files[n - 1];
        if (!path || path->isEmpty())
            continue;
        QAction* item = window.mnuFileMRU[n];
        item->setData(*path);
        item->setText(FileNameOf(*path));
        item->setVisible(true);
        window.mnuSepMRU->setVisible(true);
    }
}

void FillStyleSheetEntries(frmQuillbox& window) {
    // Only files ending in .xsl, hidden ones included, sorted by name; each entry keeps the bare
    // file name as its data and shows it after the export caption.
    const QStringList sheets =
        QDir(gXSLTFolder).entryList({QStringLiteral("*.xsl")}, QDir::Files | QDir::Hidden, QDir::Name);
    if (!sheets.isEmpty())
        window.mnuExportSep2->setVisible(true);
    int entry = 0;
    for (const QString& sheet : sheets) {
        if (entry >= int(window.mnuExportXSL.size()))
            break;  // further style sheets have no entry
        QAction* item = window.mnuExportXSL[entry++];
        item->setVisible(true);
        item->setText(gTxtExportXSL + QLatin1Char(' ') + sheet);
        item->setData(sheet);
    }
}

StartupOutcome Form_Load(frmQuillbox& window, const QString& commandLine) {
    // The start state must be reset before anything else reads or sets the globals below.
    ResetStartState();
    window.setWindowTitle(ConfigurationCaption());

    SetProgramPaths();
    InstallCommandLineConfiguration(commandLine);
    // Tested after the command-line install, so a configuration given there counts as present and
    // no first login is waited for.
    const bool waitForLogin = !QFileInfo::exists(gConfigurationPath);
    if (waitForLogin) {
        window.hide();
        ShowFirstLoginWindow(false);
    }
    // The working folders are created even while the first-login window is open.
    CreateWorkingFolders();

    ApplyStartupPreferences(window, ReadStartupPreferences());
    ApplyStartupBorders(window);

    ParseConfiguration();  // a failed load has shown why in the message panel
    // gForceLogin is cleared by ResetStartState and read only after the configuration has been
    // parsed; when the forced login window returns false, the program ends.
    if (gForceLogin && !ShowFirstLoginWindow(true))
        return StartupOutcome::EndProgram;

    // With the workflow shown, a configured shared folder that is missing ends the start before
    // any menu is filled.
    if (gWorkflowVisible) {
        const QString missing = FirstMissingWorkflowFolder();
        if (!missing.isEmpty()) {
            ReportMissingFolderAndEnd(missing);
            return StartupOutcome::EndProgram;
        }
        ApplyWorkflowPersonalFolders();
    }

    FillRecentFilesMenu(window);
    FillStyleSheetEntries(window);
    window.lblNbTotal->setText(gTxtTotalChars + QStringLiteral("=0"));
    // The publication date starts at tomorrow, in the short date format.
    window.txtPublicationDate->setText(FormatShortDate(QDate::currentDate().addDays(1)));

    bool lock = false;
    bool colour = false;
    ApplyMetadataLock(lock, colour);
    UpdateMetadataSummary();

    ChooseFirstView(window);
    // Cleared after all the filling above, so the window opens with the story unmodified.
    gStoryModified = false;
    // The inbox poll runs only with the workflow.
    if (gWorkflowVisible)
        window.Timer1->start();
    if (gEditionMultipleClipboardVisible)
        LoadMultipleClipboard();
    return waitForLogin ? StartupOutcome::StayHidden : StartupOutcome::ShowWindow;
}

int RunQuillbox(QApplication& app) {
    app.setApplicationName(kProductName);
    UseUserLocale();
    ResetProgramState();
    ResetPreferences();
    SetPromptsVersion(gAppVersion);
    // The paths are set here before the single-instance check, and Form_Load sets them again.
    SetProgramPaths();
    // A refused second instance returns 0 before any window exists.
    if (!SingleInstanceAllowsStart())
        return 0;

    frmQuillbox window;
    // The design size; the placement kept in the preferences, applied inside Form_Load, replaces
    // it when one is stored.
    window.resize(kDesignWidth, kDesignHeight);
    switch (Form_Load(window, CommandLinePath(app.arguments()))) {
    case StartupOutcome::EndProgram:
        return 0;
    case StartupOutcome::ShowWindow:
        window.show();
        window.activateWindow();
        break;
    // A hidden window still enters the event loop, so the first-login window can run and show it
    // later.
    case StartupOutcome::StayHidden:
        break;
    }
    return app.exec();
}

}  // namespace qb
