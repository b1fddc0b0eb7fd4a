#pragma once

#include <QString>

class QWidget;

namespace qb {

// The message window (frmTrackingMessage). It keeps the mode it was opened in for as long as it
// is open: a message found by the inbox poll never turns a note being composed into a received one.

// Send mode, modal: a one-line note about the tracked story `storyFileName` (file name with its
// extension, no folder) to `recipient`, the story's last saver.
void ShowTrackingMessageToSend(const QString& recipient, const QString& storyFileName, QWidget* parent = nullptr);

// Receive mode, modeless: the message waiting in the user's login folder. An open receive window
// stays the one window and is not loaded again.
void ShowReceivedTrackingMessage(QWidget* parent = nullptr);

}  // namespace qb
