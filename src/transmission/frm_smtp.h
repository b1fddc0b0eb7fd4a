#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace qb {

class SmtpDialogue;
class StatusBar;

// The mail window: one plain-text mail to one recipient through the configured SMTP server, with
// the current story's text as the message and, after it, the story's file, its photos and its
// files uuencoded.
class frmSMTP : public QDialog {
    Q_OBJECT

public:
    explicit frmSMTP(QWidget* parent = nullptr);
    ~frmSMTP() override;

    QLabel* lblServer = nullptr;
    QLabel* txtServer = nullptr;
    QLabel* lblSender = nullptr;
    QLabel* txtSender = nullptr;
    QLabel* lblRecipient = nullptr;
    QComboBox* lstRecipients = nullptr;
    QLabel* lblSubject = nullptr;
    QLineEdit* txtSubject = nullptr;
    QLabel* lblMessage = nullptr;
    QPlainTextEdit* txtMessage = nullptr;
    QCheckBox* chkCurrentStory = nullptr;
    QCheckBox* chkXMLStory = nullptr;
    QCheckBox* chkImages = nullptr;
    QPushButton* cmdSend = nullptr;
    QPushButton* cmdCancel = nullptr;
    QLabel* lblDebug = nullptr;
    QPlainTextEdit* txtDebug = nullptr;
    StatusBar* StatusBarSMTP = nullptr;
    SmtpDialogue* Winsock1 = nullptr;

    int RemotePort = 25;  // the SMTP port; tests point it at their own server

    void chkCurrentStory_Click();
    void txtMessage_Change();
    void cmdSend_Click();
    void cmdCancel_Click();

    QString StatusText() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildControls();
    void Form_Load();
    void SetStoryBoxesReadOnly(bool readOnly);
    void EndSend(const QString& status);
    void AppendDebug(const QString& text);
};

}  // namespace qb
