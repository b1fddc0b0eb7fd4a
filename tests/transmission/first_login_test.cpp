/*
 * Tests the first-login window, which fetches a user's configuration by FTP from a local
 * FtpTestServer or copies it from an UPDATES folder on a file server, then installs it over
 * gConfigurationPath. The fixture first writes an installed configuration, replaces the
 * ShowMainWindow and EndProgram hooks with counters, and scripts every prompt. Each test then
 * reads the outcome from the counters, the shown messages and the bytes of the configuration file.
 * Success must install the fetched file unchanged, read it and show the main window. Every failure
 * must end the program and leave the installed file and the program folder as they were.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

#include "core/config_metadata_fields.h"
#include "core/config_transmission.h"
#include "core/config_workflow.h"
#include "core/configuration.h"
#include "core/globals.h"
#include "platform/prompts/scripted_prompts.h"
#include "support/test_support.h"
#include "transmission/c_ftp.h"
#include "transmission/frm_first_login.h"
#include "transmission/ftp_test_server.h"
#include "transmission/transmission_hooks.h"

namespace qb::test {
namespace {

// Messages join their lines with CRLF.
const QString kCrLf = QStringLiteral("\r\n");

// A configuration holding only its required sections and the name of a mail server, so that a
// test can tell which configuration was read. Its lines end in LF: an ASCII transfer would
// change them.
QByteArray Configuration(const QString& mailServer) {
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Quillbox>\n"
                          "  <FTPTransmission><FTPServer IPNumber=\"10.0.0.9\"/></FTPTransmission>\n"
                          "  <SMTPTransmission SMTPServerName=\"%1\"/>\n"
                          "  <Metadata/>\n  <Story/>\n"
                          "  <Publications><Publication Name=\"Minimal\"/></Publications>\n</Quillbox>\n")
        .arg(mailServer)
        .toUtf8();
}

// The first-login window over a program folder that holds an installed configuration (the one
// a forced login replaces), with the main window's two hooks counted.
class FirstLoginTest : public ::testing::Test {
protected:
    // Global state is reset before the configuration path is set, and the hooks are saved so that
    // TearDown can put back what was there before.
    void SetUp() override {
        ResetProgramState();
        ResetConfiguration();
        // The version appears in every message title and in the window title checked below.
        gAppVersion = QStringLiteral("1.0.0");
        gConfigurationPath = scratch_.Path(QStringLiteral("program/Quillbox.xml"));
        WriteBytes(gConfigurationPath, installed_);
        saved_ = transmissionHooks();
        transmissionHooks().ShowMainWindow = [this] { ++shown_; };
        transmissionHooks().EndProgram = [this] { ++ended_; };
        // The handler does nothing, so an unscripted message does not fail a test by itself and is
        // judged only through Messages().
        prompts_.SetUnexpectedHandler([](const QString&) {});  // every message has one button: OK
    }
    void TearDown() override {
        // The window is destroyed before its hooks are restored.
        window_.reset();
        transmissionHooks() = saved_;
        ResetConfiguration();
        ResetProgramState();
    }

    // Each call replaces the previous window. The port is set on the window's own client so that
    // its FTP road reaches the test server.
    frmFirstLogin& Open() {
        window_ = std::make_unique<frmFirstLogin>();
        window_->mFTP->SetPort(ftp_.Port());
        return *window_;
    }
    frmFirstLogin& OpenFtp(const QString& login, const QString& password = FtpTestServer::kPassword) {
        Open();
        // optServer[0] is the FTP road and optServer[1] the file-server road, as the label texts
        // in the first test show.
        window_->optServer[0]->setChecked(true);
        window_->txtServer->setText(QStringLiteral("127.0.0.1"));
        window_->txtUser->setText(login);
        window_->txtPassword->setText(password);
        return *window_;
    }
    frmFirstLogin& OpenFileServer(const QString& folder, const QString& login) {
        Open();
        window_->optServer[1]->setChecked(true);
        window_->txtServer->setText(folder);
        window_->txtUser->setText(login);
        return *window_;
    }

    QString Remote(const QString& name) const { return scratch_.Path(QStringLiteral("ftp/") + name); }
    QString Updates(const QString& name = QString()) const { return scratch_.Path(QStringLiteral("UPDATES/") + name); }

    // The one message shown, which must be critical.
    QString OnlyMessage() const {
        // The counts are checked with EXPECT, so a missing message fails the test but still
        // returns an empty text for the caller's own checks.
        const auto messages = prompts_.Messages();
        EXPECT_EQ(messages.size(), 1);
        if (messages.isEmpty()) return QString();
        EXPECT_EQ(messages[0].icon, MessageIcon::Critical);
        EXPECT_EQ(messages[0].title, QStringLiteral("Quillbox 1.0.0"));
        return messages[0].text;
    }
    // A failure: the program ends, the main window is not shown, the installed file is untouched.
    void ExpectEndedWithInstalledKept() {
        EXPECT_EQ(ended_, 1);
        EXPECT_EQ(shown_, 0);
        EXPECT_FALSE(window_->Done());
        EXPECT_EQ(ReadBytes(gConfigurationPath), installed_);
        // Only Quillbox.xml may remain, so no downloaded or temporary copy is left beside it.
        EXPECT_EQ(QDir(FolderOf()).entryList(QDir::Files), QStringList{QStringLiteral("Quillbox.xml")});
    }
    // Success: the new file is installed byte for byte and read, the main window shown.
    void ExpectLoggedInWith(const QByteArray& configuration, const QString& mailServer) {
        EXPECT_EQ(ended_, 0);
        EXPECT_EQ(shown_, 1);
        EXPECT_TRUE(window_->Done());
        EXPECT_EQ(ReadBytes(gConfigurationPath), configuration);
        // The mail server comes from the new file, which shows it was read and not only copied.
        EXPECT_EQ(gSMTPServerName, mailServer);
        EXPECT_FALSE(gStoryModified);
        EXPECT_EQ(QDir(FolderOf()).entryList(QDir::Files), QStringList{QStringLiteral("Quillbox.xml")});
    }
    QString FolderOf() const { return scratch_.Path(QStringLiteral("program")); }

    // Declaration order matters: scratch_ comes before ftp_, which serves a folder inside it, and
    // prompts_ comes before scopedPrompts_, which refers to it.
    ScratchDir scratch_;
    FtpTestServer ftp_{scratch_.Path(QStringLiteral("ftp"))};
    ScriptedPrompts prompts_;
    ScopedAppPrompts scopedPrompts_{prompts_};
    TransmissionHooks saved_;
    std::unique_ptr<frmFirstLogin> window_;
    const QByteArray installed_ = Configuration(QStringLiteral("installed.example"));
    int shown_ = 0;
    int ended_ = 0;
};

// By default the window opens on the FTP road with a masked password. A forced login opens on the
// file-server road instead, filled from gUpdatesDirectory and gAuthor, with the password disabled.
TEST_F(FirstLoginTest, TheWindowOpensOnTheRoadTheConfigurationAsksFor) {
    Open();
    EXPECT_EQ(window_->windowTitle(), QStringLiteral("Quillbox 1.0.0 - Login"));
    EXPECT_TRUE(window_->optServer[0]->isChecked());
    EXPECT_EQ(window_->lblServer->text(), QStringLiteral("FTP Server"));
    EXPECT_FALSE(window_->cmdBrowse->isEnabled());
    EXPECT_TRUE(window_->txtPassword->isEnabled());
    EXPECT_EQ(window_->txtPassword->echoMode(), QLineEdit::Password);

    gForceLogin = true;
    gUpdatesDirectory = QStringLiteral("/srv/updates");
    gAuthor = QStringLiteral("jane");
    Open();
    EXPECT_TRUE(window_->optServer[1]->isChecked());
    EXPECT_EQ(window_->txtServer->text(), QStringLiteral("/srv/updates"));
    EXPECT_EQ(window_->txtUser->text(), QStringLiteral("jane"));
    EXPECT_EQ(window_->lblServer->text(), QStringLiteral("File Server UPDATES folder"));
    EXPECT_TRUE(window_->cmdBrowse->isEnabled());
    EXPECT_FALSE(window_->txtPassword->isEnabled());
    EXPECT_FALSE(window_->lblPassword->isEnabled());
}

TEST_F(FirstLoginTest, BrowseTakesTheChosenFolderAndACancelledPickerChangesNothing) {
    OpenFileServer(QStringLiteral("/old"), QStringLiteral("writer"));
    // The first Browse gets the scripted folder. The second meets a cancelled picker and must keep
    // that folder.
    prompts_.AnswerPath(Updates()).CancelDialog();
    window_->cmdBrowse_Click();
    EXPECT_EQ(window_->txtServer->text(), Updates());
    window_->cmdBrowse_Click();
    EXPECT_EQ(window_->txtServer->text(), Updates());
    ASSERT_EQ(prompts_.Asked().size(), 2);
    EXPECT_EQ(prompts_.Asked()[0].pathKind, PathDialogKind::Folder);
    EXPECT_EQ(prompts_.Asked()[0].title, QStringLiteral("Please select Quillbox UPDATES folder"));
}

// The expected remote path is Updates/, then the login's first letter in capitals, then the login
// with .xml: writer gives Updates/W/writer.xml.
TEST_F(FirstLoginTest, TheFtpRoadInstallsTheUsersFileByteForByteAndDeletesTheServersCopy) {
    const QByteArray mine = Configuration(QStringLiteral("mail.writer.example"));
    WriteBytes(Remote(QStringLiteral("Updates/W/writer.xml")), mine);
    gForceLogin = true;  // the FTP road deletes the server's copy all the same
    OpenFtp(QStringLiteral("writer")).cmdOK_Click();
    EXPECT_TRUE(prompts_.Messages().isEmpty());
    ExpectLoggedInWith(mine, QStringLiteral("mail.writer.example"));
    EXPECT_EQ(gConfigurationUpdatePath, QStringLiteral("Updates/W/writer.xml"));
    EXPECT_FALSE(QFile::exists(Remote(QStringLiteral("Updates/W/writer.xml"))));
}

// Here deleting the server's copy fails. The failure is shown, but the login still succeeds and
// the copy stays.
TEST_F(FirstLoginTest, AServerCopyThatCannotBeDeletedIsReportedAndTheLoginGoesOn) {
    const QByteArray mine = Configuration(QStringLiteral("mail.reader.example"));
    WriteBytes(Remote(QStringLiteral("Updates/R/reader.xml")), mine);
    OpenFtp(QStringLiteral("reader")).cmdOK_Click();
    EXPECT_TRUE(OnlyMessage().startsWith(QStringLiteral("Unable to delete configuration file on FTP Server 127.0.0.1:") +
                                         kCrLf + QStringLiteral("Updates/R/reader.xml") + kCrLf));
    ExpectLoggedInWith(mine, QStringLiteral("mail.reader.example"));
    EXPECT_TRUE(QFile::exists(Remote(QStringLiteral("Updates/R/reader.xml"))));
}

// Each case must show one critical message that begins as given and never contains the password,
// and it must end the program with the installed file kept.
TEST_F(FirstLoginTest, FtpFailuresEndTheProgramAndKeepTheInstalledConfiguration) {
    struct Case {
        const char* name;
        QByteArray remote;  // the server's file; none when null
        QString password;
        QString message;  // how the message begins
    };
    const QString path = QStringLiteral("Updates/W/writer.xml");
    const QList<Case> cases{
        {"wrong password", Configuration(QStringLiteral("x")), QStringLiteral("wrong"),
         QStringLiteral("Not connected. Please verify the following:\r\n- FTP server name or number\r\n- user name\r\n- password")},
        {"file missing", QByteArray(), FtpTestServer::kPassword,
         QStringLiteral("Unknown parameters file on FTP Server 127.0.0.1:\r\n") + path + kCrLf},
        {"empty file", QByteArray(""), FtpTestServer::kPassword,
         QStringLiteral("Download problem\r\nConfiguration file not copied from FTP Server 127.0.0.1:\r\n") + path + kCrLf},
        {"not a configuration", QByteArray("<Quillbox><Metadata/></Quillbox>"), FtpTestServer::kPassword,
         QStringLiteral("Download problem\r\nConfiguration file not copied from FTP Server 127.0.0.1:\r\n") + path + kCrLf +
             QStringLiteral("Error: ")},
        {"not XML", QByteArray("<Quillbox>"), FtpTestServer::kPassword,
         QStringLiteral("Download problem\r\nConfiguration file not copied from FTP Server 127.0.0.1:\r\n") + path + kCrLf +
             QStringLiteral("Parsing error: ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(Remote(path));
        // QByteArray() is null and means no file, while QByteArray("") is empty but not null and
        // writes a zero-byte file.
        if (!c.remote.isNull()) WriteBytes(Remote(path), c.remote);
        prompts_.Clear();
        // Prompts and the end counter are reset per case, and OpenFtp opens a fresh window each
        // time.
        ended_ = 0;
        OpenFtp(QStringLiteral("writer"), c.password).cmdOK_Click();
        const QString message = OnlyMessage();
        EXPECT_TRUE(message.startsWith(c.message)) << message.toStdString();
        EXPECT_FALSE(message.contains(FtpTestServer::kPassword));
        ExpectEndedWithInstalledKept();
        // A file that was not installed stays on the server for another try.
        EXPECT_EQ(QFile::exists(Remote(path)), !c.remote.isNull());
    }
}

TEST_F(FirstLoginTest, ALoginThatIsNotAPlainNameIsRefusedBeforeAnythingIsFetched) {
    WriteBytes(Updates(QStringLiteral("W/writer.xml")), Configuration(QStringLiteral("x")));
    const QString refused = QStringLiteral("Please verify the following:\r\n- File Server UPDATES folder\r\n- user name");
    // Empty, dotted, slashed and multi-line logins must each be refused on both roads with the
    // same message.
    for (const QString& login : {QString(), QStringLiteral("../writer"), QStringLiteral(".."), QStringLiteral("a/b"),
                                 QStringLiteral("a\\b"), QStringLiteral("wri\nter")}) {
        for (const bool ftp : {true, false}) {
            SCOPED_TRACE(login.toStdString() + (ftp ? " by FTP" : " on the file server"));
            prompts_.Clear();
            ended_ = 0;
            if (ftp)
                OpenFtp(login);
            else
                OpenFileServer(Updates(), login);
            window_->cmdOK_Click();
            EXPECT_EQ(OnlyMessage(), refused);
            ExpectEndedWithInstalledKept();
        }
    }
    // No case opened an FTP connection, so the login is checked before any connection is made.
    EXPECT_EQ(ftp_.Connections(), 0);
    // A folder of blanks trims to nothing and is refused too, and the user's file stays in place.
    OpenFileServer(QStringLiteral("   "), QStringLiteral("writer")).cmdOK_Click();
    EXPECT_EQ(prompts_.Messages().last().text, refused);
    EXPECT_TRUE(QFile::exists(Updates(QStringLiteral("W/writer.xml"))));
}

TEST_F(FirstLoginTest, TheFileServerRoadTrimsTheBoxesCopiesTheFileAndDeletesItUnlessTheLoginIsForced) {
    const QByteArray mine = Configuration(QStringLiteral("mail.writer.example"));
    const QString path = Updates(QStringLiteral("W/writer.xml"));
    WriteBytes(path, mine);
    // Blanks around the folder and the login are trimmed, and the trimmed login is written back
    // into its box.
    OpenFileServer(QStringLiteral("  ") + Updates() + QStringLiteral("  "), QStringLiteral("  writer ")).cmdOK_Click();
    EXPECT_TRUE(prompts_.Messages().isEmpty());
    ExpectLoggedInWith(mine, QStringLiteral("mail.writer.example"));
    EXPECT_EQ(window_->txtUser->text(), QStringLiteral("writer"));
    // On this road the update path is the full local path of the copied file, where the FTP road
    // keeps the relative remote path.
    EXPECT_EQ(gConfigurationUpdatePath, path);
    EXPECT_FALSE(QFile::exists(path));

    // With a forced login the file stays for the next start.
    WriteBytes(gConfigurationPath, installed_);
    WriteBytes(path, mine);
    ResetConfiguration();
    shown_ = 0;
    gForceLogin = true;
    gUpdatesDirectory = Updates();
    gAuthor = QStringLiteral("writer");
    Open().cmdOK_Click();
    ExpectLoggedInWith(mine, QStringLiteral("mail.writer.example"));
    EXPECT_TRUE(QFile::exists(path));
}

TEST_F(FirstLoginTest, FileServerFailuresEndTheProgramAndKeepTheInstalledConfiguration) {
    const QString path = Updates(QStringLiteral("W/writer.xml"));
    OpenFileServer(Updates(), QStringLiteral("writer")).cmdOK_Click();
    // A missing file is reported by the full path that was looked for.
    EXPECT_EQ(OnlyMessage(), QStringLiteral("Unknown configuration file on File Server:\r\n") + path);
    ExpectEndedWithInstalledKept();

    WriteBytes(path, "<Quillbox><Metadata/>");
    prompts_.Clear();
    ended_ = 0;
    OpenFileServer(Updates(), QStringLiteral("writer")).cmdOK_Click();
    EXPECT_TRUE(OnlyMessage().startsWith(QStringLiteral("Configuration file not copied from File Server:\r\n") + path +
                                         kCrLf + QStringLiteral("Parsing error: ") + path + QStringLiteral(", line:1")));
    ExpectEndedWithInstalledKept();
    EXPECT_TRUE(QFile::exists(path));
}

// Cancel and closing the dialog each call EndProgram once and show no message.
TEST_F(FirstLoginTest, CancelAndTheCloseBoxEndTheProgram) {
    Open().cmdCancel_Click();
    EXPECT_EQ(ended_, 1);
    EXPECT_TRUE(prompts_.Messages().isEmpty());
    Open().reject();
    EXPECT_EQ(ended_, 2);
    EXPECT_EQ(shown_, 0);
    EXPECT_EQ(ReadBytes(gConfigurationPath), installed_);
}

}  // namespace
}  // namespace qb::test
