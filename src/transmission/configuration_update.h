#pragma once

#include <QString>

#include <functional>

namespace qb {

class cFTP;

// The per-user configuration file that the newsroom leaves on an FTP server:
// "Updates/" & the user name's first letter (accent removed, upper case) & "/" & name & ".xml",
// relative to the server's start folder. Empty for a user name that is not a plain file name (a
// separator, "." or "..", a control character): such a name fetches nothing.
QString RemoteConfigurationUpdatePath(const QString& userName);

// Looks on the connected server for the file of the user gFTPServerUsers[0] (the path goes to
// gConfigurationUpdatePath) and, when it holds something, installs it in place of the
// configuration:
// - the file is fetched to a temporary file beside the configuration; a failed transfer leaves
//   the configuration as it was ("transmission problem" box);
// - the copy must pass the check of a candidate configuration before it replaces anything
//   ("invalid" box otherwise; the server copy stays for another try);
// - it is installed atomically, the previous file kept as " BAK", and loaded; a load that fails
//   puts the previous file back and loads it again;
// - after a good load the server copy is deleted: the status text says so, or a box says that it
//   could not be deleted.
// Loading the configuration leaves the story's modified flag as it was.
void UpdateConfigurationFromServer(cFTP& ftp, const std::function<void(const QString&)>& showStatus);

}  // namespace qb
