/*
 * Drives the main window's start-up, Form_Load, against a scratch program folder named through
 * QUILLBOX_HOME, with every prompt answered and recorded by a ScriptedPrompts. Each test first
 * writes a configuration file and ini keys into that folder, then calls Load. It then checks the
 * returned StartupOutcome, the program globals, the window's widgets and the recorded prompts.
 * Tests that load more than once build a fresh frmQuillbox before each further Load.
 * CommandLinePath is tested on its own, without the fixture.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QScreen>
#include <QTabBar>
#include <QTimer>

#include <memory>

#include "core/config_workflow.h"
#include "core/configuration.h"
#include "core/globals.h"
#include "platform/ini/ini_file.h"
#include "platform/prompts/scripted_prompts.h"
#include "shell/frm_quillbox.h"
#include "settings/preferences.h"
#include "shell/startup.h"
#include "shell/window_placement.h"
#include "support/test_support.h"
#include "texts/interface_texts.h"

namespace qb {
namespace {

using test::FixturePath;
using test::ReadBytes;
using test::WriteBytes;

// The start of the program against a program folder of its own (QUILLBOX_HOME).
class StartupTest : public ::testing::Test {
protected:
    // Sets the home variable, resets program, preference, configuration and text state, and builds
    // a new window, so no test sees globals or widgets left by an earlier one.
    void SetUp() override {
        qputenv("QUILLBOX_HOME", home.Path().toUtf8());
        ResetProgramState();
        ResetPreferences();
        ResetConfiguration();
        ResetInterfaceTexts();
        window = std::make_unique<frmQuillbox>();
    }
    // Deletes the window before anything else, then deletes every top-level frmFirstLogin, so
    // FirstLoginWindow in a later test cannot find one opened here.
    void TearDown() override {
        window.reset();
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == u"frmFirstLogin")
                delete widget;
        }
        qunsetenv("QUILLBOX_HOME");
        ResetConfiguration();
        ResetProgramState();
    }

    // Copies a fixture from the config fixture folder, byte for byte, to Quillbox.xml in the
    // program folder; it must run before Load to be read.
    void InstallConfiguration(const QString& fixture) {
        WriteBytes(home.Path("Quillbox.xml"), ReadBytes(FixturePath(QStringLiteral("config/") + fixture)));
    }
    // Writes one key into Quillbox.ini in the program folder; like InstallConfiguration, it
    // matters only before Load.
    void WriteIni(const QString& section, const QString& key, const QString& value) {
        IniFile(home.Path("Quillbox.ini")).Write(section, key, value);
    }
    // Runs start-up on the current window; the default empty string means no command-line path.
    StartupOutcome Load(const QString& commandLine = QString()) { return Form_Load(*window, commandLine); }

    // Returns the first visible top-level frmFirstLogin, or null; hidden ones are ignored.
    static QWidget* FirstLoginWindow() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == u"frmFirstLogin" && widget->isVisible())
                return widget;
        }
        return nullptr;
    }

    // Formats each visible export action as "text | data", so a test checks its label and the file
    // name it carries in one comparison.
    QStringList VisibleExportEntries() const {
        QStringList entries;
        for (QAction* item : window->mnuExportXSL) {
            if (item->isVisible())
                entries << item->text() + QStringLiteral(" | ") + item->data().toString();
        }
        return entries;
    }

    test::ScratchDir home;
    ScriptedPrompts prompts;
    // Declared after prompts, so prompts is built before it and is destroyed after it.
    ScopedAppPrompts scopedPrompts{prompts};
    std::unique_ptr<frmQuillbox> window;
};

TEST_F(StartupTest, WithoutAConfigurationTheFirstLoginWindowOpensAndTheMainWindowStaysHidden) {
    // The window is shown first, so the check below proves that start-up hid it.
    window->show();
    EXPECT_EQ(Load(), StartupOutcome::StayHidden);
    EXPECT_FALSE(window->isVisible());
    EXPECT_NE(FirstLoginWindow(), nullptr);
    // Start-up went on: the working folders exist and the first view was chosen.
    EXPECT_TRUE(QFileInfo(home.Path("Upload/Logs")).isDir());
    EXPECT_TRUE(QFileInfo(home.Path("XSLT")).isDir());
    EXPECT_FALSE(window->FrameMetadata->isHidden());
}

TEST_F(StartupTest, AConfigurationStartsTheWindowReadyToShow) {
    InstallConfiguration(QStringLiteral("minimal.xml"));
    EXPECT_EQ(Load(), StartupOutcome::ShowWindow);
    EXPECT_EQ(FirstLoginWindow(), nullptr);
    EXPECT_TRUE(gFirstActivation);
    EXPECT_FALSE(gStoryModified);
    EXPECT_FALSE(window->Timer1->isActive());  // no inbox poll outside workflow mode
    EXPECT_FALSE(window->TimerBackupAuto->isActive());
    EXPECT_EQ(window->lblNbTotal->text(), QStringLiteral("Total chars=0"));
    // The title joins "Quillbox ", the version and " - New story".
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Quillbox ") + gAppVersion + QStringLiteral(" - New story"));
    EXPECT_EQ(window->SSTabDisplay->currentIndex(), kTabInformations);
}

TEST_F(StartupTest, SixStyleSheetsGiveFiveExportEntriesAndNoneLeavesTheSeparatorHidden) {
    InstallConfiguration(QStringLiteral("minimal.xml"));
    Load();
    // The XSLT folder is still empty here, so no export entry is visible and the separator is
    // hidden.
    EXPECT_FALSE(window->mnuExportSep2->isVisible());
    EXPECT_TRUE(VisibleExportEntries().isEmpty());

    // The folder gets six .xsl files and one .txt file; the expected list below holds a.xsl to
    // e.xsl, in name order, so neither f.xsl nor notes.txt gives an entry.
    for (const char* name : {"a.xsl", "b.xsl", "c.xsl", "d.xsl", "e.xsl", "f.xsl", "notes.txt"})
        WriteBytes(home.Path(QStringLiteral("XSLT/") + QLatin1String(name)), "<x/>");
    // A new window is built, so the second Load fills menus that the first Load has not already
    // touched.
    window = std::make_unique<frmQuillbox>();
    Load();
    EXPECT_TRUE(window->mnuExportSep2->isVisible());
    EXPECT_EQ(VisibleExportEntries(), (QStringList{QStringLiteral("Export XSL transformation: a.xsl | a.xsl"),
                                                   QStringLiteral("Export XSL transformation: b.xsl | b.xsl"),
                                                   QStringLiteral("Export XSL transformation: c.xsl | c.xsl"),
                                                   QStringLiteral("Export XSL transformation: d.xsl | d.xsl"),
                                                   QStringLiteral("Export XSL transformation: e.xsl | e.xsl")}));
}

TEST_F(StartupTest, RecentFilesAreShownWithTheirFileNames) {
    InstallConfiguration(QStringLiteral("minimal.xml"));
    // File1 holds a full path, File2 is absent and File3 holds a bare name: the menu shows the
    // last path part as text and keeps the stored value as data.
    WriteIni(QStringLiteral("FileMRU"), QStringLiteral("File1"), QStringLiteral("/stories/harbour.xml"));
    WriteIni(QStringLiteral("FileMRU"), QStringLiteral("File3"), QStringLiteral("bare.xml"));
    WriteIni(QStringLiteral("FileMRU"), QStringLiteral("UseMRU"), QStringLiteral("0"));
    Load();
    EXPECT_TRUE(window->mnuSepMRU->isVisible());
    EXPECT_TRUE(window->mnuFileMRU[1]->isVisible());
    EXPECT_EQ(window->mnuFileMRU[1]->text(), QStringLiteral("harbour.xml"));
    EXPECT_EQ(window->mnuFileMRU[1]->data().toString(), QStringLiteral("/stories/harbour.xml"));
    // With no File2 key, slot 2 stays hidden while slot 3 is shown, so slots are filled by key
    // number and not packed together.
    EXPECT_FALSE(window->mnuFileMRU[2]->isVisible());
    EXPECT_EQ(window->mnuFileMRU[3]->text(), QStringLiteral("bare.xml"));  // shown whatever UseMRU says
}

// A workflow configuration whose shared folders all lie in the program folder; `missing` names
// the one attribute whose folder is not created.
QString WorkflowConfiguration(const test::ScratchDir& home, const QString& missing) {
    QString attributes;
    // Each of the nine folders lies under shared/ in the program folder; its path goes into the
    // attribute even when the folder is not created.
    for (const char* name : {"PersonalTextsDirectory", "PersonalArchivesDirectory", "PersonalImagesDirectory",
                             "TrackingTextsDirectory", "TrackingImagesDirectory", "WorkflowDirectory",
                             "UpdatesDirectory", "ExportTextsDirectory", "ExportImagesDirectory"}) {
        const QString attribute = QLatin1String(name);
        const QString folder = home.Path(QStringLiteral("shared/") + attribute);
        // An empty missing matches no attribute, so every folder gets created.
        if (attribute != missing)
            QDir().mkpath(folder);
        attributes += QStringLiteral(" %1=\"%2\"").arg(attribute, folder);
    }
    return QStringLiteral("<Quillbox><FTPTransmission><FTPServer IPNumber=\"10.0.0.1\"/></FTPTransmission>"
                          "<Workflow Visible=\"true\"%1/><Metadata/><Story/>"
                          "<Publications><Publication Name=\"P\"/></Publications></Quillbox>")
        .arg(attributes);
}

TEST_F(StartupTest, AMissingWorkflowFolderEndsTheProgramWithTheCriticalMessage) {
    // Only WorkflowDirectory is absent, and an MRU key is written so the test can show that
    // start-up stopped before it read the recent files.
    WriteBytes(home.Path("Quillbox.xml"), WorkflowConfiguration(home, QStringLiteral("WorkflowDirectory")).toUtf8());
    WriteIni(QStringLiteral("FileMRU"), QStringLiteral("File1"), QStringLiteral("/stories/harbour.xml"));

    EXPECT_EQ(Load(), StartupOutcome::EndProgram);
    // ASSERT rather than EXPECT stops the test before Asked()[1] is read when fewer than two
    // prompts were recorded.
    ASSERT_EQ(prompts.Asked().size(), 2);
    EXPECT_EQ(prompts.Asked()[0].kind, PromptKind::Beep);
    const RecordedPrompt& message = prompts.Asked()[1];
    EXPECT_EQ(message.icon, MessageIcon::Critical);
    EXPECT_EQ(message.title, QStringLiteral("Quillbox ") + gAppVersion);
    // The message text is "Invalid directory:", a newline, the missing folder's path, a newline,
    // then "Contact your system administrator".
    EXPECT_EQ(message.text, QStringLiteral("Invalid directory:\n") + home.Path("shared/WorkflowDirectory") +
                                QStringLiteral("\nContact your system administrator"));
    EXPECT_FALSE(window->mnuSepMRU->isVisible());  // the program ended before the recent files
    EXPECT_FALSE(window->Timer1->isActive());
}

TEST_F(StartupTest, InWorkflowModeThePersonalFoldersAreOfferedAndTheInboxIsPolled) {
    WriteBytes(home.Path("Quillbox.xml"), WorkflowConfiguration(home, QString()).toUtf8());
    EXPECT_EQ(Load(), StartupOutcome::ShowWindow);
    // With every folder present, the personal texts and images folders become the stories and
    // images folders, and Timer1 polls every 5000 ms.
    EXPECT_EQ(gDirStories, home.Path("shared/PersonalTextsDirectory"));
    EXPECT_EQ(gDirImages, home.Path("shared/PersonalImagesDirectory"));
    EXPECT_TRUE(window->Timer1->isActive());
    EXPECT_EQ(window->Timer1->interval(), 5000);
}

TEST_F(StartupTest, TheCommandLineConfigurationIsInstalledOnlyWhenItIsValid) {
    InstallConfiguration(QStringLiteral("minimal.xml"));
    const QByteArray installed = ReadBytes(home.Path("Quillbox.xml"));

    // The element is never closed, so the file is no valid configuration and must leave the
    // installed one as it was.
    WriteBytes(home.Path("broken.xml"), "<Quillbox><Metadata/>");
    Load(home.Path("broken.xml"));
    EXPECT_EQ(ReadBytes(home.Path("Quillbox.xml")), installed);

    window = std::make_unique<frmQuillbox>();
    // The path is wrapped in double quotes that are kept as part of the file name, so it names no
    // file and nothing is installed.
    Load(QLatin1Char('"') + FixturePath(QStringLiteral("config/workflow_second.xml")) + QLatin1Char('"'));
    EXPECT_EQ(ReadBytes(home.Path("Quillbox.xml")), installed);  // quotes are part of the path

    window = std::make_unique<frmQuillbox>();
    Load(FixturePath(QStringLiteral("config/workflow_second.xml")));
    // The bare path of a valid configuration replaces Quillbox.xml with that file's exact bytes.
    EXPECT_EQ(ReadBytes(home.Path("Quillbox.xml")), ReadBytes(FixturePath(QStringLiteral("config/workflow_second.xml"))));
}

TEST(CommandLine, TheArgumentsAfterTheProgramAreOnePath) {
    EXPECT_EQ(CommandLinePath({QStringLiteral("Quillbox")}), QString());
    EXPECT_EQ(CommandLinePath({QStringLiteral("Quillbox"), QStringLiteral("/a b/c.xml")}), QStringLiteral("/a b/c.xml"));
    // Arguments after the program name are joined with single spaces and the end is trimmed: "/a"
    // and "b.xml " give "/a b.xml ", then "/a b.xml".
    EXPECT_EQ(CommandLinePath({QStringLiteral("Quillbox"), QStringLiteral("/a"), QStringLiteral("b.xml ")}),
              QStringLiteral("/a b.xml"));
}

// Sizes in the preferences file that no screen can have, or that are no numbers at all, still
// give a window on the screen.
TEST_F(StartupTest, HugeNegativeAndJunkStoredSizesGiveAWindowOnTheScreen) {
    // The values cover both sides of the 32-bit range, a 20-digit number, floats that overflow,
    // text, an empty value and a hex form.
    const QStringList values = {"2147483648", "2147483647", "-2147483648", "-2147483649", "99999999999999999999",
                                "1e400",      "-1e400",     "junk",        "",            "0x7fffffff"};
    InstallConfiguration(QStringLiteral("minimal.xml"));
    for (const QString& value : values) {
        SCOPED_TRACE(value.toStdString());
        // The same value goes into all five size keys, so every dimension is bad at once.
        for (const char* key : {"Left", "Top", "Width", "Height", "SizeBarV"})
            WriteIni(QStringLiteral("MainWindow"), QLatin1String(key), value);
        WriteIni(QStringLiteral("MainWindow"), QStringLiteral("WindowState"), QStringLiteral("0"));
        window = std::make_unique<frmQuillbox>();
        Load();
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // For each value the window must still overlap the available screen area and fit inside it
        // in both width and height.
        EXPECT_TRUE(window->geometry().intersects(screen)) << window->geometry().x() << "," << window->geometry().y();
        EXPECT_LE(window->width(), screen.width());
        EXPECT_LE(window->height(), screen.height());
    }
}

TEST_F(StartupTest, AStoredMinimisedStateIsTakenWithoutThePosition) {
    InstallConfiguration(QStringLiteral("minimal.xml"));
    // The stored state asks for a minimised window while Left holds a far position; the window is
    // minimised and the stored Left is not applied to its x.
    WriteIni(QStringLiteral("MainWindow"), QStringLiteral("WindowState"), QStringLiteral("1"));
    WriteIni(QStringLiteral("MainWindow"), QStringLiteral("Left"), QStringLiteral("3000"));
    Load();
    EXPECT_TRUE(window->windowState() & Qt::WindowMinimized);
    EXPECT_NE(window->x(), 200);  // 3000 twips
}

}  // namespace
}  // namespace qb
