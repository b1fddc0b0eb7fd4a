#pragma once

namespace qb {

// The transmission windows, as the menus open them.
void ShowFTPWindow();        // frmFTP, modal, no owner
void ShowSMTPWindow();       // frmSMTP, modal, no owner
void ShowCheckLogsWindow();  // frmCheckLogs, modeless, no owner

// frmFirstLogin: modeless when there is no configuration yet (the main window waits hidden and is
// shown by a successful login), modal when the configuration forces a login at every start. False
// when a modal login did not succeed: the program must end (the user has been told why).
bool ShowFirstLoginWindow(bool modal);

}  // namespace qb
