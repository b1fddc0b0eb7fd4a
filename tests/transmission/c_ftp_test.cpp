/*
 * Exercises the cFTP client against a local FtpTestServer whose root is a scratch folder, so every
 * remote effect can be checked by reading that folder directly. A parameterised fixture logs in
 * once per test, in active or passive mode. It records each FileTransferProgress signal as a
 * (done, total) pair, so a transfer is judged both by the file's bytes and by that event list.
 * Other tests cover directory commands, size queries, the server's error replies and refused
 * names. FtpConnectionTest covers failed logins and calls made without a connection, and
 * DirListTest drives cDirList directly, with no server.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTcpServer>

#include "support/test_support.h"
#include "transmission/c_ftp.h"
#include "transmission/ftp_test_server.h"

namespace qb::test {
namespace {

using Events = QList<std::pair<qint64, qint64>>;

// A client logged in to the test server, in active or passive mode as the test's parameter says.
class FtpClientTest : public ::testing::TestWithParam<bool> {
protected:
    // The remote folder must exist before any command runs. The signal is connected before the
    // login so that no event is missed, and a failed login is a fatal failure here, so gtest skips
    // the test body.
    void SetUp() override {
        QDir().mkpath(Remote());
        ftp_.SetPort(server_.Port());
        // true selects passive mode, which matches the suite names given at instantiation.
        if (GetParam())
            ftp_.SetModePassive();
        else
            ftp_.SetModeActive();
        QObject::connect(&ftp_, &cFTP::FileTransferProgress,
                         [this](qint64 done, qint64 total) { events_ << std::pair{done, total}; });
        ASSERT_TRUE(ftp_.OpenConnection(QStringLiteral("127.0.0.1"), FtpTestServer::kUser, FtpTestServer::kPassword))
            << ftp_.GetLastErrorMessage().toStdString();
    }
    void TearDown() override { ftp_.CloseConnection(); }

    // With no name this is the server's root folder itself; names may carry subfolders such as
    // texts/a.xml.
    QString Remote(const QString& name = QString()) const {
        return scratch_.Path(QStringLiteral("remote/") + name);
    }
    // The local- prefix keeps local files beside the server's remote folder rather than inside it,
    // so a local file never appears in the server's view.
    QString Local(const QString& name) const { return scratch_.Path(QStringLiteral("local-") + name); }

    // Byte i is i*7 mod 256, so Bytes(3) is 0, 7, 14. Since 7 and 256 share no factor, the values
    // pass through all 256 before repeating, and a dropped, shifted or altered byte changes the
    // comparison.
    static QByteArray Bytes(int count) {
        QByteArray bytes;
        for (int i = 0; i < count; ++i) bytes += char(i * 7 % 256);
        return bytes;
    }

    // scratch_ is declared first because server_ is built from its path, and members are
    // constructed in declaration order.
    ScratchDir scratch_;
    FtpTestServer server_{scratch_.Path(QStringLiteral("remote"))};
    cFTP ftp_;
    Events events_;
};

// The expected lists imply 255-byte reads with an event after each, stopping after the first read
// shorter than a block. 510 bytes gives 255, then 510, then an empty read still at 510. 511 ends
// on its 1-byte read at 511 with no extra event, and 0 bytes gives only the empty read.
TEST_P(FtpClientTest, BinaryRoundTripsRaiseAnEventPerBlockAndOneAtTheEnd) {
    ftp_.SetTransferBinary();
    struct Case {
        int size;
        Events events;
    };
    const QList<Case> cases{
        {0, {{0, 0}}},
        {255, {{255, 255}, {255, 255}}},
        {510, {{255, 510}, {510, 510}, {510, 510}}},
        {511, {{255, 511}, {510, 511}, {511, 511}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        const QString name = QStringLiteral("file%1.bin").arg(c.size);
        WriteBytes(Local(name), Bytes(c.size));
        // The list is cleared before each transfer so it holds only that transfer's events.
        events_.clear();
        ASSERT_TRUE(ftp_.FTPUploadFile(Local(name), name)) << ftp_.GetLastErrorMessage().toStdString();
        EXPECT_EQ(events_, c.events);
        EXPECT_EQ(ReadBytes(Remote(name)), Bytes(c.size));

        events_.clear();
        const QString back = Local(QStringLiteral("back-") + name);
        if (c.size == 0) {
            // An empty remote file is never fetched.
            EXPECT_FALSE(ftp_.FTPDownloadFile(back, name));
            // The failed download must not leave an empty local file behind.
            EXPECT_FALSE(QFile::exists(back));
            EXPECT_TRUE(events_.isEmpty());
            continue;
        }
        ASSERT_TRUE(ftp_.FTPDownloadFile(back, name)) << ftp_.GetLastErrorMessage().toStdString();
        EXPECT_EQ(events_, c.events);
        EXPECT_EQ(ReadBytes(back), Bytes(c.size));
    }
}

// Text with LF line ends must come back unchanged after an ASCII upload and download, in both
// modes.
TEST_P(FtpClientTest, AsciiTransfersCarryTextLines) {
    ftp_.SetTransferASCII();
    WriteBytes(Local(QStringLiteral("up.txt")), "one\ntwo\n");
    ASSERT_TRUE(ftp_.FTPUploadFile(Local(QStringLiteral("up.txt")), QStringLiteral("up.txt")));
    ASSERT_TRUE(ftp_.FTPDownloadFile(Local(QStringLiteral("back.txt")), QStringLiteral("up.txt")));
    EXPECT_EQ(ReadBytes(Local(QStringLiteral("back.txt"))), QByteArray("one\ntwo\n"));
}

TEST_P(FtpClientTest, ADownloadKeepsEveryByteTheServerSends) {
    ftp_.SetTransferBinary();
    // Listed with 500 bytes, sent with 1000: the whole file arrives, not the first half.
    WriteBytes(Remote(QStringLiteral("grown-log.txt")), Bytes(1000));
    // The test server lists this file at 500 bytes.
    ASSERT_EQ(ftp_.GetFTPFileSize(QStringLiteral("grown-log.txt")), 500);
    ASSERT_TRUE(ftp_.FTPDownloadFile(Local(QStringLiteral("log.txt")), QStringLiteral("grown-log.txt")));
    EXPECT_EQ(ReadBytes(Local(QStringLiteral("log.txt"))), Bytes(1000));
    // The first event's total is the listed 500, yet reading goes on past it, and the last event
    // reports the 1000 received bytes as both done and total.
    EXPECT_EQ(events_.first(), (std::pair<qint64, qint64>{255, 500}));
    EXPECT_EQ(events_.last(), (std::pair<qint64, qint64>{1000, 1000}));
}

// Walks one session through making a folder, changing into it, uploading, listing, renaming,
// deleting and removing folders. Each effect is checked in the server's folder, and each folder
// path is checked as the client reports it.
TEST_P(FtpClientTest, DirectoriesAreMadeChangedListedAndRemoved) {
    ftp_.SetTransferBinary();
    EXPECT_EQ(ftp_.GetFTPDirectory(), QStringLiteral("/"));
    ASSERT_TRUE(ftp_.CreateFTPDirectory(QStringLiteral("texts")));
    ASSERT_TRUE(ftp_.SetFTPDirectory(QStringLiteral("texts")));
    EXPECT_EQ(ftp_.GetFTPDirectory(), QStringLiteral("/texts"));
    ASSERT_TRUE(ftp_.CreateFTPDirectory(QStringLiteral("photos")));
    WriteBytes(Local(QStringLiteral("a.xml")), Bytes(300));
    ASSERT_TRUE(ftp_.SimpleFTPPutFile(Local(QStringLiteral("a.xml")), QStringLiteral("a.xml")));
    EXPECT_TRUE(QFile::exists(Remote(QStringLiteral("texts/a.xml"))));  // relative to the current folder

    // LastWriteTime must fall within two minutes of now, which allows for clock rounding but
    // catches an unset or misread time.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-120);
    cDirList* list = ftp_.GetDirectoryListing(QStringLiteral("*.*"));
    ASSERT_NE(list, nullptr);
    // The *.* pattern is expected to return the folder photos as well as a.xml, even though photos
    // has no dot.
    ASSERT_EQ(list->Count(), 2);
    const cDirItem* file = list->Item(QStringLiteral("A.XML"));  // keys ignore letter case
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->Filename, QStringLiteral("a.xml"));
    EXPECT_EQ(file->FileSize, 300);
    EXPECT_FALSE(file->Directory);
    EXPECT_TRUE(file->Normal);
    EXPECT_GT(file->LastWriteTime, before);
    EXPECT_LT(file->LastWriteTime, QDateTime::currentDateTime().addSecs(120));
    const cDirItem* folder = list->Item(QStringLiteral("photos"));
    ASSERT_NE(folder, nullptr);
    EXPECT_TRUE(folder->Directory);
    // Items are numbered from 1, as DirListTest shows, so 3 is past the two entries.
    EXPECT_EQ(list->Item(3), nullptr);

    // A pattern that matches nothing: no list, and an empty Directory.
    EXPECT_EQ(ftp_.GetDirectoryListing(QStringLiteral("*.jpg")), nullptr);
    // Directory() holds the client's last listing, so the failed call must have dropped the two
    // earlier entries.
    EXPECT_EQ(ftp_.Directory().Count(), 0);

    // The target is relative to the current folder texts, so the file moves into texts/photos.
    ASSERT_TRUE(ftp_.RenameFTPFile(QStringLiteral("a.xml"), QStringLiteral("photos/b.xml")));
    EXPECT_TRUE(QFile::exists(Remote(QStringLiteral("texts/photos/b.xml"))));
    ASSERT_TRUE(ftp_.DeleteFTPFile(QStringLiteral("photos/b.xml")));
    EXPECT_FALSE(QFile::exists(Remote(QStringLiteral("texts/photos/b.xml"))));
    ASSERT_TRUE(ftp_.RemoveFTPDirectory(QStringLiteral("photos")));
    // .. leads back to the root, where texts can then be removed.
    ASSERT_TRUE(ftp_.SetFTPDirectory(QStringLiteral("..")));
    EXPECT_EQ(ftp_.GetFTPDirectory(), QStringLiteral("/"));
    ASSERT_TRUE(ftp_.RemoveFTPDirectory(QStringLiteral("texts")));
    EXPECT_FALSE(QFileInfo::exists(Remote(QStringLiteral("texts"))));
}

// A missing file gives -1 without replacing the last error text. A leading slash or blanks inside
// the name still give the size.
TEST_P(FtpClientTest, SizesOfMissingFilesAndOfNamesWithBlanks) {
    WriteBytes(Remote(QStringLiteral("My photo 1.jpg")), Bytes(42));
    ftp_.DeleteFTPFile(QStringLiteral("nothing-here"));  // leaves an error text behind
    const QString before = ftp_.GetLastErrorMessage();
    ASSERT_FALSE(before.isEmpty());
    EXPECT_EQ(ftp_.GetFTPFileSize(QStringLiteral("missing.xml")), -1);
    EXPECT_EQ(ftp_.GetLastErrorMessage(), before);
    EXPECT_EQ(ftp_.GetFTPFileSize(QStringLiteral("My photo 1.jpg")), 42);
    EXPECT_EQ(ftp_.GetFTPFileSize(QStringLiteral("/My photo 1.jpg")), 42);
    // A missing folder in the path also gives -1, not another code.
    EXPECT_EQ(ftp_.GetFTPFileSize(QStringLiteral("Updates/E/missing.xml")), -1);  // a folder that is not there
}

// A failed command keeps the server's reply line, code and CRLF included, as the last error text.
// A refused change of folder leaves the current folder at the root.
TEST_P(FtpClientTest, RefusedCommandsLeaveTheServersReply) {
    EXPECT_FALSE(ftp_.DeleteFTPFile(QStringLiteral("missing.txt")));
    EXPECT_TRUE(ftp_.GetLastErrorMessage().startsWith(QStringLiteral("550 "))) << ftp_.GetLastErrorMessage().toStdString();
    EXPECT_TRUE(ftp_.GetLastErrorMessage().endsWith(QStringLiteral("\r\n")));
    EXPECT_FALSE(ftp_.SetFTPDirectory(QStringLiteral("nowhere")));
    EXPECT_TRUE(ftp_.GetLastErrorMessage().startsWith(QStringLiteral("550 ")));
    EXPECT_EQ(ftp_.GetFTPDirectory(), QStringLiteral("/"));

    // A name that would smuggle a second command in is refused before anything is sent.
    WriteBytes(Remote(QStringLiteral("keep.txt")), "x");
    // keep.txt surviving shows that no part of the name reached the server as a second command.
    EXPECT_FALSE(ftp_.DeleteFTPFile(QStringLiteral("none\r\nDELE keep.txt")));
    EXPECT_TRUE(QFile::exists(Remote(QStringLiteral("keep.txt"))));
}

// A missing local file fails before anything is created on the server, a blank local name fails
// too, and neither raises progress events.
TEST_P(FtpClientTest, AMissingLocalFileFailsWithATextAndCreatesNothing) {
    EXPECT_FALSE(ftp_.FTPUploadFile(Local(QStringLiteral("missing.jpg")), QStringLiteral("missing.jpg")));
    EXPECT_EQ(ftp_.GetLastErrorMessage(),
              QStringLiteral("OpenLocalFile error code: 2 Message: The system cannot find the file specified.\r\n"));
    EXPECT_FALSE(QFile::exists(Remote(QStringLiteral("missing.jpg"))));
    EXPECT_FALSE(ftp_.FTPUploadFile(QStringLiteral("  "), QStringLiteral("x")));
    EXPECT_TRUE(events_.isEmpty());

    // Names with blanks around them are trimmed by the block transfers.
    WriteBytes(Local(QStringLiteral("t.bin")), Bytes(3));
    ASSERT_TRUE(ftp_.FTPUploadFile(QStringLiteral(" ") + Local(QStringLiteral("t.bin")) + QStringLiteral(" "),
                                   QStringLiteral("  t.bin ")));
    EXPECT_TRUE(QFile::exists(Remote(QStringLiteral("t.bin"))));
}

// The server counts the connections it accepted. One connection, after an upload, a download, a
// listing and two folder commands, means every call went over the login made in SetUp.
TEST_P(FtpClientTest, OneControlConnectionServesEveryCall) {
    WriteBytes(Local(QStringLiteral("c.bin")), Bytes(1000));
    ASSERT_TRUE(ftp_.FTPUploadFile(Local(QStringLiteral("c.bin")), QStringLiteral("c.bin")));
    ASSERT_TRUE(ftp_.FTPDownloadFile(Local(QStringLiteral("d.bin")), QStringLiteral("c.bin")));
    ASSERT_NE(ftp_.GetDirectoryListing(QStringLiteral("*")), nullptr);
    ASSERT_TRUE(ftp_.CreateFTPDirectory(QStringLiteral("x")));
    ASSERT_TRUE(ftp_.SetFTPDirectory(QStringLiteral("x")));
    EXPECT_EQ(server_.Connections(), 1);
}

// The name generator turns the bool parameter into Active or Passive in the test names.
INSTANTIATE_TEST_SUITE_P(Modes, FtpClientTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Passive" : "Active"; });

// Uses its own client and server, so these failed logins are not mixed with a fixture's session.
TEST(FtpConnectionTest, AWrongPasswordAndARefusedConnectionGiveTheirTexts) {
    ScratchDir scratch;
    FtpTestServer server(scratch.Path());
    cFTP ftp;
    ftp.SetPort(server.Port());
    EXPECT_FALSE(ftp.OpenConnection(QStringLiteral("127.0.0.1"), FtpTestServer::kUser, QStringLiteral("wrong guess")));
    // The 530 reply is kept as the error text, and it must not echo the password that was tried.
    const QString refused = ftp.GetLastErrorMessage();
    EXPECT_TRUE(refused.startsWith(QStringLiteral("530 "))) << refused.toStdString();
    EXPECT_FALSE(refused.contains(QStringLiteral("wrong guess")));

    // Listening and then closing at once yields a local port with no listener, so the connect
    // attempt below finds nobody.
    QTcpServer closed;  // a port that nobody listens on any more
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const int port = closed.serverPort();
    closed.close();
    ftp.SetPort(port);
    EXPECT_FALSE(ftp.OpenConnection(QStringLiteral("127.0.0.1"), FtpTestServer::kUser, FtpTestServer::kPassword));
    EXPECT_EQ(ftp.GetLastErrorMessage(),
              QStringLiteral("InternetConnect error code: 12029 Message: A connection with the server could not be "
                             "established\r\n"));
    // A host name with a blank and a slash is expected to give a different code from the refused
    // port.
    EXPECT_FALSE(ftp.OpenConnection(QStringLiteral("bad host/name"), FtpTestServer::kUser, FtpTestServer::kPassword));
    EXPECT_TRUE(ftp.GetLastErrorMessage().startsWith(QStringLiteral("InternetConnect error code: 12005")));

    // Without a connection every call fails with a text.
    EXPECT_FALSE(ftp.DeleteFTPFile(QStringLiteral("a")));
    EXPECT_TRUE(ftp.GetLastErrorMessage().startsWith(QStringLiteral("DeleteFTPFile error code: 6")));
    // Without a connection the size query gives -2, distinct from the -1 for a missing file, and
    // the current folder is empty.
    EXPECT_EQ(ftp.GetFTPFileSize(QStringLiteral("a")), -2);
    EXPECT_EQ(ftp.GetFTPDirectory(), QString());
}

// Fills a cDirList by hand to check how attribute bits map to item flags, how items are numbered
// and looked up, and that Clear empties the list.
TEST(DirListTest, AttributeBitsPositionsAndKeys) {
    cDirList list;
    const QDateTime when(QDate(2024, 1, 31), QTime(12, 0));
    // Each bit combination is checked below against the flags it must set and those it must leave
    // clear.
    list.Add(0x10 | 0x2, when, when, when, 0, QStringLiteral("Photos"));
    // The name carries a NUL and trailing text. A.TXT still finds the item, so the lookup ignores
    // what follows the NUL.
    list.Add(0x1 | 0x20 | 0x1000, when, when, when, -1, QString(QStringLiteral("a.txt")) + QChar(0) + QStringLiteral("junk"));
    ASSERT_EQ(list.Count(), 2);
    const cDirItem* first = list.Item(1);
    EXPECT_TRUE(first->Directory && first->Hidden);
    EXPECT_FALSE(first->ReadOnly || first->Normal || first->Archive);
    const cDirItem* second = list.Item(QStringLiteral("A.TXT"));
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->ReadOnly && second->Archive && second->Offline);
    EXPECT_EQ(second->FileSize, -1);
    // Numbering starts at 1, so 0 finds nothing, and neither does an unknown name.
    EXPECT_EQ(list.Item(0), nullptr);
    EXPECT_EQ(list.Item(QStringLiteral("b.txt")), nullptr);
    int walked = 0;
    // Range-for iteration must visit both items, each with a non-empty name.
    for (const cDirItem& item : list) walked += item.Filename.isEmpty() ? 0 : 1;
    EXPECT_EQ(walked, 2);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

}  // namespace
}  // namespace qb::test
