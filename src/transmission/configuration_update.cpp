/*
 * Fetches a user's configuration update from the FTP server and puts it in place. It builds the
 * remote path from the first server user, checks the remote size, downloads to a temporary file
 * beside the configuration, checks that file, installs it and reloads. Every failure shows a
 * critical message ending with the not-changed text and stops there. A failed reload restores the
 * backup and reloads again. Only after a good reload is the remote file deleted.
 */
#include "transmission/configuration_update.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include "core/config_transmission.h"
#include "core/configuration.h"
#include "core/configuration_install.h"
#include "core/globals.h"
#include "core/shared_helpers.h"
#include "platform/files/paths.h"
#include "platform/prompts/prompts.h"
#include "texts/message_texts.h"
#include "transmission/c_ftp.h"

namespace qb {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

void Critical(const QString& text) { AppPrompts().Message(text, MessageIcon::Critical); }

// Loads the configuration file again; the story's modified flag is not the loader's business.
bool ReloadConfiguration() {
    // ParseConfiguration may touch gStoryModified, so the flag is saved before the parse and put
    // back after it.
    const bool modified = gStoryModified;
    const bool loaded = ParseConfiguration();
    gStoryModified = modified;
    return loaded;
}

}  // namespace

QString RemoteConfigurationUpdatePath(const QString& userName) {
    // A name that is not plain gives an empty path, which UpdateConfigurationFromServer treats as
    // no update.
    if (!IsPlainUserName(userName)) return QString();
    const QString letter = RemoveAccents(userName.left(1)).toUpper();
    return QStringLiteral("Updates/") + letter + u'/' + userName + QStringLiteral(".xml");
}

void UpdateConfigurationFromServer(cFTP& ftp, const std::function<void(const QString&)>& showStatus) {
    const QString path = RemoteConfigurationUpdatePath(gFTPServerUsers.value(0));
    // The path is stored even when it is empty or no remote file exists.
    gConfigurationUpdatePath = path;
    // A size of zero or less covers an absent file, an empty file and a failed listing; all of
    // them return without a message.
    if (path.isEmpty() || ftp.GetFTPFileSize(path) <= 0) return;

    QTemporaryFile download(JoinPath(FolderOf(gConfigurationPath), QStringLiteral(".Quillbox-update-XXXXXX")));
    if (!download.open()) {
        Critical(gMsgConfigurationUpdatedProblem + u':' + kCrLf + path + kCrLf + download.errorString() + kCrLf +
                 gMsgConfigurationUpdatedNotChanged);
        return;
    }
    // Opening only creates the uniquely named file; it is closed so FTPDownloadFile can write to
    // it by name.
    download.close();
    if (!ftp.FTPDownloadFile(download.fileName(), path)) {
        Critical(gMsgConfigurationUpdatedProblem + u':' + kCrLf + path + kCrLf + ftp.GetLastErrorMessage() + kCrLf +
                 gMsgConfigurationUpdatedNotChanged);
        return;
    }
    // The download is checked before installing, so a file that fails the check never replaces the
    // configuration.
    if (!CheckConfigurationFile(download.fileName()).ok) {
        Critical(gMsgConfigurationUpdatedInvalid + u':' + kCrLf + path + kCrLf + gMsgConfigurationUpdatedNotChanged);
        return;
    }
    const ConfigurationFileResult installed = InstallConfigurationFile(download.fileName(), true);
    if (!installed.ok) {
        Critical(gMsgConfigurationUpdatedProblem + u':' + kCrLf + path + kCrLf + installed.error + kCrLf +
                 gMsgConfigurationUpdatedNotChanged);
        return;
    }
    if (!ReloadConfiguration()) {
        Critical(gMsgConfigurationUpdatedInvalid + u':' + kCrLf + path + kCrLf + gMsgConfigurationUpdatedNotChanged);
        // The backup is removed only when the restore succeeded; the second reload's result is not
        // looked at.
        if (RestoreConfigurationBak().ok) QFile::remove(ConfigurationBakPath());
        ReloadConfiguration();
        return;
    }
    AppPrompts().Beep();
    // Either way the new configuration stays installed; a failed delete only changes the message,
    // which then carries the FTP error text.
    if (ftp.DeleteFTPFile(path)) {
        showStatus(gMsgConfigurationUpdated + QStringLiteral(": ") + path);
    } else {
        Critical(gMsgConfigurationUpdated + u':' + kCrLf + path + kCrLf + gMsgConfigurationUpdatedNoDelete + kCrLf +
                 ftp.GetLastErrorMessage());
    }
}

}  // namespace qb
