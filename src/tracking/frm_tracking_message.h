#pragma once

#include <QDialog>
#include <QString>

#include <optional>

#include "workflow/message_file.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace qb {

// The message window (frmTrackingMessage). It keeps the mode it was opened in for as long as it
// is open: a message found by the inbox poll never turns a note being composed into a received one.

// Send mode, modal: a one-line note about the tracked story `storyFileName` (file name with its
// extension, no folder) to `recipient`, the story's last saver.
void ShowTrackingMessageToSend(const QString& recipient, const QString& storyFileName, QWidget* parent = nullptr);

// Receive mode, modeless: the message waiting in the user's login folder. An open receive window
// stays the one window and is not loaded again. While a modal window of the program or a note
// being composed is open nothing is shown: the message stays in its file, and the first poll
// after that window closes shows it.
void ShowReceivedTrackingMessage(QWidget* parent = nullptr);

class frmTrackingMessage : public QDialog {
public:
    // Send mode: From is the user, To the recipient, the date and time the moment of opening.
    frmTrackingMessage(const QString& recipient, const QString& storyFileName, QWidget* parent = nullptr);
    // Receive mode: the fields of the message waiting in the login folder, empty when none is.
    explicit frmTrackingMessage(QWidget* parent = nullptr);
    ~frmTrackingMessage() override;

    bool SendMode() const { return sendMode_; }

    QLabel* lblFrom = nullptr;
    QLabel* lblTxtFrom = nullptr;
    QLabel* lblTo = nullptr;
    QLabel* lblTxtTo = nullptr;
    QLabel* lblDate = nullptr;
    QLabel* lblTxtDate = nullptr;
    QLabel* lblStory = nullptr;
    QLabel* lblTxtStory = nullptr;
    QPushButton* cmdOpen = nullptr;
    QLabel* lblMessage = nullptr;
    QLineEdit* txtMessage = nullptr;
    // Receive mode: the message wrapped to the box, laid on the one-line box, which cannot show a
    // long message whole and keeps the text for the commands.
    QPlainTextEdit* txtMessageShown = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    bool mStoryFound = false;

    void cmdOK_Click();
    void cmdOpen_Click();
    // Opens the story named on the story row when it lies under the folder (see FindStoryFile).
    void FindAndOpenStory(const QString& folder);

protected:
    void done(int result) override;

private:
    explicit frmTrackingMessage(bool sendMode, QWidget* parent);
    void BuildControls();
    void SetCaptions();
    void WidenCaptionColumn();
    void LoadReceived();
    void ShowWithoutStoryRow();
    void ShowMessageWrapped();
    void RemoveShownMessage();
    void Form_Unload();

    const bool sendMode_;
    std::optional<WorkflowMessage> shown_;  // the message read from the file, in receive mode
    bool unloaded_ = false;
};

// The open receive-mode window, or nullptr.
frmTrackingMessage* ReceivedMessageWindow();
// Whether a send-mode window is open: a note is being composed.
bool TrackingMessageBeingComposed();

}  // namespace qb
