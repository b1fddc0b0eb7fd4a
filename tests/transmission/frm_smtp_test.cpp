/*
 * Tests the mail window, which turns a typed text or the saved story, with the story's XML and its
 * photos and files, into a mail sent by an SMTP dialogue, reading what a local test server
 * received. The fixture sets the globals the window reads when it is built, so each test sets them
 * first and then calls Open, which replaces any earlier window and aims it at a port. Send clicks
 * the button and pumps the event loop until the window enables Send again, then returns the status
 * line. Read and Decode hand the received bytes to Python's email package and to uudecode, so the
 * checks judge the message as a mail reader would. The tests cover which controls are enabled, the
 * exact headers and line endings, every character arriving intact, refused addresses and
 * recipients, a server that is absent or greets over several lines, and the status panel.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTcpServer>
#include <QThread>
#include <QTreeWidget>

#include <algorithm>
#include <memory>

#include "core/config_metadata_fields.h"
#include "core/config_transmission.h"
#include "editor/editor_services.h"
#include "editor/notes.h"
#include "editor/paragraph_marks.h"
#include "platform/files/file_href.h"
#include "platform/files/paths.h"
#include "platform/widgets/status_bar.h"
#include "story/print_qstring.h"
#include "story/story_test_fixture.h"
#include "support/window_fit.h"
#include "texts/message_texts.h"
#include "transmission/frm_smtp.h"
#include "transmission/smtp_dialogue.h"
#include "transmission/smtp_test_server.h"

namespace qb::test {
namespace {

// The mail window over a main window with a saved story; the mail goes to the test's own server.
class MailWindowTest : public StoryWindowTest {
protected:
    // Fills the globals the window reads when it is built; the first test checks that the server,
    // sender and recipient boxes show them.
    void SetUp() override {
        StoryWindowTest::SetUp();
        // The blanks stay in the server box, as the first test checks, while every send below
        // still reaches the local test server.
        gSMTPServerName = QStringLiteral(" 127.0.0.1 ");
        gEmail = QStringLiteral("jane.doe@paper.example");
        // The window lists entries 1 to gSMTPRecipientCount, so the empty slot 0 never shows: the
        // list holds desk at index 0 and refused at index 1, which the refusal tests select.
        gSMTPRecipients = {QString(), QStringLiteral("desk@paper.example"), QStringLiteral("refused@paper.example")};
        gSMTPRecipientCount = 2;
        // The trailing slash lets tests append "Story.xml" straight to the folder.
        gSendFolder = scratch_.Path(QStringLiteral("Upload")) + u'/';
    }
    void TearDown() override {
        // The mail window goes first, while the main window and story of the base fixture it was
        // opened over still exist.
        mail_.reset();
        StoryWindowTest::TearDown();
    }

    // Each call builds a fresh window, which reads the globals at that moment, so globals changed
    // after Open have no effect until the next Open.
    frmSMTP& Open(int port) {
        mail_ = std::make_unique<frmSMTP>();
        // Set after construction and before any click, so the dialogue connects to the port of the
        // test's own server.
        mail_->RemotePort = port;
        return *mail_;
    }

    // Sends and lets the dialogue run until the window takes Send back.
    QString Send() {
        prompts_.SetUnexpectedHandler({});
        // When the click refuses the input, Send is still enabled, the loop below never runs and
        // the status is read at once.
        mail_->cmdSend_Click();
        // The dialogue runs on socket events, so nothing advances unless events are processed
        // here; the 30 second deadline keeps a stalled dialogue from hanging the test.
        const QDeadlineTimer deadline(30000);
        while (!mail_->cmdSend->isEnabled() && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            // A short sleep between rounds keeps the wait from spinning a core.
            QThread::msleep(5);
        }
        // On a timeout the test fails here but still returns whatever status the window shows.
        EXPECT_TRUE(mail_->cmdSend->isEnabled()) << "the dialogue did not end";
        return mail_->StatusText();
    }

    // What a mail reader shows of a message as the server received it, read by Python's own
    // email package: fromName, fromAddress, subject, charset, transferEncoding, defects, body.
    static QJsonObject Read(const QByteArray& message) {
        QProcess python;
        // The script reads the raw message on standard input and prints one JSON object with the
        // fields listed above.
        python.start(QStringLiteral("/usr/bin/python3"), {FixturePath(QStringLiteral("decode_mail.py"))});
        python.write(message);
        // Closing the write channel gives the script end of input; without it the script would
        // wait until the timeout.
        python.closeWriteChannel();
        EXPECT_TRUE(python.waitForFinished(30000));
        EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
        // Output that is not a JSON object yields an empty object, so later checks fail on missing
        // fields instead of crashing.
        return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    }

    // The blocks of a message's text, as a reader decodes it, taken out by uudecode (which takes
    // one block a file) into a fresh folder.
    QString Decode(const QByteArray& message) {
        const QString folder = scratch_.Path(QStringLiteral("decoded"));
        QDir().mkpath(folder);
        const QString body = Read(message).value(QStringLiteral("body")).toString();
        QByteArray block;
        int count = 0;
        // Splits on CRLF or LF, so the body is cut the same way whichever line end the reader
        // kept.
        for (const QString& line : body.split(QRegularExpression(QStringLiteral("\r?\n")))) {
            // A "begin " line drops whatever came before it, so the message text ahead of the
            // first block and between blocks is never written out.
            if (line.startsWith(QStringLiteral("begin "))) block.clear();
            block += line.toUtf8() + '\n';
            // Lines are gathered until the "end" line that closes a block; anything after the last
            // "end" is ignored.
            if (line != u"end") continue;
            // Blocks are numbered block1.uu, block2.uu and so on; uudecode writes the file named
            // on the block's begin line, such as harbour_at_dawn.jpg, into the folder.
            const QString name = QStringLiteral("block%1.uu").arg(++count);
            WriteBytes(folder + u'/' + name, block);
            QProcess uudecode;
            uudecode.setWorkingDirectory(folder);
            uudecode.start(QStringLiteral("uudecode"), {name});
            EXPECT_TRUE(uudecode.waitForFinished(30000));
            EXPECT_EQ(uudecode.exitCode(), 0) << uudecode.readAllStandardError().toStdString();
        }
        return folder;
    }

    QString WriteAttachment(const QString& name, const QByteArray& bytes) {
        const QString path = scratch_.Path(QStringLiteral("media/") + name);
        WriteBytes(path, bytes);
        return path;
    }

    // Builds deterministic binary content: with seed 1 the bytes start 1, 32, 63, and byte 9 is
    // (279 + 1) % 256 = 24; as 31 is odd, each run of 256 bytes holds every value from 0 to 255
    // once.
    static QByteArray Bytes(int count, int seed) {
        QByteArray bytes(count, Qt::Uninitialized);
        for (int i = 0; i < count; ++i) bytes[i] = char((i * 31 + seed) % 256);
        return bytes;
    }

    bool MessageTextHolds(const QString& text) const {
        // toRawText returns the characters as the document stores them, without the substitutions
        // toPlainText makes, so a lone surrogate can be looked for as typed.
        return mail_->txtMessage->document()->toRawText().contains(text);
    }

    static QString StatusPattern(const QString& tail) {
        return QStringLiteral("^.+ à \\d\\d:\\d\\d - ") + QRegularExpression::escape(tail) + u'$';
    }

    std::unique_ptr<frmSMTP> mail_;
};

TEST_F(MailWindowTest, SendIsEnabledByTextAndTheStoryBoxesFollowTheStory) {
    SetPart(0, QStringLiteral("Harbour"));
    // A part holding only blanks, which the mailed text leaves out.
    SetPart(1, QStringLiteral("   "));
    SetPart(6, QStringLiteral("The boats.\r\nThe nets."));
    // No send happens in this test, so the port is never used.
    Open(25);
    EXPECT_EQ(mail_->txtServer->text(), QStringLiteral(" 127.0.0.1 "));
    EXPECT_EQ(mail_->txtSender->text(), QStringLiteral("jane.doe@paper.example"));
    EXPECT_EQ(mail_->lstRecipients->count(), 2);
    EXPECT_EQ(mail_->lstRecipients->currentText(), QStringLiteral("desk@paper.example"));
    // The transcript box shows only when gSMTPDebug is set before Open, as the next test does.
    EXPECT_FALSE(mail_->txtDebug->isVisibleTo(mail_.get()));
    // Without configured texts the buttons keep captions of their own.
    EXPECT_EQ(mail_->cmdSend->text(), QStringLiteral("Send"));
    EXPECT_EQ(mail_->cmdCancel->text(), QStringLiteral("Cancel"));
    // Send stays disabled while the message box is empty; typing one character enables it and
    // clearing disables it again.
    EXPECT_FALSE(mail_->cmdSend->isEnabled());
    // The XML and photo boxes depend on the current story and stay disabled until it is checked.
    EXPECT_FALSE(mail_->chkXMLStory->isEnabled());
    EXPECT_FALSE(mail_->chkImages->isEnabled());
    EXPECT_TRUE(mail_->chkCurrentStory->isEnabled());

    mail_->txtMessage->setPlainText(QStringLiteral("x"));
    EXPECT_TRUE(mail_->cmdSend->isEnabled());
    mail_->txtMessage->clear();
    EXPECT_FALSE(mail_->cmdSend->isEnabled());

    // Checking the current story sets the subject to the story's file name and the message to the
    // text of its non-blank parts, both read-only.
    mail_->chkCurrentStory->setChecked(true);
    EXPECT_EQ(mail_->txtSubject->text(), QStringLiteral("Story.xml"));
    // The part of blanks adds nothing; the text box shows its lines with LF.
    EXPECT_EQ(mail_->txtMessage->toPlainText(), QStringLiteral("Harbour\nThe boats.\nThe nets.\n"));
    EXPECT_TRUE(mail_->txtSubject->isReadOnly());
    EXPECT_TRUE(mail_->txtMessage->isReadOnly());
    EXPECT_TRUE(mail_->chkXMLStory->isEnabled());
    EXPECT_TRUE(mail_->chkImages->isEnabled());
    EXPECT_TRUE(mail_->cmdSend->isEnabled());

    // Unchecking the story with the XML box checked clears both boxes, makes the message editable
    // again and unchecks and disables the XML box.
    mail_->chkXMLStory->setChecked(true);
    mail_->chkCurrentStory->setChecked(false);
    EXPECT_TRUE(mail_->txtSubject->text().isEmpty());
    EXPECT_TRUE(mail_->txtMessage->toPlainText().isEmpty());
    EXPECT_FALSE(mail_->txtMessage->isReadOnly());
    EXPECT_FALSE(mail_->chkXMLStory->isChecked());
    EXPECT_FALSE(mail_->chkXMLStory->isEnabled());
    EXPECT_FALSE(mail_->cmdSend->isEnabled());

    // A story never saved, or no story at all, cannot be sent.
    for (const auto& [name, folder] : {std::pair{QString(), scratch_.Path()}, std::pair{QString(), QString()},
                                       std::pair{QStringLiteral("Story.xml"), QString()}}) {
        // Each case leaves the file name, the folder or both empty; every Open rereads them and
        // must keep the current story box disabled.
        gStoryFileName = name;
        gStoryFolder = folder;
        Open(25);
        EXPECT_FALSE(mail_->chkCurrentStory->isEnabled());
    }
}

TEST_F(MailWindowTest, TheMessageCarriesTheHeadersTheTextTheStoryAndItsAttachments) {
    SmtpTestServer server;
    const QByteArray photo = Bytes(90, 1);
    // Three full uuencoded lines of 45 bytes, then a line of 14 bytes whose length character is 32
    // + 14 = 46, a dot, which must reach the reader as it was.
    const QByteArray otherPhoto = Bytes(45 * 3 + 14, 2);  // its last line begins with "."
    const QByteArray file = Bytes(1000, 3);
    const QString photoPath = WriteAttachment(QStringLiteral("harbour at dawn.jpg"), photo);
    const QString otherPhotoPath = WriteAttachment(QStringLiteral("nets.jpg"), otherPhoto);
    const QString filePath = WriteAttachment(QStringLiteral("notes.pdf"), file);
    // The middle photo node points at a file that is never written; only the two written photos
    // are expected among the decoded files.
    QTreeWidgetItem* images = AddNode(W().treeImages, nullptr, QStringLiteral("I"), QStringLiteral("Photos [3]"));
    for (const auto& [key, path] : {std::pair{QStringLiteral("I0"), photoPath},
                                    std::pair{QStringLiteral("I1"), scratch_.Path(QStringLiteral("media/gone.jpg"))},
                                    std::pair{QStringLiteral("I2"), otherPhotoPath}}) {
        // Each node's tag holds the full path of its file, which is where the window takes the
        // attachment from.
        SetNodeTag(AddNode(W().treeImages, images, key, FileNameOf(path)), path);
    }
    QTreeWidgetItem* files = AddNode(W().treeOtherFiles, nullptr, QStringLiteral("F"), QStringLiteral("Files [1]"));
    SetNodeTag(AddNode(W().treeOtherFiles, files, QStringLiteral("F0"), QStringLiteral("notes.pdf")), filePath);

    // The story on disk refers to its media by absolute hrefs; the mailed copy must refer to them
    // by the attached names instead.
    const QByteArray story = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Story>\n<Body><TextBox0>Harbour</TextBox0></Body>\n"
        "<Images><ImageBag><Image href=\"%1\"/><Caption>Dawn</Caption></ImageBag>"
        "<ImageBag><Image href=\"%2\"/></ImageBag></Images>\n"
        "<Files><FileBag><File href=\"%3\"/></FileBag></Files>\n</Story>\n")
                                 .arg(FileHref(photoPath), FileHref(otherPhotoPath), FileHref(filePath))
                                 .toUtf8();
    WriteBytes(StoryPath(), story);
    // A staged story of the same name, which the staging command left as the path to open.
    const QByteArray staged("<Story>staged</Story>");
    WriteBytes(gSendFolder + QStringLiteral("Story.xml"), staged);
    // The staged copy holds different bytes, so the checks below tell the mailed story from the
    // staged one.
    gOpenStoryPath = gSendFolder + QStringLiteral("Story.xml");

    SetPart(0, QStringLiteral("Harbour"));
    // A line that is a lone dot and a line that starts with a dot, which the message must still
    // carry as typed.
    SetPart(6, QStringLiteral("The boats came in.\r\n.\r\n.And a dot."));
    // Set before Open, since the window reads it when built.
    gSMTPDebug = true;
    Open(server.Port());
    EXPECT_TRUE(mail_->txtDebug->isVisibleTo(mail_.get()));
    mail_->chkCurrentStory->setChecked(true);
    mail_->chkXMLStory->setChecked(true);
    mail_->chkImages->setChecked(true);
    const QString status = Send();
    EXPECT_TRUE(QRegularExpression(StatusPattern(QStringLiteral("Sent to desk@paper.example"))).match(status).hasMatch())
        << status.toStdString();

    // HELO carries only the part of the sender's address before the "@".
    EXPECT_EQ(server.Commands(5), (QStringList{QStringLiteral("HELO jane.doe"),
                                               QStringLiteral("MAIL FROM:<jane.doe@paper.example>"),
                                               QStringLiteral("RCPT TO:<desk@paper.example>"), QStringLiteral("DATA"),
                                               QStringLiteral("QUIT")}));
    const QByteArray message = server.Message();
    // The exact start of the message: the headers, a blank line, the text with CRLF line ends, two
    // blank lines and then the first uuencoded block, the story, with mode 664.
    EXPECT_TRUE(message.startsWith("X-Mailer:Quillbox 1.0.0\r\n"
                                   "From: \"Jane Doe\" <jane.doe@paper.example>\r\n"
                                   "To: <desk@paper.example>\r\n"
                                   "Subject:Story.xml\r\n"
                                   "MIME-Version: 1.0\r\n"
                                   "Content-Type: text/plain; charset=\"UTF-8\"\r\n"
                                   "Content-Transfer-Encoding: quoted-printable\r\n"
                                   "\r\n"
                                   "Harbour\r\nThe boats came in.\r\n.\r\n.And a dot.\r\n\r\n\r\nbegin 664 Story.xml\r\n"))
        << message.left(400).toStdString();
    // Every line on the wire, uuencoded blocks included, ends in CRLF; the empty piece after the
    // last LF is the only line allowed without a CR.
    for (const QByteArray& line : message.split('\n')) EXPECT_TRUE(line.isEmpty() || line.endsWith('\r'));

    const QString decoded = Decode(message);
    // The photo whose name had spaces arrives with underscores, and the mailed story's href uses
    // that same name.
    EXPECT_EQ(ReadBytes(decoded + QStringLiteral("/harbour_at_dawn.jpg")), photo);
    EXPECT_EQ(ReadBytes(decoded + QStringLiteral("/nets.jpg")), otherPhoto);
    EXPECT_EQ(ReadBytes(decoded + QStringLiteral("/notes.pdf")), file);
    const QString mailed = QString::fromUtf8(ReadBytes(decoded + QStringLiteral("/Story.xml")));
    EXPECT_TRUE(mailed.contains(QStringLiteral("<Image href=\"harbour_at_dawn.jpg\"/><Caption>Dawn</Caption>")));
    EXPECT_TRUE(mailed.contains(QStringLiteral("<Image href=\"nets.jpg\"/>")));
    EXPECT_TRUE(mailed.contains(QStringLiteral("<File href=\"notes.pdf\"/>")));
    // The story on disk and the staged copy stay as they were.
    EXPECT_EQ(ReadBytes(StoryPath()), story);
    EXPECT_EQ(ReadBytes(gSendFolder + QStringLiteral("Story.xml")), staged);
    // The send leaves no file of its own in the send folder.
    EXPECT_EQ(QDir(gSendFolder).entryList(QDir::Files), QStringList{QStringLiteral("Story.xml")});

    // The transcript: the replies, the commands, the headers but not the body (photos were sent).
    const QString transcript = mail_->txtDebug->toPlainText();
    EXPECT_TRUE(transcript.contains(QStringLiteral("HELO jane.doe\n")));
    EXPECT_TRUE(transcript.contains(QStringLiteral("From: \"Jane Doe\" <jane.doe@paper.example > \n")));
    EXPECT_TRUE(transcript.contains(QStringLiteral("354 ")));
    EXPECT_TRUE(transcript.contains(QStringLiteral("221 ")));
    EXPECT_FALSE(transcript.contains(QStringLiteral("begin 664")));
}

// A story typed in the editor with what French copy holds (no-break marks, € œ ’ “ ”), a long
// paragraph, a line of another script, paragraph marks on screen, and a sender's name and a
// subject beyond ASCII: a mail reader shows every character as the journalist wrote it.
TEST_F(MailWindowTest, EveryCharacterOfTheStoryItsSenderAndItsSubjectArrives) {
    SmtpTestServer server;
    gAuthor = QStringLiteral("Zoë Lefèvre-Œuvray “la plume”");
    // The subject is taken from this file name, so it must arrive with every character intact.
    gStoryFileName = QStringLiteral("L’été des œufs à 5 € – “le marché” de Sète, épisode 2.xml");
    SetPart(0, QStringLiteral("Prix : 5"));
    gCurrentTextBox = 0;
    Part(0).SetSelStart(Part(0).TextLength());
    // The marker shows as a middle dot in the editor, as the assertion below checks, and must
    // reach the reader as a no-break space.
    InsertNonBreakingSpaceMarker();
    Part(0).SetSelText(QStringLiteral("€ l’œuf “frais”"));
    ASSERT_EQ(Part(0).Text(), QStringLiteral("Prix : 5·€ l’œuf “frais”"));
    QString paragraph;
    while (paragraph.size() < 1500) paragraph += QStringLiteral("Le cœur de l’été coûte 5 € “au moins” ; ");
    SetPart(6, paragraph + QStringLiteral("fin.\r\n.Москва, 東京 😀 = 100 %\r\nDernière ligne "));
    // With the marks on screen the part's text holds paragraph marks, which must not appear in the
    // mail.
    ToggleParagraphMarks();
    ASSERT_TRUE(Part(6).Text().contains(kParagraphMark));

    Open(server.Port());
    mail_->chkCurrentStory->setChecked(true);
    const QString status = Send();
    EXPECT_TRUE(status.endsWith(QStringLiteral(" - Sent to desk@paper.example"))) << status.toStdString();
    const QByteArray message = server.Message();
    for (const QByteArray& line : message.split('\n')) {
        // A wire line, its CR included, is at most 78 bytes.
        EXPECT_LE(line.size(), 78) << line.constData();
        // c > 0 rejects NUL and, where char is signed, every byte of 0x80 or above, so the wire
        // carries 7-bit bytes only.
        EXPECT_TRUE(std::all_of(line.cbegin(), line.cend(), [](char c) { return c > 0; })) << line.constData();
    }

    const QJsonObject mail = Read(message);
    EXPECT_EQ(mail.value(QStringLiteral("fromName")).toString(), gAuthor);
    EXPECT_EQ(mail.value(QStringLiteral("fromAddress")).toString(), QStringLiteral("jane.doe@paper.example"));
    EXPECT_EQ(mail.value(QStringLiteral("subject")).toString(), gStoryFileName);
    EXPECT_EQ(mail.value(QStringLiteral("charset")).toString(), QStringLiteral("utf-8"));
    EXPECT_TRUE(mail.value(QStringLiteral("defects")).toArray().isEmpty());
    // The message ends with the blank lines that close every mail of the window.
    const QString nbsp(QChar(0x00A0));
    // The body compared with line ends made LF: the no-break space, the whole long paragraph, the
    // line with "=" and "%" and characters of other scripts, and the trailing space of the last
    // line all come back unchanged.
    EXPECT_EQ(mail.value(QStringLiteral("body")).toString().replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
              QStringLiteral("Prix : 5") + nbsp + QStringLiteral("€ l’œuf “frais”\n") + paragraph +
                  QStringLiteral("fin.\n.Москва, 東京 😀 = 100 %\nDernière ligne \n\n\n"));
}

// Notes and bookmarks are the newsroom's own marks in the text: the mail leaves them out, as every
// other way out of the editor does, wherever they stand.
TEST_F(MailWindowTest, TheStoryTextLeavesNotesAndBookmarksOut) {
    SmtpTestServer server;
    SetPart(0, QStringLiteral("Portes ouvertes"));
    SetPart(6, QStringLiteral("Le port attend ses visiteurs.\r\nSamedi 14 h."));
    // Places a collapsed selection at the offset and inserts a note run carrying the stamp.
    const auto insertNote = [this](int part, int at, const QString& stamp) {
        Select(part, at, 0);
        Part(part).SetSelRTF(NoteRunRtf(stamp));
    };
    // Notes go in from the last position back to the first, so each insertion leaves the offsets
    // of the ones still to come unchanged.
    insertNote(6, 29, QStringLiteral("LO 13/12/2026 13:38:27"));  // a bookmark after "visiteurs."
    insertNote(6, 5, QStringLiteral("JD 12/12/2026 09:07:00"));   // a note inside "port"
    insertNote(0, 0, QStringLiteral("RED 11/12/2026 18:00:00"));  // one before the title
    // The stamp sits in the part as plain text, so leaving it out is up to the mail window.
    ASSERT_TRUE(Part(6).Text().contains(QStringLiteral("visiteurs.LO 13/12/2026 13:38:27")));

    Open(server.Port());
    mail_->chkCurrentStory->setChecked(true);
    const QString text = QStringLiteral("Portes ouvertes\nLe port attend ses visiteurs.\nSamedi 14 h.\n");
    // The message box already shows the text without the notes, before anything is sent.
    EXPECT_EQ(mail_->txtMessage->toPlainText(), text);
    EXPECT_TRUE(Send().endsWith(QStringLiteral(" - Sent to desk@paper.example")));
    EXPECT_EQ(Read(server.Message()).value(QStringLiteral("body")).toString().replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
              text + QStringLiteral("\n\n"));
}

TEST_F(MailWindowTest, ARefusedRecipientEndsTheDialogueWithTheServersReply) {
    SmtpTestServer server;
    Open(server.Port());
    // Index 1 is the recipient the test server refuses.
    mail_->lstRecipients->setCurrentIndex(1);
    mail_->txtMessage->setPlainText(QStringLiteral("Hello"));
    const QString status = Send();
    // The status carries the server's reply after "SMTP Error: ".
    EXPECT_TRUE(QRegularExpression(StatusPattern(QStringLiteral("SMTP Error: 550 5.7.1 Recipient refused: refused@paper.example")))
                    .match(status)
                    .hasMatch())
        << status.toStdString();
    EXPECT_EQ(server.Commands(3).size(), 3);  // HELO, MAIL FROM, RCPT TO
    // The refusal beeps at least once.
    EXPECT_GE(prompts_.BeepCount(), 1);
}

TEST_F(MailWindowTest, NoServerListeningGivesTheSocketErrorAndSendBack) {
    QTcpServer probe;
    // Listening on a free local port and closing at once leaves a port where nothing listens.
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const int port = probe.serverPort();
    probe.close();
    Open(port);
    mail_->txtMessage->setPlainText(QStringLiteral("Hello"));
    // A connection error has no time prefix: the status is exactly the socket error line.
    EXPECT_EQ(Send(), QStringLiteral("Winsock Error number 10061:Connection refused"));
    EXPECT_TRUE(mail_->cmdSend->isEnabled());
    // The socket is no longer running after the error.
    EXPECT_FALSE(mail_->Winsock1->Running());
}

TEST_F(MailWindowTest, AGreetingOfSeveralLinesIsOneReply) {
    // The server sends its greeting over several lines, each starting "220-", before the final
    // "220 " line.
    SmtpTestServer server(true);
    gSMTPDebug = true;
    Open(server.Port());
    mail_->txtMessage->setPlainText(QStringLiteral("Short note"));
    const QString status = Send();
    EXPECT_TRUE(status.endsWith(QStringLiteral(" - Sent to desk@paper.example"))) << status.toStdString();
    EXPECT_EQ(server.Commands(5), (QStringList{QStringLiteral("HELO jane.doe"),
                                               QStringLiteral("MAIL FROM:<jane.doe@paper.example>"),
                                               QStringLiteral("RCPT TO:<desk@paper.example>"), QStringLiteral("DATA"),
                                               QStringLiteral("QUIT")}));
    // The message ends with the text followed by a blank line.
    EXPECT_TRUE(server.Message().endsWith("\r\n\r\nShort note\r\n\r\n"));  // a blank line before the end of data
    const QString transcript = mail_->txtDebug->toPlainText();
    // All greeting lines reach the transcript in order, each ending with LF.
    EXPECT_TRUE(transcript.startsWith(QStringLiteral("220-Welcome to the test server\n220-Second line of the greeting\n220 ")))
        << transcript.toStdString();
    EXPECT_TRUE(transcript.contains(QStringLiteral("\nShort note\n.\n")));  // the body echoed: no photos
}

TEST_F(MailWindowTest, AnUnsafeAddressIsRefusedBeforeConnectingAndTheSubjectIsCleaned) {
    SmtpTestServer server;
    Open(server.Port());
    mail_->txtMessage->setPlainText(QStringLiteral("Hello"));
    // A line-end injection, a space in the address and a leading "<" are each refused on the
    // click, before any connection.
    for (const QString& recipient : {QStringLiteral("desk@paper.example>\r\nRCPT TO:<evil@x.example"),
                                     QStringLiteral("desk @paper.example"), QStringLiteral("<desk@paper.example")}) {
        mail_->lstRecipients->setEditText(recipient);
        mail_->cmdSend_Click();
        EXPECT_TRUE(mail_->StatusText().startsWith(QStringLiteral("Invalid email address: "))) << recipient.toStdString();
        EXPECT_TRUE(mail_->cmdSend->isEnabled());
        EXPECT_FALSE(mail_->Winsock1->Running());
    }
    // One beep for each refused recipient.
    EXPECT_EQ(prompts_.BeepCount(), 3);
    // A sender carrying a line end is refused the same way.
    gEmail = QStringLiteral("jane@paper.example\r\nRCPT TO:<evil@x.example>");
    Open(server.Port());
    mail_->txtMessage->setPlainText(QStringLiteral("Hello"));
    mail_->cmdSend_Click();
    EXPECT_TRUE(mail_->StatusText().startsWith(QStringLiteral("Invalid email address: ")));

    gEmail = QStringLiteral("jane.doe@paper.example");
    Open(server.Port());
    mail_->txtMessage->setPlainText(QStringLiteral("Hello"));
    mail_->txtSubject->setText(QStringLiteral("News\r\nBcc: evil@x.example"));
    Send();
    // The first command the server ever saw is the HELO of this last send, so none of the refused
    // attempts reached it.
    EXPECT_TRUE(server.Commands(1).value(0).startsWith(QStringLiteral("HELO")));  // nothing reached it before
    const QByteArray message = server.Message();
    // The line end of the subject is removed, so the Bcc text stays inside the Subject line and no
    // Bcc header appears.
    EXPECT_TRUE(message.contains("\r\nSubject:NewsBcc: evil@x.example\r\n"));
    EXPECT_FALSE(message.contains("\r\nBcc:"));
}

// Text pasted from elsewhere may hold half of a surrogate pair: the body is still cut into its
// lines, and a reader sees the replacement character where the half stood.
TEST_F(MailWindowTest, ABodyWithALoneSurrogateKeepsItsLines) {
    SmtpTestServer server;
    Open(server.Port());
    // A high half and a low half of a surrogate pair, each standing alone in its line.
    const QString high(QChar(0xD83D)), low(QChar(0xDE00));
    mail_->txtMessage->setPlainText(QStringLiteral("Première ligne ") + high + QStringLiteral("\nDeuxième ") + low +
                                    QStringLiteral(" ligne\nFin 😀"));
    ASSERT_TRUE(MessageTextHolds(high));
    EXPECT_TRUE(Send().endsWith(QStringLiteral(" - Sent to desk@paper.example")));
    const QByteArray message = server.Message();
    // Each line of the text is a line on the wire, not an encoded line end inside one long line.
    EXPECT_FALSE(message.contains("=0A")) << message.constData();
    // Each lone half is sent as the UTF-8 of U+FFFD, EF BF BD, encoded as quoted-printable.
    EXPECT_TRUE(message.contains("\r\nDeuxi=C3=A8me =EF=BF=BD ligne\r\n")) << message.constData();
    const QJsonObject mail = Read(message);
    EXPECT_TRUE(mail.value(QStringLiteral("defects")).toArray().isEmpty());
    const QString replacement(QChar(0xFFFD));
    // Three lines, then two empty pieces from the two line ends that close the body.
    EXPECT_EQ(mail.value(QStringLiteral("body")).toString().replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n'),
              (QStringList{QStringLiteral("Première ligne ") + replacement,
                           QStringLiteral("Deuxième ") + replacement + QStringLiteral(" ligne"), QStringLiteral("Fin 😀"),
                           QString(), QString()}));
}

// The commands and the To header carry an address as ASCII bytes: one beyond ASCII, the
// sender's or the recipient's, is refused with the configured message and never reaches the
// server, which then sees only the next, sound send.
TEST_F(MailWindowTest, AnAddressBeyondAsciiIsRefusedWithTheConfiguredMessage) {
    SmtpTestServer server;
    gMsgInvalidEmailAddress = QStringLiteral("Adresse refusée : ###");
    const QString sender = gEmail;
    const std::pair<QString, QString> refused[] = {
        {sender, QStringLiteral("rédaction@paper.example")},
        {sender, QStringLiteral("desk@pâper.example")},
        {QStringLiteral("jané.doe@paper.example"), QStringLiteral("desk@paper.example")},
    };
    for (const auto& [from, to] : refused) {
        gEmail = from;
        Open(server.Port());
        mail_->txtMessage->setPlainText(QStringLiteral("Hello"));
        mail_->lstRecipients->setEditText(to);
        // The address blamed is the recipient when the sender is the sound one, and the sender
        // otherwise.
        const QString wrong = from == sender ? to : from;
        EXPECT_EQ(Send(), QStringLiteral("Adresse refusée : ") + wrong);
        EXPECT_FALSE(mail_->Winsock1->Running());
    }
    // One beep for each refusal.
    EXPECT_EQ(prompts_.BeepCount(), int(std::size(refused)));

    gEmail = sender;
    Open(server.Port());
    mail_->txtMessage->setPlainText(QStringLiteral("Hello"));
    EXPECT_TRUE(Send().endsWith(QStringLiteral(" - Sent to desk@paper.example")));
    // The server's first five commands are this send's alone, so none of the refused sends
    // connected.
    EXPECT_EQ(server.Commands(5), (QStringList{QStringLiteral("HELO jane.doe"),
                                               QStringLiteral("MAIL FROM:<jane.doe@paper.example>"),
                                               QStringLiteral("RCPT TO:<desk@paper.example>"), QStringLiteral("DATA"),
                                               QStringLiteral("QUIT")}));
}

// The result of a send is read in the window: the status panel spans it and shows the whole
// line, the success after the server's closing reply as well as a refusal.
TEST_F(MailWindowTest, TheResultOfASendShowsWholeInTheStatusPanel) {
    SmtpTestServer server;
    // Recipient 0 is accepted and recipient 1 refused, so the panel is checked with a success and
    // with a refusal.
    for (const int recipient : {0, 1}) {
        Open(server.Port());
        // The window is shown so that the labels' visibility and the layout checked below are
        // real.
        mail_->show();
        mail_->lstRecipients->setCurrentIndex(recipient);
        mail_->txtMessage->setPlainText(QStringLiteral("Hello"));
        const QString status = Send();
        EXPECT_TRUE(QRegularExpression(StatusPattern(recipient == 0 ? QStringLiteral("Sent to desk@paper.example")
                                                                    : QStringLiteral("SMTP Error: 550 5.7.1 Recipient refused: refused@paper.example")))
                        .match(status)
                        .hasMatch())
            << status.toStdString();
        // A visible label of the status bar must hold the whole status text, not a shortened one.
        const QList<QLabel*> shown = mail_->StatusBarSMTP->findChildren<QLabel*>();
        EXPECT_TRUE(std::any_of(shown.cbegin(), shown.cend(), [&](const QLabel* label) {
            return label->isVisible() && label->text() == status;
        }));
        // FitFaults must report nothing for the shown window once the status is in place.
        const QStringList faults = FitFaults(mail_.get());
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    }
}

}  // namespace
}  // namespace qb::test
