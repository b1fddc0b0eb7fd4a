#pragma once

#include <QDialog>
#include <QString>

#include <array>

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
struct StagingStep;

// The FTP send window: the send list (the stories waiting in the send folder with their photos
// and files), its preview, adding stories to it after their tests and removing them. The
// connection and upload controls are in place; they act in a later version of the window.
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

    // The text of panel 1 of the status bar.
    QString StatusText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildControls();
    void Form_Load();
    void SetStatus(const QString& text);
    // Asks the steps of the tests in order; true when the story may be staged.
    bool RunStagingSteps(const QList<StagingStep>& steps);
};

// Opens the FTP send window, modal and without owner.
void ShowFTPWindow();

}  // namespace qb
