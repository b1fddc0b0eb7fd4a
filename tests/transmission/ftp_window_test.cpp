/*
 * Drives the FTP upload window against a local FTP server process. It covers connecting, the
 * remote folder listing, the per-user configuration update fetched at connection, and uploads of
 * staged stories with their photos, files, history entries and day log. FtpWindowTest builds a
 * scratch remote tree, loads the window configuration from a fixture, reopens the window and
 * points its client at the server's port. FtpUploadTest adds helpers that stage two stories and
 * read the HTML log back with clock and duration masked. Tests must Connect before Upload, and
 * every box the window shows must be answered beforehand through prompts_.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeWidget>

#include "core/config_metadata_fields.h"
#include "core/configuration.h"
#include "core/configuration_install.h"
#include "core/globals.h"
#include "platform/files/file_attributes.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/widgets/status_bar.h"
#include "texts/message_texts.h"
#include "transmission/c_ftp.h"
#include "transmission/configuration_update.h"
#include "transmission/ftp_test_server.h"
#include "transmission/send_list_fixture.h"

namespace qb::test {
namespace {

// The FTP window over the configuration ftp_window.xml, whose first server is the test server.
class FtpWindowTest : public SendListTest {
protected:
    // The order matters: the preferences file is written before ParseConfiguration reads the
    // author from it, and the window is reopened only after parsing so that it reads the parsed
    // configuration.
    void SetUp() override {
        SendListTest::SetUp();
        // These are the upload destinations and the per-user update folder; they are created under
        // the folder the server serves, so they appear at its root.
        for (const char* folder : {"texts", "photos", "logs", "Updates/J"}) QDir().mkpath(Remote(QLatin1String(folder)));
        gConfigurationPath = scratch_.Path(QStringLiteral("Quillbox.xml"));
        // The configuration is a copy in the scratch folder, so installing an update can overwrite
        // it and back it up without touching the fixture.
        WriteBytes(gConfigurationPath, ReadBytes(FixturePath(QStringLiteral("config/ftp_window.xml"))));
        SetAuthor(QStringLiteral("Jane Doe"));
        ASSERT_TRUE(ParseConfiguration()) << LastConfigurationError().toStdString();
        // The name on screen differs from the preferences' author; the server switch in the load
        // test expects the preferences' name as the fallback login, not this one.
        MetadataUi().lblTxtAuthor->setText(QStringLiteral("tbrezel"));  // another user's story on screen
        gLogsFolder = gSendFolder + QStringLiteral("Logs/");
        QDir().mkpath(gLogsFolder);
        gStoryModified = false;
        // The window opened by SendListTest::SetUp predates the parsed configuration, so a new one
        // is made.
        OpenWindow();
        // The server takes a free port at start. The configured port is therefore replaced, and
        // this must follow OpenWindow because the new window owns a new mFTP.
        ftp_->mFTP->SetPort(server_.Port());
    }

    // The user's own name, as the preferences file gives it to the configuration's load.
    void SetAuthor(const QString& name) {
        // CRLF-separated INI text; the configuration load takes this Author as the fallback FTP
        // user and as the name in the update path.
        WriteBytes(gIniPath, QStringLiteral("[Identification]\r\nAuthor=%1\r\n").arg(name).toUtf8());
    }
    // Paths are under the folder the server serves; with no name the result is that folder itself.
    QString Remote(const QString& name = QString()) const { return scratch_.Path(QStringLiteral("remote/") + name); }
    QStringList RemoteFiles(const QString& folder) const {
        // Only files, sorted by name, so comparisons do not depend on the order in which the
        // server wrote them.
        return QDir(Remote(folder)).entryList(QDir::Files, QDir::Name);
    }
    QString Caption() const { return ftp_->windowTitle(); }
    void Connect() {
        // A failed connection leaves Disconnect hidden; the first recorded box's text is printed
        // to show why.
        ftp_->cmdConnect_Click();
        ASSERT_TRUE(ftp_->cmdDisconnect->isVisibleTo(ftp_.get())) << prompts_.Messages().value(0).text.toStdString();
    }
    void Upload() {
        // The spy exists before the click because the run can finish inside cmdUpload_Click. The
        // count is checked first, and the wait is used only when the signal has not come yet.
        QSignalSpy finished(ftp_.get(), &frmFTP::UploadFinished);
        ftp_->cmdUpload_Click();
        ASSERT_TRUE(finished.count() > 0 || finished.wait(60000));
    }

    // A member initialised when the fixture is built, before SetUp, so the server is already
    // listening when SetUp reads its port; scratch_ belongs to the base class and exists by then.
    FtpTestServer server_{scratch_.Path(QStringLiteral("remote"))};
};

TEST_F(FtpWindowTest, LoadShowsTheLimitsAndFallsBackToTheUsersOwnLogin) {
    // Both limit lines come from the first server's settings in the fixture configuration, joined
    // with CRLF.
    EXPECT_EQ(ftp_->lblControl->text(), QStringLiteral("Max stories by transmission=5\r\nMin Size=20 KB"));
    EXPECT_EQ(ftp_->txtUser->text(), QStringLiteral("writer"));
    EXPECT_EQ(ftp_->txtPassword->echoMode(), QLineEdit::Password);
    EXPECT_EQ(ftp_->lblFormat->text(), QStringLiteral("NewsML"));
    ftp_->lstServers->setCurrentIndex(1);
    ftp_->lstServers_Click();
    // Combo rows count from zero and gFTPServerIndex counts from one, so row 1 selects server 2.
    EXPECT_EQ(gFTPServerIndex, 2);
    // The second server has no stored login, so the preferences' author fills the user box.
    EXPECT_EQ(ftp_->txtUser->text(), QStringLiteral("Jane Doe"));
    EXPECT_EQ(ftp_->lblFormat->text(), QStringLiteral("MileniumInsert"));
    EXPECT_EQ(Caption(), QStringLiteral("Quillbox 1.0.0 - Not connected"));
}

TEST_F(FtpWindowTest, ConnectListsTheStartFolderAndDisconnectComesBack) {
    // Five bytes, so the size column must read "5".
    WriteBytes(Remote(QStringLiteral("note.txt")), "12345");
    Connect();
    EXPECT_TRUE(Caption().startsWith(QStringLiteral("Quillbox 1.0.0- Connected to 127.0.0.1 / writer - "))) << Caption().toStdString();
    EXPECT_FALSE(ftp_->lstServers->isEnabled());
    EXPECT_FALSE(ftp_->FrameStories->isEnabled());
    EXPECT_TRUE(ftp_->cmdUpload->isEnabled());
    EXPECT_TRUE(ftp_->lv->isVisibleTo(ftp_.get()));  // RemoteVisible
    EXPECT_EQ(ftp_->lblDir->text(), QStringLiteral("Current directory: /"));
    QMap<QString, QTreeWidgetItem*> rows;
    ASSERT_GT(ftp_->lv->topLevelItemCount(), 0);
    // Row 0 is the parent entry, so the name map is built from row 1 on.
    EXPECT_EQ(ftp_->lv->topLevelItem(0)->text(0), QStringLiteral(".."));
    for (int i = 1; i < ftp_->lv->topLevelItemCount(); ++i) rows[ftp_->lv->topLevelItem(i)->text(0)] = ftp_->lv->topLevelItem(i);
    ASSERT_TRUE(rows.contains(QStringLiteral("note.txt")));
    EXPECT_EQ(rows[QStringLiteral("note.txt")]->text(1), QStringLiteral("5"));
    const QString attributes = rows[QStringLiteral("note.txt")]->text(3);
    // Nine flags, each in three characters, give 9 × 3 = 27. The slot at offset 6 is the third
    // flag, which the attribute-string test shows is D, the folder flag.
    EXPECT_EQ(attributes.size(), 27);
    EXPECT_EQ(attributes.mid(6, 3), QStringLiteral(" - "));  // no folder flag
    ASSERT_TRUE(rows.contains(QStringLiteral("texts")));
    EXPECT_EQ(rows[QStringLiteral("texts")]->text(1), QStringLiteral("Folder"));
    // A folder shows "Folder" in the size column and an empty attributes column.
    EXPECT_EQ(rows[QStringLiteral("texts")]->text(3), QString());

    // Disconnecting must restore every control that connecting changed and clear the remote list.
    ftp_->cmdDisconnect_Click();
    EXPECT_EQ(Caption(), QStringLiteral("Quillbox 1.0.0 - Not connected"));
    EXPECT_TRUE(ftp_->cmdConnect->isVisibleTo(ftp_.get()));
    EXPECT_FALSE(ftp_->cmdDisconnect->isVisibleTo(ftp_.get()));
    EXPECT_TRUE(ftp_->FrameStories->isEnabled());
    EXPECT_TRUE(ftp_->lstServers->isEnabled());
    EXPECT_FALSE(ftp_->cmdUpload->isEnabled());
    EXPECT_EQ(ftp_->lv->topLevelItemCount(), 0);
}

TEST_F(FtpWindowTest, AttributeStringsSpellEachFlagInItsPlace) {
    cDirItem item;
    // A default item has all nine flags off, each spelled " - ".
    EXPECT_EQ(DirItemAttributes(item), QStringLiteral(" -  -  -  -  -  -  -  -  - "));
    item.Archive = item.Directory = item.ReadOnly = item.Temporary = true;
    // Archive, Directory, ReadOnly and Temporary land in slots 1, 3, 7 and 9, counting from one.
    EXPECT_EQ(DirItemAttributes(item), QStringLiteral(" A  -  D  -  -  -  R  -  T "));
}

TEST_F(FtpWindowTest, AWrongPasswordLeavesTheWindowNotConnected) {
    ftp_->txtPassword->setText(QStringLiteral("wrong one"));
    // The answer is scripted before the critical box appears, since every question must be
    // answered in advance.
    prompts_.Answer(PromptAnswer::OK);
    ftp_->cmdConnect_Click();
    ASSERT_EQ(prompts_.Messages().size(), 1);
    const RecordedPrompt box = prompts_.Messages()[0];
    EXPECT_EQ(box.icon, MessageIcon::Critical);
    EXPECT_TRUE(box.text.startsWith(QStringLiteral("Not connected:\r\n"))) << box.text.toStdString();
    // The error text must not echo the password that was typed.
    EXPECT_FALSE(box.text.contains(QStringLiteral("wrong one")));
    EXPECT_EQ(Caption(), QStringLiteral("Quillbox 1.0.0 - Not connected"));
    EXPECT_TRUE(ftp_->cmdConnect->isVisibleTo(ftp_.get()));
    EXPECT_TRUE(ftp_->FrameStories->isEnabled());
    EXPECT_FALSE(ftp_->cmdUpload->isEnabled());
    EXPECT_FALSE(ftp_->lv->isVisibleTo(ftp_.get()));
}

TEST_F(FtpWindowTest, UploadWithoutAServerEndsWithAMessage) {
    Add(WriteStory(QStringLiteral("a.xml"), StoryFile{}));
    // With the index and count at zero there is no server, yet Upload still ends with
    // UploadFinished.
    gFTPServerIndex = 0;
    gFTPServerCount = 0;
    prompts_.Answer(PromptAnswer::OK);
    Upload();
    ASSERT_EQ(prompts_.Messages().size(), 1);
    EXPECT_EQ(prompts_.Messages()[0].text, QStringLiteral("Not connected"));
    // The staged copy stays in the send folder when nothing was sent.
    EXPECT_TRUE(QFile::exists(Staged(QStringLiteral("a.xml"))));
}

// ---- The per-user configuration update ------------------------------------------------------

QByteArray UpdatedConfiguration() {
    // Only the Client attribute differs from the installed file, so gClient tells whether the
    // update was loaded.
    return ReadBytes(FixturePath(QStringLiteral("config/ftp_window.xml")))
        .replace("Client=\"Before update\"", "Client=\"After update\"");
}

TEST_F(FtpWindowTest, UpdatePathIsTheUsersOwnPlainName) {
    // The first letter, upper-cased and unaccented, names the subfolder: "élise" goes under E.
    // Names with "..", a backslash, a tab, or no name at all give an empty path.
    const std::pair<const char*, const char*> cases[] = {
        {"Jane Doe", "Updates/J/Jane Doe.xml"}, {"élise", "Updates/E/élise.xml"}, {"marc", "Updates/M/marc.xml"},
        {"../Jane", ""}, {"a\\b", ""}, {"..", ""}, {"tab\there", ""}, {"", ""},
    };
    // The name is printed with any failure, to show which case broke.
    for (const auto& [name, path] : cases)
        EXPECT_EQ(RemoteConfigurationUpdatePath(QString::fromUtf8(name)), QString::fromUtf8(path)) << name;
}

TEST_F(FtpWindowTest, AValidUpdateIsInstalledWithItsBackupAndTheServerCopyDeleted) {
    const QByteArray before = ReadBytes(gConfigurationPath);
    WriteBytes(Remote(QStringLiteral("Updates/J/Jane Doe.xml")), UpdatedConfiguration());
    // The flag is raised beforehand to check that installing an update leaves it as it was.
    gStoryModified = true;
    Connect();
    EXPECT_EQ(ReadBytes(gConfigurationPath), UpdatedConfiguration());
    // The backup holds the exact bytes of the configuration that was replaced.
    EXPECT_EQ(ReadBytes(ConfigurationBakPath()), before);
    EXPECT_EQ(gClient, QStringLiteral("After update"));
    EXPECT_FALSE(QFile::exists(Remote(QStringLiteral("Updates/J/Jane Doe.xml"))));
    EXPECT_EQ(ftp_->StatusText(), QStringLiteral("Configuration file updated: Updates/J/Jane Doe.xml"));
    EXPECT_TRUE(gStoryModified);
    EXPECT_EQ(gConfigurationUpdatePath, QStringLiteral("Updates/J/Jane Doe.xml"));
    EXPECT_TRUE(prompts_.Messages().isEmpty());
    // No hidden temporary update files may remain in the scratch folder after the install.
    EXPECT_EQ(QDir(scratch_.Path()).entryList({QStringLiteral(".Quillbox-update-*")}, QDir::Files | QDir::Hidden).size(), 0);

    // Nothing is left to update at the next connection.
    ftp_->cmdDisconnect_Click();
    // The server copy was deleted, so a second connection installs nothing new and leaves the file
    // as updated.
    Connect();
    EXPECT_EQ(ReadBytes(gConfigurationPath), UpdatedConfiguration());
}

TEST_F(FtpWindowTest, AnInvalidUpdateLeavesTheConfigurationAndTheServerCopy) {
    const QByteArray before = ReadBytes(gConfigurationPath);
    // The document has a root and an empty Metadata element, which the update check rejects.
    WriteBytes(Remote(QStringLiteral("Updates/J/Jane Doe.xml")), "<Quillbox><Metadata/></Quillbox>");
    prompts_.Answer(PromptAnswer::OK);
    Connect();
    ASSERT_EQ(prompts_.Messages().size(), 1);
    EXPECT_EQ(prompts_.Messages()[0].text, QStringLiteral("New configuration file invalid:\r\nUpdates/J/Jane Doe.xml\r\n"
                                                          "Configuration file not changed"));
    EXPECT_EQ(ReadBytes(gConfigurationPath), before);
    EXPECT_EQ(gClient, QStringLiteral("Before update"));
    EXPECT_TRUE(QFile::exists(Remote(QStringLiteral("Updates/J/Jane Doe.xml"))));
    // A rejected update leaves the story-modified flag down.
    EXPECT_FALSE(gStoryModified);
}

TEST_F(FtpWindowTest, AnEmptyUpdateIsNeitherFetchedNorDeleted) {
    const QByteArray before = ReadBytes(gConfigurationPath);
    // A zero-byte server copy is skipped entirely: no backup, no deletion, no box.
    WriteBytes(Remote(QStringLiteral("Updates/J/Jane Doe.xml")), "");
    Connect();
    EXPECT_EQ(ReadBytes(gConfigurationPath), before);
    EXPECT_FALSE(QFile::exists(ConfigurationBakPath()));
    EXPECT_TRUE(QFile::exists(Remote(QStringLiteral("Updates/J/Jane Doe.xml"))));
    EXPECT_TRUE(prompts_.Messages().isEmpty());
}

TEST_F(FtpWindowTest, AServerCopyThatCannotBeDeletedOnlyWarns) {
    WriteBytes(Remote(QStringLiteral("Updates/J/Jane Doe.xml")), UpdatedConfiguration());
    // With this login, the expectations show the install still goes through while the server copy
    // remains and one warning names it.
    ftp_->txtUser->setText(QStringLiteral("nodelete"));
    prompts_.Answer(PromptAnswer::OK);
    Connect();
    EXPECT_EQ(ReadBytes(gConfigurationPath), UpdatedConfiguration());
    EXPECT_EQ(gClient, QStringLiteral("After update"));
    EXPECT_TRUE(QFile::exists(Remote(QStringLiteral("Updates/J/Jane Doe.xml"))));
    ASSERT_EQ(prompts_.Messages().size(), 1);
    EXPECT_TRUE(prompts_.Messages()[0].text.startsWith(QStringLiteral(
        "Configuration file updated:\r\nUpdates/J/Jane Doe.xml\r\nBut impossible to delete configuration file on FTP server\r\n")))
        << prompts_.Messages()[0].text.toStdString();
}

TEST_F(FtpWindowTest, AnUnsafeUserNameFetchesNothing) {
    // The first character of "../Jane" is ".". Joining Updates/<first>/<name>.xml would give
    // Updates/./../Jane.xml, which resolves to Jane.xml at the root. Both that folder and that
    // file exist, so only the empty update path keeps the file untouched.
    QDir().mkpath(Remote(QStringLiteral("Updates/.")));
    WriteBytes(Remote(QStringLiteral("Jane.xml")), UpdatedConfiguration());
    SetAuthor(QStringLiteral("../Jane"));
    // The configuration is parsed again so that it picks up the new author from the preferences
    // file.
    ASSERT_TRUE(ParseConfiguration());
    ASSERT_EQ(gFTPServerUsers.value(0), QStringLiteral("../Jane"));
    const QByteArray before = ReadBytes(gConfigurationPath);
    Connect();
    EXPECT_EQ(gConfigurationUpdatePath, QString());
    EXPECT_EQ(ReadBytes(gConfigurationPath), before);
    EXPECT_TRUE(QFile::exists(Remote(QStringLiteral("Jane.xml"))));
}

// ---- Upload -----------------------------------------------------------------------------------

class FtpUploadTest : public FtpWindowTest {
protected:
    // Two stories, the first with a photo and a file, the second with a photo.
    void StageTwoStories(const QString& second = QStringLiteral("b.xml")) {
        StoryFile one;
        // Attachments are 300, 600 and 400 bytes of 'x', so the server copies can be compared byte
        // for byte.
        one.images = QStringList{Attachment(QStringLiteral("p1.jpg"), 300)};
        one.files = QStringList{Attachment(QStringLiteral("f1.pdf"), 600)};
        StoryFile two;
        two.images = QStringList{Attachment(QStringLiteral("p2.jpg"), 400)};
        Add(WriteStory(QStringLiteral("a.xml"), one));
        Add(WriteStory(second, two));
        // Both stories must be listed, in name order, before any test goes on.
        ASSERT_EQ(TopNodes(), (QStringList{QStringLiteral("a.xml"), second}));
    }
    QString LogText() const { return QString::fromLatin1(ReadBytes(gHTMLLogFile)); }
    // The entry lines of the day's log, with their clock and duration taken out.
    QStringList LogEntries() const {
        // The log lines are split on CRLF, and the first seven lines are skipped before the
        // entries.
        QStringList lines = LogText().split(QStringLiteral("\r\n"));
        QStringList entries;
        // Clock times "hh:mm - " and durations, with comma or dot decimals, are replaced with
        // fixed text so that expected lines can be compared exactly.
        static const QRegularExpression clock(QStringLiteral("\\d\\d:\\d\\d - "));
        static const QRegularExpression duration(QStringLiteral("Duration: [\\d,.]+ s"));
        for (QString line : lines.mid(7)) {
            line.replace(clock, QStringLiteral("hh:mm - ")).replace(duration, QStringLiteral("Duration: d s"));
            entries << line;
        }
        return entries;
    }
    // The story's link as the log writes it: the file href, HTML-escaped.
    QString Href(const QString& name) const { return FileHref(InStories(name)).toHtmlEscaped(); }
};

TEST_F(FtpUploadTest, NewsMLStoriesGoToTheirFoldersWithHistoryRenameAndLog) {
    StageTwoStories();
    Connect();
    Upload();
    EXPECT_EQ(RemoteFiles(QStringLiteral("texts")), (QStringList{QStringLiteral("a.xml"), QStringLiteral("b.xml")}));
    // Files travel to the photos folder along with the photos.
    EXPECT_EQ(RemoteFiles(QStringLiteral("photos")),
              (QStringList{QStringLiteral("f1.pdf"), QStringLiteral("p1.jpg"), QStringLiteral("p2.jpg")}));
    EXPECT_TRUE(ReadBytes(Remote(QStringLiteral("texts/a.xml"))).contains("NewsML"));
    EXPECT_EQ(ReadBytes(Remote(QStringLiteral("photos/p1.jpg"))), QByteArray(300, 'x'));
    for (const char* name : {"a", "b"}) {
        EXPECT_FALSE(QFile::exists(InStories(QLatin1String(name) + QStringLiteral(".xml"))));
        // After sending, each source .xml is renamed to .bml with an F-type log entry that names
        // the author, server and format.
        const QByteArray bml = ReadBytes(InStories(QLatin1String(name) + QStringLiteral(".bml")));
        EXPECT_TRUE(bml.contains("<Log Type=\"F\">")) << bml.toStdString();
        EXPECT_TRUE(bml.contains(" - Jane Doe -&gt; ftp://127.0.0.1,:NewsML</Log></Logs></Story>")) << bml.toStdString();
    }
    // Every staged copy and attachment leaves the send folder once sent.
    EXPECT_EQ(QDir(gSendFolder).entryList(QDir::Files), QStringList());
    // Each story is an li with its attachments in nested lists; a file has an empty kind <i></i>.
    // The final empty string comes from the trailing CRLF.
    EXPECT_EQ(LogEntries(), (QStringList{
        QStringLiteral("<ul>"),
        QStringLiteral("<li>hh:mm - <i>Story</i> <a href=\"") + Href(QStringLiteral("a.xml")) +
            QStringLiteral("\"><b>a.xml</b></a> - Duration: d s [ftp://127.0.0.1,:NewsML]</li>"),
        QStringLiteral("<ul><li>hh:mm - <i>Photo</i> p1.jpg - Duration: d s</li></ul>"),
        QStringLiteral("<ul><li>hh:mm - <i></i> f1.pdf - Duration: d s</li></ul>"),
        QStringLiteral("<li>hh:mm - <i>Story</i> <a href=\"") + Href(QStringLiteral("b.xml")) +
            QStringLiteral("\"><b>b.xml</b></a> - Duration: d s [ftp://127.0.0.1,:NewsML]</li>"),
        QStringLiteral("<ul><li>hh:mm - <i>Photo</i> p2.jpg - Duration: d s</li></ul>"),
        QStringLiteral("</ul><hr>"),
        QString(),
    }));
    // The whole day's log goes to the logs folder under the author's name.
    EXPECT_EQ(ReadBytes(Remote(QStringLiteral("logs/")) + gHTMLLogName), ReadBytes(gHTMLLogFile));
    // The uploaded day log takes its name from the author in brackets.
    EXPECT_TRUE(gHTMLLogName.endsWith(QStringLiteral(" [Jane Doe].htm")));
    // The run ends not connected, its progress text in the box.
    EXPECT_EQ(Caption(), QStringLiteral("Quillbox 1.0.0 - Not connected"));
    EXPECT_TRUE(ftp_->cmdConnect->isVisibleTo(ftp_.get()));
    EXPECT_FALSE(ftp_->pb->isVisibleTo(ftp_.get()));
    const QStringList progress = ftp_->txtStory->Text().split(QStringLiteral("\r\n"));
    // The story box holds seven CRLF-separated progress lines, with the first photo on the third
    // line.
    ASSERT_EQ(progress.size(), 7) << ftp_->txtStory->Text().toStdString();
    EXPECT_EQ(progress[0], QStringLiteral("Sending Logs"));
    EXPECT_TRUE(progress[2].startsWith(QStringLiteral("\tPhoto: p1.jpg - Duration: ")));
    EXPECT_TRUE(prompts_.Messages().isEmpty());
}

// Remove acts on the story chosen in the list: off with none chosen or a photo or file chosen,
// while connected, and on the list a send has emptied, however the window left the connection.
TEST_F(FtpUploadTest, RemoveIsOnOnlyWithAStoryChosenAndOffOnTheListASendEmptied) {
    StageTwoStories();
    QPushButton& remove = *ftp_->cmdRemoveStory;
    EXPECT_FALSE(remove.isEnabled());  // listed, nothing chosen yet
    ftp_->treeUpload->setCurrentItem(ftp_->treeUpload->topLevelItem(1));
    EXPECT_TRUE(remove.isEnabled());
    // Child 1 of the first story is f1.pdf, since photos are listed before files.
    ftp_->treeUpload->setCurrentItem(ftp_->treeUpload->topLevelItem(0)->child(1));  // a file
    EXPECT_FALSE(remove.isEnabled());
    ftp_->treeUpload->setCurrentItem(ftp_->treeUpload->topLevelItem(1));
    // The current item remains but nothing is selected, so Remove turns off.
    ftp_->treeUpload->clearSelection();
    EXPECT_FALSE(remove.isEnabled());
    ftp_->cmdDisconnect_Click();  // not connected: back as it stood, nothing chosen
    EXPECT_FALSE(remove.isEnabled());
    ftp_->treeUpload->setCurrentItem(ftp_->treeUpload->topLevelItem(0));
    Connect();
    // While connected, Remove stays off even with a story chosen.
    EXPECT_FALSE(remove.isEnabled());
    ftp_->cmdDisconnect_Click();
    // Disconnecting turns Remove back on because the chosen story is still current.
    EXPECT_TRUE(remove.isEnabled());  // the story chosen before is still chosen

    Connect();
    Upload();
    // A full send empties the tree; Remove is off again while adding stays possible.
    EXPECT_EQ(ftp_->treeUpload->topLevelItemCount(), 0);
    EXPECT_FALSE(remove.isEnabled());
    EXPECT_TRUE(ftp_->FrameStories->isEnabled());
    EXPECT_TRUE(ftp_->cmdAddStory->isEnabled());
}

// A story whose export cannot write every character goes, and the status, the report and the log
// say how many were lost and the first of them.
TEST_F(FtpUploadTest, AnExportThatCannotWriteEveryCharacterSaysSo) {
    // The current server is switched to the XPress export for this story.
    gFTPServerExportFormats[gFTPServerIndex] = QStringLiteral("XPress");
    const QString path = WriteStory(QStringLiteral("c.xml"), StoryFile{});
    // Part 6's text is replaced with characters that the export cannot write.
    WriteBytes(path, ReadBytes(path).replace("Part 6", "Privet \xD0\x9F\xD1\x80\xD0\xB8"));
    Add(path);
    Connect();
    Upload();
    // The XPress export writes a .xtg file.
    EXPECT_EQ(RemoteFiles(QStringLiteral("texts")), QStringList{QStringLiteral("c.xtg")});
    // Each of the three unwritable characters became "?".
    EXPECT_TRUE(ReadBytes(Remote(QStringLiteral("texts/c.xtg"))).contains("Privet ???"));
    const QString said = QStringLiteral("Characters not written: 3 (first: \"\u041F\" U+041F)");
    // Status panel 1 names the story, then the count and the first lost character.
    EXPECT_EQ(ftp_->StatusBarFTP->PanelText(1), QStringLiteral("c.xml: ") + said);
    EXPECT_TRUE(ftp_->txtStory->Text().contains(QStringLiteral("\r\n\t") + said + QStringLiteral("\r\n")));
    const QStringList entries = LogEntries();
    const qsizetype story = entries.indexOf(QRegularExpression(QStringLiteral(".*<b>c.xml</b>.*")));
    ASSERT_GE(story, 0) << LogText().toStdString();
    // In the log the quotes and the character are escaped: 0x41F = 4 × 256 + 16 + 15 = 1055, hence
    // &#1055;.
    EXPECT_EQ(entries.value(story + 1), QStringLiteral("<ul><li><i>Characters not written: 3 (first: &quot;&#1055;&quot; U+041F)</i></li></ul>"));
}

TEST_F(FtpUploadTest, MileniumInsertSendsFromTheLastNodeToTheFirst) {
    StageTwoStories();
    ftp_->lstServers->setCurrentIndex(1);
    ftp_->lstServers_Click();
    // The second server has no stored login, so the test server's user and password are typed in.
    ftp_->txtUser->setText(FtpTestServer::kUser);
    ftp_->txtPassword->setText(FtpTestServer::kPassword);
    Connect();
    Upload();
    EXPECT_EQ(RemoteFiles(QStringLiteral("texts")), (QStringList{QStringLiteral("a.xml"), QStringLiteral("b.xml")}));
    QStringList order;
    for (const QString& line : LogEntries()) {
        // Captures a file name after "<b>" (a story) or after "</i> " (a photo or file).
        static const QRegularExpression name(QStringLiteral("(<b>|</i> )([a-z0-9]+\\.[a-z]+)"));
        const QRegularExpressionMatch match = name.match(line);
        if (match.hasMatch()) order << match.captured(2);
    }
    // Sending runs backwards: the last story's last attachment goes first, then the story, then
    // the first story's attachments last to first, then that story.
    EXPECT_EQ(order, (QStringList{QStringLiteral("p2.jpg"), QStringLiteral("b.xml"), QStringLiteral("f1.pdf"),
                                  QStringLiteral("p1.jpg"), QStringLiteral("a.xml")}));
    EXPECT_TRUE(QFile::exists(InStories(QStringLiteral("a.bml"))));
    EXPECT_EQ(QDir(gSendFolder).entryList(QDir::Files), QStringList());
}

TEST_F(FtpUploadTest, ARefusedStoryStaysStagedAndEndsTheRun) {
    // The second story's name carries "refused"; the expectations show the server rejecting it.
    StageTwoStories(QStringLiteral("refused-b.xml"));
    const QByteArray staged = ReadBytes(Staged(QStringLiteral("refused-b.xml")));
    const QByteArray source = ReadBytes(InStories(QStringLiteral("refused-b.xml")));
    Connect();
    // The critical box for the refused story is answered before the run.
    prompts_.Answer(PromptAnswer::OK);
    Upload();
    // The first story is complete.
    EXPECT_EQ(RemoteFiles(QStringLiteral("texts")), QStringList{QStringLiteral("a.xml")});
    EXPECT_EQ(RemoteFiles(QStringLiteral("photos")), (QStringList{QStringLiteral("f1.pdf"), QStringLiteral("p1.jpg")}));
    EXPECT_TRUE(QFile::exists(InStories(QStringLiteral("a.bml"))));
    // The second is as it was staged: its copy, its photo, its source without entry.
    EXPECT_EQ(ReadBytes(Staged(QStringLiteral("refused-b.xml"))), staged);
    EXPECT_TRUE(QFile::exists(Staged(QStringLiteral("p2.jpg"))));
    EXPECT_EQ(ReadBytes(InStories(QStringLiteral("refused-b.xml"))), source);
    // The refused source keeps its read-only state and gets no .bml.
    EXPECT_TRUE(IsReadOnly(InStories(QStringLiteral("refused-b.xml"))));
    EXPECT_FALSE(QFile::exists(InStories(QStringLiteral("refused-b.bml"))));
    EXPECT_EQ(QDir(gSendFolder).entryList(QDir::Files),
              (QStringList{QStringLiteral("p2.jpg"), QStringLiteral("refused-b.xml")}));
    ASSERT_EQ(prompts_.Messages().size(), 1);
    EXPECT_EQ(prompts_.Messages()[0].title, QStringLiteral("Quillbox - 1.0.0"));
    EXPECT_EQ(prompts_.Messages()[0].icon, MessageIcon::Critical);
    const QStringList entries = LogEntries();
    // The six entries are: "<ul>", a.xml, p1.jpg, f1.pdf, the closing line at index 4, and the
    // empty string left by the trailing CRLF.
    ASSERT_EQ(entries.size(), 6);
    EXPECT_EQ(entries[4], QStringLiteral("</ul><hr>"));
    EXPECT_EQ(TopNodes(), QStringList{QStringLiteral("refused-b.xml")});
    EXPECT_EQ(Caption(), QStringLiteral("Quillbox 1.0.0 - Not connected"));
    // The list read afresh has nothing chosen: Remove waits for the user's choice.
    EXPECT_FALSE(ftp_->cmdRemoveStory->isEnabled());
    ftp_->treeUpload->setCurrentItem(ftp_->treeUpload->topLevelItem(0));
    EXPECT_TRUE(ftp_->cmdRemoveStory->isEnabled());
}

TEST_F(FtpUploadTest, CancelStopsAfterTheCurrentItemAndTheCloseBoxWaits) {
    StageTwoStories();
    Connect();
    // The count of rejected signals is taken before the run, to check that the close box is
    // carried out only once.
    int closedBefore = closed_;
    bool asked = false;
    QObject::connect(ftp_->mFTP, &cFTP::FileTransferProgress, ftp_.get(), [&] {
        // Only the first progress signal acts; later transfers must not repeat the clicks.
        if (asked) return;
        asked = true;
        ftp_->cmdCancel_Click();  // stops the run
        ftp_->reject();           // the close box: waits for the end
        ftp_->cmdUpload_Click();  // nothing starts under the run
        ftp_->cmdDisconnect_Click();
        ftp_->cmdRemoveStory_Click();
    });
    Upload();
    // The run stops after the item in progress: a.xml is sent, and p1.jpg stays staged.
    EXPECT_EQ(RemoteFiles(QStringLiteral("texts")), QStringList{QStringLiteral("a.xml")});
    EXPECT_EQ(RemoteFiles(QStringLiteral("photos")), QStringList());
    EXPECT_TRUE(QFile::exists(InStories(QStringLiteral("a.bml"))));
    EXPECT_TRUE(QFile::exists(Staged(QStringLiteral("p1.jpg"))));
    // a.xml leaves the list while b.xml, not yet reached, stays.
    EXPECT_EQ(TopNodes(), QStringList{QStringLiteral("b.xml")});
    // The close requested during the run happens once, after the run ends.
    EXPECT_EQ(closed_, closedBefore + 1);
    EXPECT_TRUE(prompts_.Messages().isEmpty());
}

}  // namespace
}  // namespace qb::test
