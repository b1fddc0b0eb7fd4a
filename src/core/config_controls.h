#pragma once

#include <QString>

namespace qb {

// What the configuration loader changes on the main window: the message panel, the publications
// tree, the caption and the commands that the configuration offers or hides. Each of these does
// nothing while there is no main window (values can then be loaded on their own), except that an
// error still beeps.

// Panel 1 of the status bar loses its text and picture.
void ClearMessagePanel();
// Panel 1 shows the text with the error picture; the computer beeps once.
void ShowConfigurationError(const QString& text);
void EmptyPublicationsTree();

// "Quillbox <version>[ - <client>] - <new story text>", then the window is repainted.
QString ConfigurationCaption();
void SetConfigurationCaption();

void SetFTPCommandsVisible(bool visible);        // mnuToolsFTP and the "SendFTP" button
void SetCheckLogsCommandVisible(bool visible);   // mnuToolsCheckLogs
void SetMailCommandsVisible(bool visible);       // mnuToolsSMTP and the "SendMail" button
// Shown: the send and receive commands appear, receiving disabled until the inbox poll finds
// stories. Hidden: all four go.
void SetWorkflowCommandsVisible(bool visible);
void SetInterceptCommandsVisible(bool visible);  // mnuToolsInterceptWorkflow and "InterceptWorkflow"

}  // namespace qb
