#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "platform/ftp/ftp_listing.h"

namespace qb {

// Error numbers of the desktop's Internet layer that the FTP callers were written against; the
// session reports its failures in these numbers.
namespace ftp_error {
inline constexpr int kInvalidHandle = 6;         // no connection is open
inline constexpr int kFileNotFound = 2;          // a local file is missing
inline constexpr int kAccessDenied = 5;          // a local file cannot be read or written
inline constexpr int kNoMoreFiles = 18;          // a search found nothing (more)
inline constexpr int kTimeout = 12002;
inline constexpr int kExtendedError = 12003;     // the server refused: its reply says why
inline constexpr int kInternalError = 12004;
inline constexpr int kInvalidUrl = 12005;        // the server name cannot be a host
inline constexpr int kNameNotResolved = 12007;
inline constexpr int kIncorrectUserName = 12013;
inline constexpr int kIncorrectPassword = 12014;
inline constexpr int kOperationCancelled = 12017;
inline constexpr int kCannotConnect = 12029;
inline constexpr int kConnectionAborted = 12030;
inline constexpr int kInvalidServerResponse = 12152;  // an answer no FTP server would give
}  // namespace ftp_error

// The text the desktop's message table gives an error number, ended by CR LF; empty for numbers
// it has no text for (18 among them).
QString FtpErrorMessage(int code);

enum class FtpMode { Active, Passive };
enum class FtpTransferType { Ascii, Binary };

// One FTP session over libcurl, in the shape the program's FTP client needs: Open logs in once and
// the control connection is kept for every later call until Close; the session keeps the remote
// current folder, against which every relative name is resolved (the server is always given
// absolute paths, so that nothing depends on where an earlier command left it). Listings use MLSD
// when the server offers it, else LIST. Every failure leaves its number in LastError() and the
// server's last reply in LastReply().
//
// The user name and password go to libcurl as options, never inside the address, and never
// appear in a reply kept here. Names holding CR, LF or NUL are refused before anything is sent:
// they would add commands of their own to the conversation.
class FtpSession {
public:
    FtpSession();
    ~FtpSession();
    FtpSession(const FtpSession&) = delete;
    FtpSession& operator=(const FtpSession&) = delete;

    bool Open(const QString& host, int port, const QString& user, const QString& password, FtpMode mode);
    void Close();  // QUIT; nothing happens when no session is open
    bool IsOpen() const;

    QString CurrentDirectory() const;           // as the server last named it ("/" at worst)
    bool ChangeDirectory(const QString& directory);
    bool MakeDirectory(const QString& directory);
    bool RemoveDirectory(const QString& directory);
    bool DeleteFile(const QString& name);
    bool Rename(const QString& from, const QString& to);

    // The entries of a folder ("" for the current one); std::nullopt on failure. A folder that
    // does not exist fails with kNoMoreFiles; a listing with a line longer than any real entry
    // takes fails with kInvalidServerResponse as soon as the line passes that length.
    std::optional<QList<FtpEntry>> List(const QString& directory);

    // Transfers: `progress` (optional) hears the bytes moved so far after each piece. An upload
    // reads the local file as it goes; a download replaces the local file only once all the
    // bytes have arrived (an interrupted download leaves the old file as it was).
    bool Upload(const QString& localPath, const QString& remote, FtpTransferType type,
                const std::function<void(qint64 done)>& progress = {});
    bool Download(const QString& remote, const QString& localPath, FtpTransferType type,
                  const std::function<void(qint64 done)>& progress = {});
    // Bytes moved by the last transfer, also when it failed.
    qint64 LastTransferBytes() const;

    int LastError() const;
    // The lines of the server's last complete reply, each ended by CR LF.
    QString LastReply() const;

    // The absolute remote path of a name taken relative to the current folder ("." and ".."
    // resolved by name).
    QString ResolvePath(const QString& name) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

}  // namespace qb
