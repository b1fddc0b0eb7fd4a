#pragma once

#include <QString>

#include <functional>

#include "core/configuration_install.h"

namespace qb {

// What the first login needs besides its window: the per-user file's place on each road, the
// login rule, the fixed English messages (there are no configured texts before a configuration),
// and putting a fetched file in place of the configuration.

// A login names a file: it must be a plain name (IsPlainUserName). On the file server the file
// is ConfigurationUpdatePathFor(folder, login).

// "Updates/" U "/" login ".xml" on the FTP server, U the login's first character in upper case
// (an accent kept).
QString FirstLoginRemotePath(const QString& login);

// The messages, lines separated by CR LF.
QString MsgFtpNotConnected();
QString MsgFtpFileMissing(const QString& server, const QString& remotePath, const QString& ftpError);
QString MsgFtpDownloadProblem(const QString& server, const QString& remotePath, const QString& why);
QString MsgFtpNotDeleted(const QString& server, const QString& remotePath, const QString& ftpError);
QString MsgServerBoxEmpty();
QString MsgServerFileMissing(const QString& path);
QString MsgServerNotCopied(const QString& path, const QString& why);
QString MsgServerNotDeleted(const QString& path);

// Brings a candidate configuration into a temporary file beside gConfigurationPath through
// `fetch` (which writes the file it is given and returns false, with its reason, on failure),
// checks it and installs it over the configuration file atomically. The temporary file is gone
// afterwards, and the configuration file is the one it was unless the result is ok. The reasons
// of a refusal name the file as `source` (where it came from).
ConfigurationFileResult InstallFetchedConfiguration(const QString& source,
                                                    const std::function<bool(const QString& path, QString& why)>& fetch);

}  // namespace qb
