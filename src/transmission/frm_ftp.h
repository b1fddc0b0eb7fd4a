#pragma once

#include <QDialog>
#include <QString>

#include <array>
#include <memory>

#include "platform/prompts/common_dialog.h"

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace qb {

class RichTextBox;
class StatusBar;
class cFTP;
struct cDirItem;
struct StagingStep;
struct FtpUploadRun;

// The FTP send window: the send list (the stories waiting in the send folder with their photos
// and files), its preview, adding stories to it after their tests and removing them; the choice
// of a server, the connection with its remote listing and the per-user configuration update; the
// upload of the send list (frm_ftp_upload.cpp).
//
// An upload runs one item after the other; each transfer moves on a thread of its own while the
// window stays responsive, so nothing ever runs inside a transfer: while a run lasts, Upload,
// Disconnect, Remove and the server list are disabled, closing the window waits for the run's
// end, and Cancel stops the run after the current item.
class frmFTP : public QDialog {
    Q_OBJECT

public:
    explicit frmFTP(QWidget* parent = nullptr);
    ~frmFTP() override;

    QGroupBox* FrameStories = nullptr;
    QTreeWidget* treeUpload = nullptr;
    QPushButton* cmdAddStory = nullptr;
    QPushButton* cmdAddCurrent = nullptr;
    QPushButton* cmdRemoveStory = nullptr;
    QLabel* lblControl = nullptr;
    QGroupBox* FrameConnection = nullptr;
    QComboBox* lstServers = nullptr;
    QLabel* lblServer = nullptr;
    QLabel* lbllblFormat = nullptr;
    QLabel* lblUser = nullptr;
    QLabel* lblPassword = nullptr;
    QLabel* lblFormat = nullptr;
    QLineEdit* txtUser = nullptr;
    QLineEdit* txtPassword = nullptr;
    QPushButton* cmdConnect = nullptr;
    QPushButton* cmdDisconnect = nullptr;
    QPushButton* cmdRefresh = nullptr;
    QPushButton* cmdUpload = nullptr;
    QPushButton* cmdCancel = nullptr;
    std::array<QFrame*, 3> FrameHelp{};
    std::array<QLabel*, 3> lblHelp{};
    RichTextBox* txtStory = nullptr;
    QLabel* Image1 = nullptr;
    QTreeWidget* lv = nullptr;
    QLabel* lblDir = nullptr;
    QLabel* lblSentFile = nullptr;
    QProgressBar* pb = nullptr;
    StatusBar* StatusBarFTP = nullptr;
    CommonDialog cd;

    cFTP* mFTP = nullptr;
    QString StoryToAdd;  // handed from Current story to Add

    void SetTreeUpload();
    void treeUpload_Click();
    void treeUpload_DblClick();
    void treeUpload_KeyDown(int keyCode, int shift);
    void cmdAddStory_Click();
    void cmdAddCurrent_Click();
    void cmdCancel_Click();
    void cmdRemoveStory_Click();
    void lstServers_Click();
    void cmdConnect_Click();
    void cmdDisconnect_Click();
    void cmdRefresh_Click();
    // Starts the upload; UploadFinished is emitted when the run has ended (at once for a run that
    // cannot start).
    void cmdUpload_Click();
    void mFTP_FileTransferProgress(qint64 done, qint64 total);
    void txtPassword_GotFocus();
    bool UploadRunning() const;

    // The text of panel 1 of the status bar.
    QString StatusText() const;

signals:
    void UploadFinished();

public:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildControls();
    void Form_Load();
    void SetStatus(const QString& text);
    // Asks the steps of the tests in order; true when the story may be staged.
    bool RunStagingSteps(const QList<StagingStep>& steps);
    // Connection (frm_ftp_connection.cpp).
    bool ShowRemoteDirectory();  // false when the session had to end
    void EndSessionWithReason();
    void SetHourglassPointer();
    void ResetMousePointer();
    // Not connected: the send list unlocked, Refresh and Upload off, Connect shown, the previews
    // back, the caption saying so.
    void SetNotConnectedState();

    // Upload (frm_ftp_upload.cpp).
    void StartNextItem();
    void FinishItem(bool sent);
    void EndUpload();
    void UploadFailed(const QString& error);

    std::unique_ptr<FtpUploadRun> run_;
    bool closePending_ = false;
    int hourglass_ = 0;  // override cursors this window has set
};

// The attribute column of the remote listing: " A ", " C ", " D ", " H ", " N ", " O ", " R ",
// " S ", " T " for each flag set (in that order), " - " for each flag not set.
QString DirItemAttributes(const cDirItem& item);

// Opens the FTP send window, modal and without owner.
void ShowFTPWindow();

}  // namespace qb
