/*
 * Builds the fixed English messages of the first login, the FTP path of a login's file, and the
 * shared step that installs a fetched file. The messages depend on no configuration: every line is
 * either a literal or an argument, and the lines are joined with CR LF.
 * InstallFetchedConfiguration is the common tail of both roads. The caller's fetch callback
 * decides how the bytes reach the temporary file, and InstallConfigurationFile decides whether
 * that file replaces the configuration.
 */
#include "transmission/first_login.h"

#include <QTemporaryFile>

#include "core/globals.h"
#include "platform/files/paths.h"

namespace qb {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Joins the lines in the order given, with CR LF between them and none after the last; an empty
// list gives an empty string.
QString Lines(std::initializer_list<QString> lines) {
    QStringList list(lines);
    return list.join(kCrLf);
}

}  // namespace

QString FirstLoginRemotePath(const QString& login) {
    // Only the first character is upper-cased and the rest of the login is kept as typed, so
    // "jdoe" gives "Updates/J/jdoe.xml"; an empty login gives "Updates//.xml".
    return QStringLiteral("Updates/") + login.left(1).toUpper() + u'/' + login + QStringLiteral(".xml");
}

QString MsgFtpNotConnected() {
    return Lines({QStringLiteral("Not connected. Please verify the following:"), QStringLiteral("- FTP server name or number"),
                  QStringLiteral("- user name"), QStringLiteral("- password")});
}

QString MsgFtpFileMissing(const QString& server, const QString& remotePath, const QString& ftpError) {
    return Lines({QStringLiteral("Unknown parameters file on FTP Server ") + server + u':', remotePath, ftpError});
}

QString MsgFtpDownloadProblem(const QString& server, const QString& remotePath, const QString& why) {
    return Lines({QStringLiteral("Download problem"),
                  QStringLiteral("Configuration file not copied from FTP Server ") + server + u':', remotePath, why});
}

QString MsgFtpNotDeleted(const QString& server, const QString& remotePath, const QString& ftpError) {
    return Lines({QStringLiteral("Unable to delete configuration file on FTP Server ") + server + u':', remotePath, ftpError});
}

QString MsgServerBoxEmpty() {
    return Lines({QStringLiteral("Please verify the following:"), QStringLiteral("- File Server UPDATES folder"),
                  QStringLiteral("- user name")});
}

QString MsgServerFileMissing(const QString& path) {
    return Lines({QStringLiteral("Unknown configuration file on File Server:"), path});
}

QString MsgServerNotCopied(const QString& path, const QString& why) {
    return Lines({QStringLiteral("Configuration file not copied from File Server:"), path, why});
}

QString MsgServerNotDeleted(const QString& path) {
    return Lines({QStringLiteral("Unable to delete configuration file on File Server:"), path});
}

ConfigurationFileResult InstallFetchedConfiguration(const QString& source,
                                                    const std::function<bool(const QString& path, QString& why)>& fetch) {
    const QString folder = FolderOf(gConfigurationPath);
    // A configuration path with no folder puts the temporary file in the current folder;
    // QTemporaryFile replaces XXXXXX with a unique suffix, so two logins never share a file.
    QTemporaryFile candidate(JoinPath(folder.isEmpty() ? QStringLiteral(".") : folder,
                                      FileNameOf(gConfigurationPath) + QStringLiteral(".login-XXXXXX")));
    if (!candidate.open()) {
        return {false, QStringLiteral("Error: ") + gConfigurationPath + QStringLiteral(" - ") + candidate.errorString()};
    }
    // Closed at once so that fetch can open and write the file by its name, while the
    // QTemporaryFile object keeps that name reserved until it goes out of scope.
    candidate.close();
    QString why;
    if (!fetch(candidate.fileName(), why)) return {false, why};
    ConfigurationFileResult installed = InstallConfigurationFile(candidate.fileName(), false);
    // The temporary name means nothing to the user, so each mention of it in the refusal is
    // replaced by the source.
    installed.error.replace(candidate.fileName(), source);
    return installed;
}

}  // namespace qb
