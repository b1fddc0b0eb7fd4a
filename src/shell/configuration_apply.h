#pragma once

#include <QString>

namespace qb {

// What a configuration load does to the window itself, its menus and its toolbars, from the
// variables the readers filled. Each does nothing while there is no main window.

// "Quillbox <version>[ - <client>] - <new story text>".
QString ConfigurationCaption();

// The sending commands: each menu item with its Tools toolbar button.
void ApplyFTPCommands();       // mnuToolsFTP and "SendFTP" (gFTPVisible); mnuToolsCheckLogs (gLogsEnabled)
void ApplyMailCommands();      // mnuToolsSMTP and "SendMail" (gSMTPVisible)
// Workflow shown: the send and receive commands appear, receiving disabled until the inbox poll
// finds stories; hidden: both go. The intercept commands follow gInterceptedUsersVisible.
void ApplyWorkflowCommands();
// The News Services menu and the toolbar's "NewsService" list: shown or hidden, captioned, one
// entry per configured service.
void ApplyNewsServicesCommands();

// After the texts: the caption, the story view when there is no metadata view, the synonyms
// dictionaries, and an untouched new story takes the default story type.
void FinishConfigurationLoad();

}  // namespace qb
