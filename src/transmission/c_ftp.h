#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>

namespace qb {

class FtpSession;

// One entry of a remote listing, its attribute bits spelled out.
struct cDirItem {
    bool ReadOnly = false;    // 0x1
    bool Hidden = false;      // 0x2
    bool System = false;      // 0x4
    bool Directory = false;   // 0x10
    bool Archive = false;     // 0x20
    bool Normal = false;      // 0x80
    bool Temporary = false;   // 0x100
    bool Compressed = false;  // 0x800
    bool Offline = false;     // 0x1000
    QDateTime CreationTime;   // local time
    QDateTime LastAccessTime;
    QDateTime LastWriteTime;
    qint32 FileSize = 0;      // the low 32 bits of the size
    QString Filename;
};

// The entries of a listing in the server's order, numbered from 1 and keyed by their names
// without regard to letter case. Two names that differ only by case are both kept; the key then
// finds the first.
class cDirList {
public:
    void Add(quint32 lAttrib, const QDateTime& dtCreationTime, const QDateTime& dtLastAccessTime,
             const QDateTime& dtLastWriteTime, qint32 lFileSize, const QString& sFilename);
    void Clear();
    // The entry at a position (1 to Count()) or with a name; nullptr when there is none.
    const cDirItem* Item(int index) const;
    const cDirItem* Item(const QString& key) const;
    int Count() const;

    // For-each over the entries in order.
    QList<cDirItem>::const_iterator begin() const { return items_.cbegin(); }
    QList<cDirItem>::const_iterator end() const { return items_.cend(); }

private:
    QList<cDirItem> items_;
};

// The program's FTP client: one object per window that talks to an FTP server. Server, user,
// password and paths come from the caller on each call; every failure leaves a readable text
// for GetLastErrorMessage: the operation's name, " error code: ", the number, " Message: " and
// the number's text, or, when the server refused (12003), the server's reply lines. The text
// is never cleared by a success and never holds the password.
//
// Created for ASCII transfers in active mode on port 21. The mode and the port take effect at
// the next OpenConnection, the transfer type at the next transfer.
class cFTP : public QObject {
    Q_OBJECT

public:
    explicit cFTP(QObject* parent = nullptr);
    ~cFTP() override;

    cDirList& Directory();  // the last listing; an empty one when none is held
    QString GetLastErrorMessage() const;
    bool OpenConnection(const QString& sServer, const QString& sUser, const QString& sPassword);
    void CloseConnection();
    bool SimpleFTPPutFile(const QString& sLocal, const QString& sRemote);
    bool RenameFTPFile(const QString& sExisting, const QString& sNewName);
    bool CreateFTPDirectory(const QString& sDirectory);
    bool RemoveFTPDirectory(const QString& sDirectory);
    bool DeleteFTPFile(const QString& sRemote);
    // Block transfers: FileTransferProgress after every 255 bytes and once more at the end.
    bool FTPUploadFile(const QString& sLocal, const QString& sRemote);
    bool FTPDownloadFile(const QString& sLocal, const QString& sRemote);
    bool SimpleFTPGetFile(const QString& sLocal, const QString& sRemote);
    QString GetFTPDirectory();
    bool SetFTPDirectory(const QString& sDir);
    // The size of a remote file (blanks in the name match any one character); -1 when nothing
    // matches (no error recorded), -2 on a failure.
    qint32 GetFTPFileSize(const QString& sFile);
    // The entries matching a pattern ("*.*" for all, a folder path before it allowed); nullptr
    // when nothing matched or the listing failed. Directory() holds what was found. A listing no
    // FTP server would send (a line of megabytes) closes the connection: such a server is not
    // talked to any further.
    cDirList* GetDirectoryListing(const QString& sFilter);
    bool IsConnected() const;
    void SetTransferASCII();
    void SetTransferBinary();
    void SetModeActive();
    void SetModePassive();

    void SetPort(int port);  // 21 unless a caller (a test) sets another

    static constexpr int kBlockSize = 255;

signals:
    void FileTransferProgress(qint64 lCurrentBytes, qint64 lTotalBytes);

private:
    void RecordWinInetError(int errorCode, const QString& operation);
    bool Recorded(bool ok, const QString& operation);
    // Raises the events of every whole block between the bytes already reported and `done`.
    void ReportBlocks(qint64& reported, qint64 done, qint64 total);

    std::unique_ptr<FtpSession> session_;
    std::unique_ptr<cDirList> directory_;
    QString lastError_;
    bool binary_ = false;
    bool passive_ = false;
    int port_ = 21;
};

}  // namespace qb
