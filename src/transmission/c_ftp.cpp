/*
 * Maps the cFTP calls onto one FtpSession. Each operation forwards to the session and, only on
 * failure, stores a text that names the operation, through Recorded and RecordWinInetError. The
 * block transfers check their inputs first, then turn the session's byte callbacks into
 * FileTransferProgress events in kBlockSize steps through ReportBlocks, with one more event at the
 * end. GetFTPFileSize and GetDirectoryListing both split a pattern into a folder and a name
 * pattern, list that folder and filter the names here. For each kept entry, the listing builds a
 * cDirList item with attribute bits, local times and a 32-bit size.
 */
#include "transmission/c_ftp.h"

#include <QFileInfo>

#include "platform/ftp/ftp_listing.h"
#include "platform/ftp/ftp_session.h"

namespace qb {

namespace {

// The attribute bits that cDirList::Add spells out. Attributes below only ever produces the
// directory, read-only, hidden and normal bits; Add decodes whatever bits its caller passes.
constexpr quint32 kReadOnly = 0x1;
constexpr quint32 kHidden = 0x2;
constexpr quint32 kSystem = 0x4;
constexpr quint32 kDirectory = 0x10;
constexpr quint32 kArchive = 0x20;
constexpr quint32 kNormal = 0x80;
constexpr quint32 kTemporary = 0x100;
constexpr quint32 kCompressed = 0x800;
constexpr quint32 kOffline = 0x1000;

// Keeps the low 32 bits and reads them as signed, e.g. 4294967301 (2^32 + 5) gives 5.
qint32 Low32(qint64 value) { return static_cast<qint32>(static_cast<quint32>(value & 0xffffffff)); }

// The date the desktop gives a time it cannot convert: 30 December 1899, midnight.
QDateTime DateZero() { return QDateTime(QDate(1899, 12, 30), QTime(0, 0)); }

// An invalid time becomes DateZero rather than staying invalid, so every listed item carries a
// usable date.
QDateTime LocalTime(const QDateTime& utc) { return utc.isValid() ? utc.toLocalTime() : DateZero(); }

// A directory never gets the read-only bit; a name starting with "." is hidden. No bit at all
// gives kNormal, so a plain writable file is 0x80 while a read-only file is 0x1 without the normal
// bit.
quint32 Attributes(const FtpEntry& entry) {
    quint32 bits = entry.directory ? kDirectory : 0;
    if (!entry.directory && entry.readOnly) bits |= kReadOnly;
    if (entry.name.startsWith(u'.')) bits |= kHidden;
    return bits ? bits : kNormal;
}

// A search pattern split into the folder it looks in ("" for the current one) and the pattern
// of names.
std::pair<QString, QString> SplitPattern(const QString& pattern) {
    // Examples: "Updates/A/x.xml" gives ("Updates/A", "x.xml"); "/x" gives ("/", "x"); "x" gives
    // ("", "x").
    const qsizetype slash = pattern.lastIndexOf(u'/');
    if (slash < 0) return {QString(), pattern};
    // A slash at position 0 is kept as "/", because left(0) would be empty and would mean the
    // current folder.
    return {slash == 0 ? QStringLiteral("/") : pattern.left(slash), pattern.mid(slash + 1)};
}

}  // namespace

// ---- cDirList ---------------------------------------------------------------------------------

void cDirList::Add(quint32 lAttrib, const QDateTime& dtCreationTime, const QDateTime& dtLastAccessTime,
                   const QDateTime& dtLastWriteTime, qint32 lFileSize, const QString& sFilename) {
    cDirItem item;
    item.ReadOnly = lAttrib & kReadOnly;
    item.Hidden = lAttrib & kHidden;
    item.System = lAttrib & kSystem;
    item.Directory = lAttrib & kDirectory;
    item.Archive = lAttrib & kArchive;
    item.Normal = lAttrib & kNormal;
    item.Temporary = lAttrib & kTemporary;
    item.Compressed = lAttrib & kCompressed;
    item.Offline = lAttrib & kOffline;
    item.CreationTime = dtCreationTime;
    item.LastAccessTime = dtLastAccessTime;
    item.LastWriteTime = dtLastWriteTime;
    item.FileSize = lFileSize;
    // The name is cut at its first NUL character, so "a.txt" followed by a NUL and more text is
    // stored as "a.txt".
    const qsizetype nul = sFilename.indexOf(QChar(0));
    item.Filename = nul < 0 ? sFilename : sFilename.left(nul);
    items_ << item;
}

void cDirList::Clear() { items_.clear(); }

const cDirItem* cDirList::Item(int index) const {
    // Positions are 1-based: 1 is items_[0]. Position 0, negative positions and positions past
    // Count() give nullptr.
    if (index < 1 || index > items_.size()) return nullptr;
    return &items_[index - 1];
}

const cDirItem* cDirList::Item(const QString& key) const {
    for (const cDirItem& item : items_) {
        // Linear search in listing order; the first case-insensitive match wins.
        if (item.Filename.compare(key, Qt::CaseInsensitive) == 0) return &item;
    }
    return nullptr;
}

int cDirList::Count() const { return static_cast<int>(items_.size()); }

// ---- cFTP -------------------------------------------------------------------------------------

cFTP::cFTP(QObject* parent) : QObject(parent), session_(std::make_unique<FtpSession>()) {}

cFTP::~cFTP() = default;

cDirList& cFTP::Directory() {
    // Created on first use. GetDirectoryListing resets it, so after a failed or empty listing this
    // returns a new, empty list.
    if (!directory_) directory_ = std::make_unique<cDirList>();
    return *directory_;
}

QString cFTP::GetLastErrorMessage() const { return lastError_; }

void cFTP::RecordWinInetError(int errorCode, const QString& operation) {
    // For this code the stored text is the server's last reply alone, without the operation name
    // or number.
    if (errorCode == ftp_error::kExtendedError) {
        lastError_ = session_->LastReply();
        return;
    }
    lastError_ = operation + QStringLiteral(" error code: ") + QString::number(errorCode) +
                 QStringLiteral(" Message: ") + FtpErrorMessage(errorCode);
}

// Reads the session's error only on failure and returns ok unchanged, so each wrapper can return
// it directly.
bool cFTP::Recorded(bool ok, const QString& operation) {
    if (!ok) RecordWinInetError(session_->LastError(), operation);
    return ok;
}

bool cFTP::OpenConnection(const QString& sServer, const QString& sUser, const QString& sPassword) {
    // port_ and passive_ are read only here, which is why SetPort and the mode setters act at the
    // next OpenConnection.
    return Recorded(session_->Open(sServer, port_, sUser, sPassword, passive_ ? FtpMode::Passive : FtpMode::Active),
                    QStringLiteral("InternetConnect"));
}

void cFTP::CloseConnection() { session_->Close(); }

bool cFTP::IsConnected() const { return session_->IsOpen(); }

bool cFTP::SimpleFTPPutFile(const QString& sLocal, const QString& sRemote) {
    return Recorded(session_->Upload(sLocal, sRemote, binary_ ? FtpTransferType::Binary : FtpTransferType::Ascii),
                    QStringLiteral("SimpleFtpPutFile"));
}

bool cFTP::RenameFTPFile(const QString& sExisting, const QString& sNewName) {
    return Recorded(session_->Rename(sExisting, sNewName), QStringLiteral("RenameFTPFile"));
}

bool cFTP::CreateFTPDirectory(const QString& sDirectory) {
    return Recorded(session_->MakeDirectory(sDirectory), QStringLiteral("CreateFTPDirectory"));
}

bool cFTP::RemoveFTPDirectory(const QString& sDirectory) {
    return Recorded(session_->RemoveDirectory(sDirectory), QStringLiteral("RemoveFTPDirectory"));
}

bool cFTP::DeleteFTPFile(const QString& sRemote) {
    return Recorded(session_->DeleteFile(sRemote), QStringLiteral("DeleteFTPFile"));
}

void cFTP::ReportBlocks(qint64& reported, qint64 done, qint64 total) {
    // Emits one event per whole block crossed. `reported` lives in the caller across callbacks.
    // Example: from 0, done = 600 emits 255 and 510 and leaves reported at 510; a later done = 700
    // emits nothing, because 765 > 700.
    while (reported + kBlockSize <= done) {
        reported += kBlockSize;
        emit FileTransferProgress(reported, total);
    }
}

// The operation a failed block transfer names: opening the remote file when no byte moved, the
// last short block when every whole block had moved, a whole block otherwise.
static QString BlockOperation(qint64 moved, qint64 total, const char* open, const char* block, const char* last) {
    if (moved == 0) return QString::fromLatin1(open);
    // Example with total 600: whole is 510, so moved 0 gives `open`, moved 510 or more gives
    // `last` (600 % 255 = 90), and moved 255 gives `block`. When total is an exact multiple, such
    // as 510, `last` is never chosen.
    const qint64 whole = total / cFTP::kBlockSize * cFTP::kBlockSize;
    return QString::fromLatin1(total % cFTP::kBlockSize != 0 && moved >= whole ? last : block);
}

bool cFTP::FTPUploadFile(const QString& sLocal, const QString& sRemote) {
    const QString local = sLocal.trimmed();
    const QString remote = sRemote.trimmed();
    // Blank arguments fail without recording anything, so GetLastErrorMessage still shows the
    // previous failure.
    if (local.isEmpty() || remote.isEmpty()) return false;
    // A local file that cannot be read fails here, before the server is asked to make the file.
    const QFileInfo info(local);
    if (!info.isFile()) {
        // A path that exists but is not a regular file, such as a folder, is reported as access
        // denied; a path that does not exist is reported as not found.
        RecordWinInetError(info.exists() ? ftp_error::kAccessDenied : ftp_error::kFileNotFound,
                           QStringLiteral("OpenLocalFile"));
        return false;
    }
    // The local size, taken before the upload, is the total of every progress event.
    const qint64 total = info.size();
    qint64 reported = 0;
    const bool ok = session_->Upload(local, remote, binary_ ? FtpTransferType::Binary : FtpTransferType::Ascii,
                                     [&](qint64 done) { ReportBlocks(reported, done, total); });
    if (!ok) {
        const int error = session_->LastError();
        // These two session errors are put down to opening the local file; any other error is
        // named after the block stage reached.
        if (error == ftp_error::kFileNotFound || error == ftp_error::kAccessDenied)
            RecordWinInetError(error, QStringLiteral("OpenLocalFile"));
        else
            RecordWinInetError(error, BlockOperation(session_->LastTransferBytes(), total, "FtpOpenFile:PutFile",
                                                     "InternetWriteFile", "InternetWriteFile2"));
        return false;
    }
    // This last event is always sent, even when ReportBlocks already reached the total: a 510-byte
    // file gives 255, 510 and 510 again.
    emit FileTransferProgress(total, total);
    return true;
}

bool cFTP::FTPDownloadFile(const QString& sLocal, const QString& sRemote) {
    const QString local = sLocal.trimmed();
    const QString remote = sRemote.trimmed();
    if (local.isEmpty() || remote.isEmpty()) return false;
    // The size comes from a listing. No match (-1), a failed listing (-2) and an empty remote file
    // (0) all stop here, and only the -2 case records an error.
    const qint32 size = GetFTPFileSize(remote);
    if (size <= 0) return false;
    qint64 reported = 0;
    // Everything the server sends is kept, to its end: the size listed beforehand only scales the
    // progress (an ASCII transfer or a file that changed meanwhile moves another number of bytes).
    const bool ok = session_->Download(remote, local, binary_ ? FtpTransferType::Binary : FtpTransferType::Ascii,
                                       [&](qint64 done) { ReportBlocks(reported, done, size); });
    const qint64 received = session_->LastTransferBytes();
    if (!ok) {
        const int error = session_->LastError();
        // On a download, access denied is put down to writing the local file.
        if (error == ftp_error::kAccessDenied)
            RecordWinInetError(error, QStringLiteral("WriteLocalFile"));
        else
            RecordWinInetError(error, BlockOperation(received, size, "FtpOpenFile:GetFile", "InternetReadFile",
                                                     "InternetReadFile2"));
        return false;
    }
    // The total is the larger of the listed size and the bytes received, so the current count
    // never exceeds it.
    emit FileTransferProgress(received, std::max<qint64>(size, received));
    return true;
}

bool cFTP::SimpleFTPGetFile(const QString& sLocal, const QString& sRemote) {
    return Recorded(session_->Download(sRemote, sLocal, binary_ ? FtpTransferType::Binary : FtpTransferType::Ascii),
                    QStringLiteral("SimpleFtpGetFile"));
}

QString cFTP::GetFTPDirectory() {
    if (!session_->IsOpen()) {
        // Without an open session, the server is not asked; an invalid-handle error is recorded
        // instead.
        RecordWinInetError(ftp_error::kInvalidHandle, QStringLiteral("FtpGetCurrentDirectory"));
        return QString();
    }
    return session_->CurrentDirectory();
}

bool cFTP::SetFTPDirectory(const QString& sDir) {
    return Recorded(session_->ChangeDirectory(sDir), QStringLiteral("FtpSetCurrentDirectory"));
}

qint32 cFTP::GetFTPFileSize(const QString& sFile) {
    QString pattern = sFile;
    // Blanks become '?', so each blank matches any one character when FtpNameMatches filters the
    // names.
    pattern.replace(u' ', u'?');
    const auto [folder, names] = SplitPattern(pattern);
    const std::optional<QList<FtpEntry>> entries = session_->List(folder);
    if (!entries) {
        // No more files counts as no match (-1) and records no error.
        if (session_->LastError() == ftp_error::kNoMoreFiles) return -1;
        RecordWinInetError(session_->LastError(), QStringLiteral("FtpFindFirstFile"));
        return -2;
    }
    for (const FtpEntry& entry : *entries) {
        // The first matching entry in the server's order gives the size.
        if (FtpNameMatches(entry.name, names)) return Low32(entry.size);
    }
    return -1;
}

cDirList* cFTP::GetDirectoryListing(const QString& sFilter) {
    // Reset first, so a failure leaves no earlier listing behind.
    directory_.reset();
    const auto [folder, names] = SplitPattern(sFilter);
    const std::optional<QList<FtpEntry>> entries = session_->List(folder);
    if (!entries) {
        if (session_->LastError() != ftp_error::kNoMoreFiles)
            RecordWinInetError(session_->LastError(), QStringLiteral("FtpFindFirstFile"));
        // This closes only after the error has been recorded, so the message survives the close.
        if (session_->LastError() == ftp_error::kInvalidServerResponse) CloseConnection();
        return nullptr;
    }
    for (const FtpEntry& entry : *entries) {
        // Entries are added only through Directory(). When nothing matches, directory_ is never
        // created, and the function returns nullptr.
        if (!FtpNameMatches(entry.name, names)) continue;
        const QDateTime written = LocalTime(entry.modified);
        // A missing creation time falls back to the modification time; the last access time is
        // always the last write time.
        const QDateTime created = entry.created.isValid() ? LocalTime(entry.created) : written;
        Directory().Add(Attributes(entry), created, written, written, Low32(entry.size), entry.name);
    }
    return directory_.get();
}

// The setters only store a value, which the next transfer or OpenConnection reads.
void cFTP::SetTransferASCII() { binary_ = false; }
void cFTP::SetTransferBinary() { binary_ = true; }
void cFTP::SetModeActive() { passive_ = false; }
void cFTP::SetModePassive() { passive_ = true; }
void cFTP::SetPort(int port) { port_ = port; }

}  // namespace qb
