// A story sent through the workflow reaches its receiver as the sender wrote it: the text around
// its notes with every paragraph break, the same character count, the last-save stamp as a save
// writes it. The sender's editor, the send window, the receive window and the receiver's editor
// are the program's own, on one shared folder.
#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QRegularExpression>
#include <QTreeWidget>

#include "core/config_transmission.h"
#include "editor/editor_state.h"
#include "platform/dates/date_formats.h"
#include "platform/xml/xml_document.h"
#include "story/story_services.h"
#include "story/story_test_fixture.h"
#include "workflow/frm_receive.h"
#include "workflow/frm_workflow.h"

namespace qb {
namespace {

using test::ReadBytes;
using test::WriteBytes;

const QString kSender = QStringLiteral("jane");
const QString kReceiver = QStringLiteral("paul");
const QString kStamp = QStringLiteral("[JD 12/01]");

// A story whose bookmarked note ends the first paragraph of the main text; `body` is the part's
// markup.
QByteArray StoryWithNote(const QString& body) {
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<Story AppName=\"Quillbox\" AppVersion=\"1.0.0\">\r\n<Metadata>\r\n"
                           "<CreationDate Name=\"Created\">1/2/2026</CreationDate><CreationTime>09:15</CreationTime>\r\n"
                           "<LastSaveDate Name=\"Last saved\">1/2/2026</LastSaveDate><LastSaveTime>09:20</LastSaveTime>\r\n"
                           "</Metadata>\r\n<Body>\r\n<TextBox6 Name=\"Text\">") +
            body +
            QStringLiteral("</TextBox6>\r\n</Body>\r\n<Notes>\r\n<Note Name=\"") + kStamp +
            QStringLiteral("\" Bookmark=\"true\">Check the time</Note>\r\n</Notes>\r\n</Story>\r\n"))
        .toLatin1();
}

// The main text without its note, as the previews show it.
const QString kSentText = QStringLiteral("Un feu d\u2019artifice ravira les visiteurs.\r\nUn man\u00E8ge tourne sur le quai.");

class SentStory : public test::StoryWindowTest {
protected:
    void SetUp() override {
        StoryWindowTest::SetUp();
        gIniPath = scratch_.Path(QStringLiteral("Quillbox.ini"));
        gSendFolder = scratch_.Path(QStringLiteral("Upload")) + QLatin1Char('/');
        gWorkflowDirectory = scratch_.Path(QStringLiteral("Workflow"));
        gPersonalTextsDirectory = scratch_.Path(QStringLiteral("Received"));
        for (const QString& folder : {gSendFolder, gWorkflowDirectory + u'/' + kReceiver, gPersonalTextsDirectory})
            QDir().mkpath(folder);
        gPreferredUserCount = 1;
        gPreferredUserNames = {QString(), kReceiver};
        gPreferredUserTypes = {QString(), QStringLiteral("U")};
        gAuthor = kSender;
        gNotesVisible = true;
    }

    // The sender opens the story; `resave` saves it again before it goes.
    void OpenAsSender(const QByteArray& story, bool resave) {
        WriteBytes(StoryPath(), story);
        gOpenStoryPath = StoryPath();
        LoadStoryXML();
        if (resave)
            Save(false);
        senderText_ = Part(6).Text();
        senderCount_ = gTextBoxLength[6][kLengthCurrent];
    }

    // The current story added to the send window and sent to the receiver.
    void SendCurrentStory() {
        frmWorkflow send;
        send.cmdAddCurrent->click();
        ASSERT_EQ(send.treeUpload->topLevelItemCount(), 1);
        send.treeUsers->setCurrentItem(send.treeUsers->topLevelItem(0)->child(0));
        send.cmdUpload_Click();
        ASSERT_TRUE(QFile::exists(Received()));
    }
    QString Received() const { return gWorkflowDirectory + u'/' + kReceiver + QStringLiteral("/Story.xml"); }

    // The receive window's preview of the waiting story.
    QString ReceivePreview() {
        gAuthor = kReceiver;
        frmReceive receive;
        QTreeWidgetItem* story = FindNode(receive.treeReceive, QStringLiteral("U0"));
        EXPECT_NE(story, nullptr);
        if (story == nullptr)
            return QString();
        receive.treeReceive->setCurrentItem(story);
        receive.treeReceive_Click();
        return receive.txtStory->Text();
    }

    // The receiver opens the story as it came.
    void OpenAsReceiver() {
        gOpenStoryPath = Received();
        LoadStoryXML();
    }

    QString senderText_;
    int senderCount_ = 0;
};

struct SentNoteCase {
    const char* name;
    const char* body;  // the main text's markup in the sender's file
    bool resave;
};

// Notes as the writer leaves them when added, and as files saved before a paragraph break was
// kept out of its note hold them.
const SentNoteCase kSentNoteCases[] = {
    {"saved again before the send", "Un feu d&#8217;artifice ravira les visiteurs.<note>[JD 12/01]</note><p/>\r\n"
                                     "Un man\xE8ge tourne sur le quai.", true},
    {"break held inside the note", "Un feu d&#8217;artifice ravira les visiteurs.<note>[JD 12/01]<p/>\r\n</note>"
                                   "Un man\xE8ge tourne sur le quai.", false},
};

TEST_F(SentStory, TheTextAroundANoteEndingAParagraphArrivesWholeAndCountsTheSame) {
    const QString shown = QString(kSentText).replace(QStringLiteral(".\r\n"), QStringLiteral(".") + kStamp + QStringLiteral("\r\n"));
    // Every character but the note's and the paragraph breaks.
    const int count = static_cast<int>(kSentText.size()) - 2;
    for (const SentNoteCase& c : kSentNoteCases) {
        SCOPED_TRACE(c.name);
        gAuthor = kSender;
        OpenAsSender(StoryWithNote(QString::fromLatin1(c.body)), c.resave);
        ASSERT_EQ(senderText_, shown);
        EXPECT_EQ(senderCount_, count);
        SendCurrentStory();

        if (c.resave) {
            XmlDocument sent;
            ASSERT_TRUE(sent.load(Received()));
            EXPECT_TRUE(sent.selectNodes(QStringLiteral("//note//p")).isEmpty()) << sent.xml().toStdString();
        }
        const QString preview = ReceivePreview();
        EXPECT_TRUE(preview.contains(kSentText)) << preview.toStdString();

        OpenAsReceiver();
        EXPECT_EQ(Part(6).Text(), shown);
        EXPECT_EQ(gTextBoxLength[6][kLengthCurrent], count);
        QFile::remove(Received());
    }
}

// The story was last saved long before (1/2/2026 09:20): the stamp the receiver sees is the send's.
TEST_F(SentStory, TheReceiverSeesTheSendsDateAndTimeOnce) {
    OpenAsSender(StoryWithNote(QStringLiteral("A short text.")), false);
    const QDateTime before = QDateTime::currentDateTime();
    SendCurrentStory();
    const QDateTime after = QDateTime::currentDateTime();

    XmlDocument sent;
    ASSERT_TRUE(sent.load(Received()));
    const XmlNode metadata = sent.selectSingleNode(QStringLiteral("/Story/Metadata"));
    const QString stamp = metadata.selectSingleNode(QStringLiteral("LastSaveDate")).text() + u'|' +
                          metadata.selectSingleNode(QStringLiteral("LastSaveTime")).text();
    const auto at = [](const QDateTime& moment) {
        return FormatShortDate(moment.date()) + u'|' + FormatTime(moment.time());
    };
    EXPECT_TRUE(stamp == at(before) || stamp == at(after)) << stamp.toStdString();

    gAuthor = kReceiver;
    OpenAsReceiver();
    const QString shown = W().lblTxtLastSaveDate[0]->text();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\S+ \\d\\d:\\d\\d$")).match(shown).hasMatch()) << shown.toStdString();
}

// The send list is kept between sessions: the stories staged earlier go while another user's story
// is on screen, and their history line names the user who sends them, not the author shown.
TEST_F(SentStory, TheHistoryLineNamesTheSender) {
    OpenAsSender(StoryWithNote(QStringLiteral("A short text.")), false);
    {
        frmWorkflow staging;
        staging.cmdAddCurrent->click();
    }
    QByteArray other = StoryWithNote(QStringLiteral("Derby."));
    other.replace("<Metadata>\r\n", "<Metadata>\r\n<Author>tbrezel</Author>\r\n");
    WriteBytes(scratch_.Path(QStringLiteral("Derby.xml")), other);
    gOpenStoryPath = scratch_.Path(QStringLiteral("Derby.xml"));
    LoadStoryXML();
    ASSERT_EQ(W().lblTxtAuthor->text(), QStringLiteral("tbrezel"));

    frmWorkflow send;
    ASSERT_EQ(send.treeUpload->topLevelItemCount(), 1);
    send.treeUsers->setCurrentItem(send.treeUsers->topLevelItem(0)->child(0));
    send.cmdUpload_Click();
    XmlDocument sent;
    ASSERT_TRUE(sent.load(Received()));
    const QString entry = sent.selectSingleNode(QStringLiteral("/Story/Logs/Log[last()]")).text();
    EXPECT_TRUE(entry.endsWith(QStringLiteral(" - jane -> paul"))) << entry.toStdString();
}

}  // namespace
}  // namespace qb
