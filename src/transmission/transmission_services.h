#pragma once

namespace qb {

// The transmission windows, as the menus open them.
void ShowFTPWindow();        // frmFTP, modal, no owner
void ShowSMTPWindow();       // frmSMTP, modal, no owner
void ShowCheckLogsWindow();  // frmCheckLogs, modeless, no owner

}  // namespace qb
