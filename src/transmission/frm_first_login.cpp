/*
 * Shows the first-login dialog. The user picks the FTP road or the file-server road, gives a
 * server or folder and a login, and OK fetches that user's configuration file, installs it through
 * InstallFetchedConfiguration, reads it and shows the main window. Every attempt ends in Fail,
 * which shows a critical message, or in CommonEnd; both finish in Form_Unload. Form_Unload runs
 * once, closes the FTP connection and calls the EndProgram hook unless done_ is set. Form_Load
 * picks the road from gForceLogin, and optServer_Click keeps the labels and password field in step
 * with the chosen road.
 */
#include "transmission/frm_first_login.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include "core/config_metadata_fields.h"
#include "core/config_workflow.h"
#include "core/configuration.h"
#include "core/configuration_install.h"
#include "core/globals.h"
#include "platform/widgets/control_factory.h"
#include "platform/desktop/shell_open.h"
#include "platform/prompts/prompts.h"
#include "platform/widgets/bundled_icons.h"
#include "transmission/c_ftp.h"
#include "transmission/first_login.h"
#include "transmission/transmission_hooks.h"
#include "transmission/transmission_services.h"

namespace qb {

namespace {

constexpr int kLogoSide = 64;

// The hourglass over the whole screen while a step runs; the default pointer again after it.
class WaitPointer {
public:
    // Scoped: the override cursor is pushed on construction and popped on destruction, so an early
    // return cannot leave the hourglass up.
    WaitPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitPointer() { QApplication::restoreOverrideCursor(); }
    WaitPointer(const WaitPointer&) = delete;
    WaitPointer& operator=(const WaitPointer&) = delete;
};

// Plain text, so a caption is never read as rich text.
QLabel* Label(QWidget* parent, const QString& name, const QString& caption) {
    auto* label = NewControl<QLabel>(parent, name);
    label->setText(caption);
    label->setTextFormat(Qt::PlainText);
    return label;
}

void Critical(const QString& text) {
    AppPrompts().Message(text, MessageIcon::Critical);
}

}  // namespace

frmFirstLogin::frmFirstLogin(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmFirstLogin"));
    BuildControls();
    Form_Load();
}

frmFirstLogin::~frmFirstLogin() = default;

void frmFirstLogin::BuildControls() {
    auto* layout = new QGridLayout(this);
    ImageLogo = NewControl<QLabel>(this, QStringLiteral("ImageLogo"));
    ImageLogo->setPixmap(BundledIcon(QStringLiteral("logo"), kLogoSide).pixmap(kLogoSide, kLogoSide));
    ImageLogo->setCursor(Qt::PointingHandCursor);
    ImageLogo->setToolTip(kProductWebSite);
    // Clicks on the logo are caught in eventFilter and open the product web site.
    ImageLogo->installEventFilter(this);
    layout->addWidget(ImageLogo, 0, 0, 2, 1, Qt::AlignTop);

    // Index 0 is the FTP road and index 1 the file-server road, matching optServer and the checks
    // in cmdOK_Click.
    static const char* const roads[] = {"Remote mode [send stories using FTP or emails]",
                                        "Editorial mode [use builtin workflow]"};
    for (int i = 0; i < 2; ++i) {
        optServer[i] = NewControl<QRadioButton>(this, QStringLiteral("optServer(%1)").arg(i));
        optServer[i]->setText(QString::fromLatin1(roads[i]));
        layout->addWidget(optServer[i], i, 1, 1, 3);
        // toggled fires for both the button turning off and the one turning on; only the one
        // turning on refreshes the fields.
        connect(optServer[i], &QRadioButton::toggled, this, [this](bool on) {
            if (on) optServer_Click();
        });
    }

    lblServer = Label(this, QStringLiteral("lblServer"), QStringLiteral("FTP Server"));
    txtServer = NewControl<QLineEdit>(this, QStringLiteral("txtServer"));
    cmdBrowse = NewControl<QPushButton>(this, QStringLiteral("cmdBrowse"));
    cmdBrowse->setText(QStringLiteral("Browse"));
    lblUser = Label(this, QStringLiteral("lblUser"), QStringLiteral("User"));
    txtUser = NewControl<QLineEdit>(this, QStringLiteral("txtUser"));
    lblPassword = Label(this, QStringLiteral("lblPassword"), QStringLiteral("Password"));
    txtPassword = NewControl<QLineEdit>(this, QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    layout->addWidget(lblServer, 2, 1);
    layout->addWidget(txtServer, 2, 2);
    layout->addWidget(cmdBrowse, 2, 3);
    layout->addWidget(lblUser, 3, 1);
    layout->addWidget(txtUser, 3, 2);
    layout->addWidget(lblPassword, 4, 1);
    layout->addWidget(txtPassword, 4, 2);
    layout->setColumnStretch(2, 1);

    auto* buttons = new QHBoxLayout;
    cmdOK = NewControl<QPushButton>(this, QStringLiteral("cmdOK"));
    cmdOK->setText(QStringLiteral("OK"));
    cmdOK->setDefault(true);
    cmdCancel = NewControl<QPushButton>(this, QStringLiteral("cmdCancel"));
    cmdCancel->setText(QStringLiteral("Cancel"));
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons, 5, 0, 1, 4);

    connect(cmdBrowse, &QPushButton::clicked, this, [this] { cmdBrowse_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    // The width is fixed at 520 pixels; the height comes from the layout.
    resize(520, sizeHint().height());
}

void frmFirstLogin::Form_Load() {
    setWindowTitle(kProductName + QLatin1Char(' ') + gAppVersion + QStringLiteral(" - Login"));
    // Parented to the dialog, so it is deleted with it; Form_Unload closes the connection first.
    mFTP = new cFTP(this);
    done_ = false;
    // A forced login preselects the file-server road and fills in the known updates folder and
    // author.
    if (gForceLogin) {
        optServer[1]->setChecked(true);
        txtServer->setText(gUpdatesDirectory);
        txtUser->setText(gAuthor);
    } else {
        optServer[0]->setChecked(true);
    }
    optServer_Click();  // the option may have been selected already
}

void frmFirstLogin::optServer_Click() {
    const bool ftp = optServer[0]->isChecked();
    lblServer->setText(ftp ? QStringLiteral("FTP Server") : QStringLiteral("File Server UPDATES folder"));
    cmdBrowse->setEnabled(!ftp);
    lblPassword->setEnabled(ftp);
    txtPassword->setEnabled(ftp);
    QPalette palette = txtPassword->palette();
    // On the file-server road the unused password field takes the button colour.
    palette.setColor(QPalette::Base, palette.color(ftp ? QPalette::Base : QPalette::Button));
    txtPassword->setPalette(palette);
}

void frmFirstLogin::cmdBrowse_Click() {
    const std::optional<QString> folder =
        AppPrompts().ChooseFolder(QStringLiteral("Please select Quillbox UPDATES folder"), txtServer->text());
    // A cancelled or empty choice keeps the folder already typed.
    if (folder && !folder->isEmpty()) txtServer->setText(*folder);
}

void frmFirstLogin::cmdOK_Click() {
    if (optServer[0]->isChecked())
        FetchFromFTP();
    else
        FetchFromFileServer();
}

void frmFirstLogin::FetchFromFTP() {
    const QString server = txtServer->text();
    const QString login = txtUser->text();  // as typed: FTP logins may hold blanks
    // The hourglass is up from the start; each failure resets it before the message box, so the
    // box is never shown under a wait cursor.
    std::optional<WaitPointer> wait(std::in_place);
    // A login that cannot be a file name is refused with the same message the file-server road
    // uses for missing fields.
    if (!IsPlainUserName(login)) {
        wait.reset();
        Fail(MsgServerBoxEmpty());
        return;
    }
    if (!mFTP->OpenConnection(server, login, txtPassword->text())) {
        wait.reset();
        Fail(MsgFtpNotConnected());
        return;
    }
    // The remote path is relative, so the server's root is made the current folder before the size
    // check and the download.
    mFTP->SetFTPDirectory(QStringLiteral("/"));
    const QString remote = FirstLoginRemotePath(login);
    // Set before the file is checked, so the global holds the path even when the attempt then
    // fails.
    gConfigurationUpdatePath = remote;
    // A size of -1 is taken to mean that the file does not exist.
    if (mFTP->GetFTPFileSize(remote) == -1) {
        wait.reset();
        Fail(MsgFtpFileMissing(server, remote, mFTP->GetLastErrorMessage()));
        return;
    }
    // The file comes over byte for byte: an ASCII transfer would rewrite its line ends and stop
    // at the size listed for the original.
    mFTP->SetTransferBinary();
    // The lambda downloads straight into the temporary file and hands the FTP error back as the
    // reason for a refusal.
    const ConfigurationFileResult installed = InstallFetchedConfiguration(remote, [this, &remote](const QString& path, QString& why) {
        if (mFTP->FTPDownloadFile(path, remote)) return true;
        why = mFTP->GetLastErrorMessage();
        return false;
    });
    if (!installed.ok) {
        wait.reset();
        Fail(MsgFtpDownloadProblem(server, remote, installed.error));
        return;
    }
    // On this road a copy that cannot be deleted only warns and the login still succeeds.
    if (!mFTP->DeleteFTPFile(remote)) {
        wait.reset();
        Critical(MsgFtpNotDeleted(server, remote, mFTP->GetLastErrorMessage()));
    }
    CommonEnd();
}

void frmFirstLogin::FetchFromFileServer() {
    // The trimmed values are written back to the fields, so the user sees what was actually used.
    txtServer->setText(txtServer->text().trimmed());
    txtUser->setText(txtUser->text().trimmed());
    const QString folder = txtServer->text();
    const QString login = txtUser->text();
    if (folder.isEmpty() || !IsPlainUserName(login)) {
        Fail(MsgServerBoxEmpty());
        return;
    }
    // An empty path means the folder and login could not form one; the message then names the
    // folder instead.
    const QString path = ConfigurationUpdatePathFor(folder, login);
    gConfigurationUpdatePath = path;
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        Fail(MsgServerFileMissing(path.isEmpty() ? folder : path));
        return;
    }
    // Copies by reading the whole source into memory; a failed write or flush counts as a failure,
    // with the target's error as the reason.
    const ConfigurationFileResult installed = InstallFetchedConfiguration(path, [&path](const QString& copy, QString& why) {
        QFile source(path);
        QFile target(copy);
        if (!source.open(QIODevice::ReadOnly)) {
            why = source.errorString();
            return false;
        }
        if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate) || target.write(source.readAll()) < 0 ||
            !target.flush()) {
            why = target.errorString();
            return false;
        }
        return true;
    });
    if (!installed.ok) {
        Fail(MsgServerNotCopied(path, installed.error));
        return;
    }
    // With a forced login the copy stays on the file server for the next start.
    if (!gForceLogin) {
        // remove's result is not used: the file still being there afterwards is what counts as a
        // failure.
        QFile::remove(path);
        if (QFileInfo::exists(path)) {
            // Unlike the FTP road, a file-server copy that cannot be deleted ends the login.
            Fail(MsgServerNotDeleted(path));
            return;
        }
    }
    CommonEnd();
}

void frmFirstLogin::Fail(const QString& message) {
    Critical(message);
    // done_ false makes Form_Unload call EndProgram after the message.
    done_ = false;
    Form_Unload();
}

void frmFirstLogin::CommonEnd() {
    // Set before reading, so a configuration that fails to load still counts as a finished login
    // and does not end the program.
    done_ = true;
    ParseConfiguration();  // a configuration that does not load says why in the status bar
    // Reading the configuration must not leave the story marked as modified.
    gStoryModified = false;
    // The main window first: with it still hidden, the login window closing would be the last
    // window closing, which ends the application.
    if (transmissionHooks().ShowMainWindow) transmissionHooks().ShowMainWindow();
    Form_Unload();
}

void frmFirstLogin::cmdCancel_Click() {
    Form_Unload();
}

void frmFirstLogin::reject() {
    Form_Unload();
}

void frmFirstLogin::Form_Unload() {
    // Runs once; later calls, for example from a close after Fail, change nothing.
    if (unloaded_) return;
    unloaded_ = true;
    mFTP->CloseConnection();
    // Any close without a finished login ends the program, Cancel and the close box included.
    if (!done_ && transmissionHooks().EndProgram) transmissionHooks().EndProgram();
    QDialog::done(done_ ? QDialog::Accepted : QDialog::Rejected);
}

void frmFirstLogin::ImageLogo_Click() {
    ShellOpen(kProductWebSite);
}

bool frmFirstLogin::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ImageLogo && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        ImageLogo_Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Modal: the dialog lives on the stack and the return value is whether the login finished.
// Modeless: the call returns true at once and the window deletes itself when it finishes.
bool ShowFirstLoginWindow(bool modal) {
    if (modal) {
        frmFirstLogin window;
        window.exec();
        return window.Done();
    }
    auto* window = new frmFirstLogin;
    QObject::connect(window, &QDialog::finished, window, &QObject::deleteLater);
    window->show();
    return true;
}

}  // namespace qb
