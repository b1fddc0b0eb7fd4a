// The connection half of the FTP send window: connecting, the remote listing, the per-user
// configuration update, disconnecting and the transfer progress.
#include <QApplication>
#include <limits>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>

#include "core/config_transmission.h"
#include "core/globals.h"
#include "platform/dates/date_formats.h"
#include "platform/prompts/prompts.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/widgets/bundled_icons.h"
#include "texts/interface_texts.h"
#include "texts/message_texts.h"
#include "transmission/c_ftp.h"
#include "transmission/configuration_update.h"
#include "transmission/frm_ftp.h"
#include "transmission/ftp_upload_run.h"
#include "transmission/send_tree.h"

namespace qb {

namespace {

QString NotConnectedCaption() {
    return kProductName + u' ' + gAppVersion + QStringLiteral(" - ") + gMsgFTPNotConnected;
}

QString DateTimeText(const QDateTime& when) {
    return FormatShortDate(when.date()) + u' ' + FormatTimeWithSeconds(when.time());
}

// A name from the server as text: each control character shows as its symbol (a bell as "␇"),
// neither acting on the view nor vanishing from it.
QString ShownAsText(QString name) {
    for (QChar& c : name) {
        if (c.unicode() < 0x20)
            c = QChar(0x2400 + c.unicode());
        else if (c.unicode() == 0x7f)
            c = QChar(0x2421);
    }
    return name;
}

}  // namespace

QString DirItemAttributes(const cDirItem& item) {
    const std::pair<bool, char> flags[] = {
        {item.Archive, 'A'},  {item.Compressed, 'C'}, {item.Directory, 'D'},
        {item.Hidden, 'H'},   {item.Normal, 'N'},     {item.Offline, 'O'},
        {item.ReadOnly, 'R'}, {item.System, 'S'},     {item.Temporary, 'T'},
    };
    QString text;
    for (const auto& [set, letter] : flags) {
        text += u' ';
        text += set ? QLatin1Char(letter) : QLatin1Char('-');
        text += u' ';
    }
    return text;
}

bool frmFTP::UploadRunning() const { return run_ != nullptr; }

void frmFTP::SetHourglassPointer() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ++hourglass_;
}

void frmFTP::ResetMousePointer() {
    for (; hourglass_ > 0; --hourglass_) QApplication::restoreOverrideCursor();
}

void frmFTP::SetNotConnectedState() {
    txtStory->show();
    Image1->hide();
    lv->hide();
    FrameStories->setEnabled(true);
    cmdAddStory->setEnabled(true);
    ShowRemoveStoryState(*cmdRemoveStory, *treeUpload);
    cmdRefresh->setEnabled(false);
    cmdUpload->setEnabled(false);
    lstServers->setEnabled(true);
    cmdDisconnect->hide();
    cmdConnect->show();
    setWindowTitle(NotConnectedCaption());
}

void frmFTP::cmdConnect_Click() {
    if (UploadRunning()) return;
    SetStatus(QString());
    if (gRemoteVisible) {
        lv->show();
        txtStory->hide();
        Image1->hide();
    }
    FrameStories->setEnabled(false);
    cmdAddStory->setEnabled(false);
    cmdRemoveStory->setEnabled(false);
    cmdRefresh->setEnabled(true);
    cmdUpload->setEnabled(true);
    gFTPServerIndex = lstServers->currentIndex() + 1;
    SetHourglassPointer();
    const QString host = lstServers->currentText();
    const QString user = txtUser->text();
    if (!mFTP->OpenConnection(host, user, txtPassword->text())) {
        // A failed attempt leaves the window as it was before it: not connected.
        EndSessionWithReason();
        return;
    }
    // The server answered for this entry: another choice would send its files to this server.
    lstServers->setEnabled(false);
    mFTP->SetFTPDirectory(gFTPServerDirectories.value(gFTPServerIndex));
    setWindowTitle(kProductName + u' ' + gAppVersion + QStringLiteral("- ") + gMsgFTPConnected + u' ' + host +
                   QStringLiteral(" / ") + user + QStringLiteral(" - ") + DateTimeText(QDateTime::currentDateTime()));
    if (!ShowRemoteDirectory()) return;
    UpdateConfigurationFromServer(*mFTP, [this](const QString& text) { SetStatus(text); });
    pb->setValue(0);
    cmdDisconnect->setEnabled(true);
    cmdDisconnect->show();
    cmdConnect->hide();
    ResetMousePointer();
}

bool frmFTP::ShowRemoteDirectory() {
    SetHourglassPointer();
    if (gTxtCurrentDirectoryLabel.isEmpty()) gTxtCurrentDirectoryLabel = QStringLiteral("Current directory");
    lblDir->setText(gTxtCurrentDirectoryLabel + QStringLiteral(": ") + ShownAsText(mFTP->GetFTPDirectory().trimmed()));
    mFTP->GetDirectoryListing(QStringLiteral("*.*"));
    lv->clear();
    if (!mFTP->IsConnected()) {
        EndSessionWithReason();
        return false;
    }
    const QIcon folder = BundledIcon(QStringLiteral("open"), 16);
    const QIcon file = BundledIcon(QStringLiteral("file"), 16);
    auto* up = new QTreeWidgetItem(lv, QStringList{QStringLiteral("..")});
    up->setIcon(0, folder);
    for (const cDirItem& item : mFTP->Directory()) {
        QStringList columns{ShownAsText(item.Filename)};
        if (item.Directory)
            columns << gFTPColumnDirectory << QString() << QString();
        else
            columns << QString::number(item.FileSize) << DateTimeText(item.LastWriteTime) << DirItemAttributes(item);
        auto* row = new QTreeWidgetItem(lv, columns);
        row->setIcon(0, item.Directory ? folder : file);
    }
    ResetMousePointer();
    return true;
}

// After a failed connect, or a server that answered what no FTP server would (the connection is
// gone then): the window goes back to not connected and says why.
void frmFTP::EndSessionWithReason() {
    ResetMousePointer();
    lblDir->clear();
    SetNotConnectedState();
    AppPrompts().Message(gMsgFTPNotConnected + QStringLiteral(":\r\n") + mFTP->GetLastErrorMessage(),
                         MessageIcon::Critical);
}

void frmFTP::cmdRefresh_Click() {
    if (UploadRunning()) return;
    ShowRemoteDirectory();
}

void frmFTP::cmdDisconnect_Click() {
    if (UploadRunning()) return;
    mFTP->CloseConnection();
    lv->clear();
    lblDir->clear();
    SetNotConnectedState();
}

void frmFTP::mFTP_FileTransferProgress(qint64 done, qint64 total) {
    const qint64 maximum = std::max<qint64>(total, 1);
    // The bar counts in int: large files are shown in kilobytes.
    const int scale = maximum > std::numeric_limits<int>::max() ? 1024 : 1;
    pb->setMinimum(0);
    pb->setMaximum(static_cast<int>(maximum / scale));
    if (done <= total) pb->setValue(static_cast<int>(done / scale));
    // A transfer on this thread (the configuration update) lets no event through: paint now.
    if (!UploadRunning()) pb->repaint();
}

void frmFTP::txtPassword_GotFocus() {
    txtPassword->setSelection(0, std::min<int>(255, static_cast<int>(txtPassword->text().size())));
}

}  // namespace qb
