// The FTP window against a server that lies: listings naming paths outside the folder, control
// characters, markup and a name of 10 MB, and malformed answers to PWD.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include <utility>
#include <vector>

#include "core/configuration.h"
#include "core/globals.h"
#include "transmission/c_ftp.h"
#include "transmission/ftp_test_server.h"
#include "transmission/send_list_fixture.h"

namespace qb::test {
namespace {

const QString kGoodPwd = QStringLiteral("257 \"/\" is the current directory.");

class HostileFtpServer : public SendListTest {
protected:
    void SetUp() override {
        SendListTest::SetUp();
        gConfigurationPath = scratch_.Path(QStringLiteral("Quillbox.xml"));
        WriteBytes(gConfigurationPath, ReadBytes(FixturePath(QStringLiteral("config/ftp_window.xml"))));
        ASSERT_TRUE(ParseConfiguration()) << LastConfigurationError().toStdString();
        gStoryModified = false;
        OpenWindow();
    }
    // Connects to a lying server answering PWD so; `huge` adds a listed name of 10 MB.
    void Connect(const QString& pwdReply, bool huge = false) {
        QStringList options{QStringLiteral("hostile"), pwdReply};
        if (huge) options << QStringLiteral("huge");
        server_ = std::make_unique<FtpTestServer>(scratch_.Path(QStringLiteral("remote")), options);
        ftp_->mFTP->SetPort(server_->Port());
        ftp_->cmdConnect_Click();
    }
    bool Connected() const { return ftp_->cmdDisconnect->isVisibleTo(ftp_.get()); }
    QStringList Rows() const {
        QStringList rows;
        for (int i = 0; i < ftp_->lv->topLevelItemCount(); ++i) rows << ftp_->lv->topLevelItem(i)->text(0);
        return rows;
    }
    QStringList FilesBelow(const QString& folder) const {
        QStringList files;
        QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) files << it.next();
        files.sort();
        return files;
    }

    std::unique_ptr<FtpTestServer> server_;
};

const QStringList kShownNames{
    QStringLiteral(".."),
    QStringLiteral("../../x"),
    QStringLiteral("/tmp/quillbox-absolute"),
    QStringLiteral("bell\u2407escape\u241B[31mred\u2421\u2409end"),
    QStringLiteral("<b>bold</b> &amp;"),
    QStringLiteral("good.txt"),
};

// Names that are paths, that hold control characters or markup are only shown, as text; none of
// them names a file of this workstation.
TEST_F(HostileFtpServer, TheNamesShowAsTextAndNothingIsWrittenOutsideTheProgramsFiles) {
    // What the names would reach from the send folder or the program folder (a shared /tmp may
    // hold an "x" of its own: it must stay as it was).
    const QString outside = QFileInfo(scratch_.Path()).absolutePath();
    const QStringList reached{QStringLiteral("/tmp/quillbox-absolute"), outside + QStringLiteral("/x"),
                              QFileInfo(outside).absolutePath() + QStringLiteral("/x")};
    const auto stateOf = [](const QString& path) {
        const QFileInfo info(path);
        return std::make_pair(info.exists(), info.exists() ? info.lastModified() : QDateTime());
    };
    std::vector<std::pair<bool, QDateTime>> reachedBefore;
    for (const QString& path : reached) reachedBefore.push_back(stateOf(path));
    const QStringList before = FilesBelow(scratch_.Path());
    Connect(kGoodPwd);
    ASSERT_TRUE(Connected()) << prompts_.Messages().value(0).text.toStdString();
    EXPECT_EQ(Rows(), kShownNames);
    EXPECT_EQ(ftp_->lblDir->text(), QStringLiteral("Current directory: /"));
    ftp_->cmdDisconnect_Click();
    EXPECT_FALSE(Connected());
    EXPECT_EQ(FilesBelow(scratch_.Path()), before);
    for (std::size_t i = 0; i < reachedBefore.size(); ++i)
        EXPECT_EQ(stateOf(reached[i]), reachedBefore[i]) << reached[i].toStdString();
    EXPECT_TRUE(prompts_.Messages().isEmpty());
}

// A PWD answer that names no folder (no quotes, no closing quote, a relative name, control
// characters, a refusal) leaves the folder the window asked for: the session goes on. One of 10 MB
// ends the login with the reason.
TEST_F(HostileFtpServer, AMalformedPwdAnswerNeverNamesTheFolder) {
    for (const char* reply : {"257 \"/unterminated", "257 no quotes at all", "257 \"relative\" here",
                              "257 \"/ctl\\x1b[31m\\x07dir\" is current", "500 nonsense"}) {
        SCOPED_TRACE(reply);
        OpenWindow();
        Connect(QLatin1String(reply));
        ASSERT_TRUE(Connected()) << prompts_.Messages().value(0).text.toStdString();
        EXPECT_EQ(ftp_->lblDir->text(), QStringLiteral("Current directory: /"));
        EXPECT_EQ(Rows(), kShownNames);
        EXPECT_TRUE(prompts_.Messages().isEmpty());
        ftp_->cmdDisconnect_Click();
    }

    OpenWindow();
    prompts_.Answer(PromptAnswer::OK);
    Connect(QStringLiteral("257 \"{huge}\""));
    EXPECT_FALSE(Connected());
    ASSERT_EQ(prompts_.Messages().size(), 1);
    EXPECT_EQ(prompts_.Messages()[0].icon, MessageIcon::Critical);
    EXPECT_TRUE(prompts_.Messages()[0].text.startsWith(QStringLiteral("Not connected:\r\nInternetConnect error code: ")))
        << prompts_.Messages()[0].text.toStdString();
}

// A listing line of 10 MB is no folder's entry: the listing stops there, the connection is
// closed and the window is back to not connected, saying why.
TEST_F(HostileFtpServer, AListingLineOfTenMegabytesEndsTheSessionWithTheReason) {
    prompts_.Answer(PromptAnswer::OK);
    Connect(kGoodPwd, true);
    EXPECT_FALSE(Connected());
    EXPECT_FALSE(ftp_->mFTP->IsConnected());
    ASSERT_EQ(prompts_.Messages().size(), 1);
    EXPECT_EQ(prompts_.Messages()[0].icon, MessageIcon::Critical);
    EXPECT_EQ(prompts_.Messages()[0].text,
              QStringLiteral("Not connected:\r\nFtpFindFirstFile error code: 12152 Message: The server response could "
                             "not be parsed\r\n"));
    EXPECT_EQ(Rows(), QStringList());
    EXPECT_EQ(ftp_->lblDir->text(), QString());
    EXPECT_TRUE(ftp_->cmdConnect->isVisibleTo(ftp_.get()));
    EXPECT_TRUE(ftp_->lstServers->isEnabled());
    EXPECT_EQ(ftp_->windowTitle(), QStringLiteral("Quillbox 1.0.0 - Not connected"));
}

}  // namespace
}  // namespace qb::test
